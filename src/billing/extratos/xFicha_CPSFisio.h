// "Ficha controle de sessões de Terapias": the patient, plan and responsible professional
// of the shared attendance and its table of sessions, written by hand or printed from the
// recorded sessions, with the professional's signature block (A4 portrait).
#pragma once

#include <QStringList>
#include <QTime>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

class TFicha_CPSFisio : public report::Report {
public:
    TFicha_CPSFisio();
    ~TFicha_CPSFisio() override;

    QString x_medico;                 // the professional whose name, council and signature print
    report::Memo* QRMemo1;            // the session table, filled by the opener
    report::Picture* Assinatura;      // the professional's scanned signature, set by the opener

    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

    // The table the attendance record prints: the header line, an empty line, then `quantidade`
    // numbered blank sessions with the times typed ("_______" when empty), two empty lines each.
    static QStringList SessoesEmBranco(int quantidade, const QString& entrada, const QString& saida);

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};
