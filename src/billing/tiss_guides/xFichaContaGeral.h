// The account for the plan's auditor ("CONTA DE SERVIÇOS MÉDICOS / HOSPITALARES -
// AUDITORIA"), A4 portrait: the charged items of the ticked periods between two dates,
// by period and by kind, each line with an empty box for the auditor, with subtotals and
// a grand total. Made for one preview by the inpatient account window.
#pragma once

#include <memory>

#include "billing/tiss_guides/xEscolhasResumoInternacao.h"
#include "platform/report/Report.h"
#include "platform/util/Currency.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TFicha_ContaGeral : public report::Report {
public:
    // The items dated from `escolhas.inicio` to `escolhas.fim` (days).
    TFicha_ContaGeral(TDados& d, const EscolhasResumoInternacao& escolhas);
    ~TFicha_ContaGeral() override;

    std::unique_ptr<db::DataSet> CPS;
    report::GroupBand *QRGroup1 = nullptr, *QRGroup2 = nullptr;
    report::Band *QRBand1 = nullptr, *QRBand3 = nullptr, *SummaryBand1 = nullptr;
    report::Label *w_Periodo, *w_Via, *w_TipoGuia, *w_Tipo, *w_TotalTipo, *w_QtdeTipo, *w_TotalPeriodo, *w_QtdePeriodo,
        *w_TotalGeral, *w_QtdeGeral, *w_NomeUsuario, *DataGeral, *Periodo;

private:
    void QuickRepBeforePrint();
    void CPSCalcFields(db::DataSet& ds);
    void QRGroup1BeforePrint();
    void DetailBand1BeforePrint();
    void QRBand1BeforePrint(report::Band& band);

    TDados& d_;
    EscolhasResumoInternacao escolhas_;
    struct Soma {
        util::Currency valor;
        double quantidade = 0;
        int itens = 0;
    } tipo_, periodo_, geral_;
};
