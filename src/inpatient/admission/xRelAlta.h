// The physician's discharge report of one ALTA row: "RELATÓRIO DE ALTA", "... DE ÓBITO"
// or "... DE TRANSFERÊNCIA", with history, evolution, exams, diagnosis, condition and
// guidance, the reason, the date line and the author's signature.
#pragma once

#include <QImage>
#include <QString>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

class TRelAlta : public report::Report {
public:
    TRelAlta();
    ~TRelAlta() override;

    int codigo = 0;      // ALTA.CODIGO
    int codigocps = 0;   // the attendance (read by the page of the signed record)
    bool ns = false;     // the landscape page of the signed record (`TRelAltaNS`)

    report::Label *Titulo, *QRLabel5;   // the title; the public-funds caption
    report::Band* BandaRecursoPublico;
    report::Picture* Assinatura;
    report::Label *LinhaData, *Medico, *MotivoTiss, *Tipo;
    report::Label *PacienteResponsavel, *ReguaPaciente;   // "Paciente ou Responsável" and its rule

    // Reads the report, its attendance and patient, fills every caption and renders;
    // false without the report.
    bool Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }
    // The report's author (ALTA.A_MEDICO), after `Prepara`.
    int autor() const { return autor_; }

protected:
    TRelAlta(report::Orientation orientacao, bool paginaProntuario);

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
    std::map<QString, report::Memo*> textos_;
    int autor_ = 0;
    QString cpfMedico_;
};

// The page of the signed record: the attendance's latest report, landscape, the date
// without time, the company block and the page number in a title band that starts a new
// page, the date line always with the report's date, and, when the installation works
// with the signed record, the professional's signature of its last page.
class TRelAltaNS : public TRelAlta {
public:
    TRelAltaNS();
};

// The titles by ALTA.MOTIVO and the reason code's text ("1 - Alta" ... "7 - Internação").
QString TituloRelAlta(const QString& motivo);
QString TextoMotivoAlta(const QString& motivo);
// What a discharge print states after "Motivo de Alta:": the TISS reason as its table names
// it, else its code, else (a report stored without a TISS reason) the report's own reason.
QString MotivoDeAltaImpresso(const QString& tiss, const QString& motivo);

// The attendance's report for the attendance record's "Rel. Alta": its latest ALTA row
// (several may exist), with the author's scanned initials when there are some. Null
// without one.
std::unique_ptr<TRelAlta> RelAltaDoAtendimento(int codigocps);
// Added to the record's combined report, exported as "alta.pdf" or previewed.
DestinoProntuario EntregaAltaDoAtendimento(int codigocps, const SaidaProntuario& saida);
// The discharge window's "Imprimir" for report `codigo`: asks for the scanned signature
// when there is one; `direto` prints two copies, else previews. A non-empty `arquivoPDF`
// receives the same pages first (the copy the cloud signing page signs).
void ImprimeRelAlta(int codigo, bool direto = false, const QString& arquivoPDF = {});
