// The admission bulletin ("Boletim de Internação" / "Ficha de Internação") of the
// attendance current in the shared data module, with its authorization text.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <map>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TFicha_BoletimInterna : public report::Report {
public:
    TFicha_BoletimInterna();
    ~TFicha_BoletimInterna() override;

    // Set by the openers.
    bool dataatual = false;   // `data` and `hora` already hold the opener's date and time
    QString nomemedico, crmmedico, ufcrmmedico;
    report::Label *w_Ala, *w_Leito, *w_CodPrincipal, *w_Titulo, *data, *hora;
    report::Label* DayHospital;

    // The parts the attendance record's button switches off for the "Ficha de Internação".
    report::Label* QRLabelAutoriza;   // "Autorização para Internação e Tratamento"
    report::Memo* QRMemo1;            // the authorization text
    report::Band* QRBand1;            // summary: professional and signatures
    RodapeInternacao* Rodape;

    // The design state: title "Boletim de Internação", every part enabled, no opener values.
    void Restaura();
    // With the authorization ("Boletim de Internação") or without ("Ficha de Internação"):
    // the heading, the text, the summary and the footer's date, time and user.
    void HabilitaAutorizacao(bool sim);
    // Fills every computed caption from the shared attendance and renders.
    const report::Document& Prepara();

    // Captions by name, for the computed values ("IDADE", "ENDERECO", "MATRICULA_ROTULO"...).
    report::Label* Valor(const QString& nome) const;

private:
    CabecalhoEmpresaInternacao* cabecalho_;
    ControlesFicha controles_;
    void Preenche();
};

// The openers. Each positions the shared attendance on `codigocps` and stops after its
// message where the attendance cannot be printed; the header follows the plan's company for
// the print.
// The attendance record's "Boletim de Internação" button.
void ImprimeBoletimInternacao(int codigocps, bool direto = false);
// The same for the record's request: its ward, bed and principal captions over the
// attendance's own, its output.
void ImprimeBoletimInternacao(const PedidoImpressaoCPS& pedido);
// The attendance record's "&Ficha Atendimento SUS" menu.
void ImprimeBoletimInternacaoSUS(int codigocps, bool direto = false);
// A row of the transfer history (INTER4NO): its date, time, ward, bed and professional.
void ImprimeBoletimTransferencia(int codigocps, int inter4no);
// A move of the transfer history whose refusals its window already ran: its date, time,
// ward, bed, principal procedure and professional, previewed or printed.
void ImprimeBoletimDoMovimento(const QDate& data, const QTime& hora, const QString& ala, const QString& leito,
                               const QString& codPrincipal, const QString& nomeMedico, const QString& crmMedico,
                               const QString& ufCrmMedico, bool direto);
// The form the openers keep (created on first use).
TFicha_BoletimInterna& BoletimInternacao();
