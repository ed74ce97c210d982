// The budget's print: the company, the budget's number, dates and patient, one line per
// item and the total.
#pragma once

#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TFicha_Orcamento2 : public report::Report {
public:
    TFicha_Orcamento2();
    ~TFicha_Orcamento2() override;

    // Opens the budget `orcamento` and its items.
    void Prepara(int orcamento);

    db::DataSet *Cabecalho = nullptr, *Itens = nullptr;

private:
    int linha_ = 0;
    double total_ = 0;
};
