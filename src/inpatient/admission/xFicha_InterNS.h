// The admission sheet of the signed record, "FICHA DE INTERNAMENTO" (A4 landscape), of
// the attendance current in the shared data module; its summary records who signs its
// pages when the installation works with the signed record.
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Barcode;
class Label;
class Memo;
class Picture;
}  // namespace report

class TFicha_InterNS : public report::Report {
public:
    TFicha_InterNS();
    ~TFicha_InterNS() override;

    int CodMedico = 0;        // the professional to print instead of the attendance's
    bool dataatual = false;   // `data` and `hora` already hold the opener's date and time
    report::Label *w_Ala, *w_Leito, *w_CodPrincipal, *DataTrans, *data, *hora, *DayHospital;
    report::Picture* Assinatura;
    report::Barcode* CodigoBarras;
    report::Band *Filho2, *Filho4;

    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
    report::Memo *atendimento_, *exame_, *diagnostico_, *tratamento_, *observacao_;
    QString cpfSignatario_;
    int prontuario_ = 0;
};

// The accommodation of the sheet: "Apartamento", "U.T.I.", "Enfermaria" or, where the
// installation says so, "Hospital Dia" for the ward.
QString AcomodacaoInterNS(const QString& tipo, bool hospitalDia);
// The kind of stay of TIPOATEND1: "6" "Clínico" ("Clinico" in the list that also knows
// "9" "Pediátrico"), "7" "Cirúrgico", "8" "Obstétrico"; anything else empty.
QString TipoInternacaoFicha(const QString& tipo, bool comPediatrico);
