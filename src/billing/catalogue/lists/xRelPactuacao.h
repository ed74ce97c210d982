// "Atendimento Anual": the procedures billed in a year per month (EST_PACTUACAO), with each
// row's total and monthly mean, and the month totals, the grand total, the mean and each
// month's share of the year.
#pragma once

#include <QDate>
#include <array>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TRelPactuacao {
public:
    TRelPactuacao();
    ~TRelPactuacao();

    std::unique_ptr<db::DataSet> Atendimentos;
    report::Report Relatorio;

    // The query's parameters INICIO and FIM: 01/01 and 31/12 of `ano` (as typed).
    void Prepara(int ano);

    // A whole number taken to the nearest, halves to the even number.
    static qint64 ArredondaPar(double valor);

private:
    std::array<qint64, 12> totais_{};
};
