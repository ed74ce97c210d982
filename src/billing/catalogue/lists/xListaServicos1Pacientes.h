// The inpatient account items of a code range in a date range, with the patient and plan
// of each account; values only when asked; optionally copied into a new spreadsheet.
#pragma once

#include <memory>

#include "billing/catalogue/lists/xFiltroPacientesServico.h"
#include "billing/catalogue/imports/xPlanilhaServicos.h"
#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TListaServicos1Pacientes {
public:
    TListaServicos1Pacientes();
    ~TListaServicos1Pacientes();

    std::unique_ptr<db::DataSet> Pacientes1;
    report::Report Relatorio;
    report::Label *cod1 = nullptr, *cod2 = nullptr;
    bool w_ComValor = false;   // the value column and its total
    bool xExcel1 = false;      // copy the items into a new spreadsheet

    // The range, the days and the kind of fee table; the captions show the two codes.
    void Prepara(const FiltroPacientesServico& filtro);
    void Mostra();

private:
    TPlanilhaServicos planilha_;
    double valor_ = 0;
};
