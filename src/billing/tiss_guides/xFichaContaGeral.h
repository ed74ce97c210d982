// The account for the plan's auditor ("CONTA DE SERVIÇOS MÉDICOS / HOSPITALARES -
// AUDITORIA"), A4 portrait: the charged items of the ticked periods between two dates,
// by period and by kind, each line with an empty box for the auditor, with subtotals and
// a grand total. Made for one preview by the inpatient account window.
#pragma once

#include <memory>

#include <QDate>
#include <QList>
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
    // The items of the attendance's treatments dated from `inicio` to `fim`.
    TFicha_ContaGeral(TDados& d, int codigocps, const QList<int>& tratamentos, const QDate& inicio, const QDate& fim);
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
    int codigocps_;
    QList<int> tratamentos_;
    QDate inicio_, fim_;
    struct Soma {
        util::Currency valor;
        double quantidade = 0;
        int itens = 0;
    } tipo_, periodo_, geral_;
};
