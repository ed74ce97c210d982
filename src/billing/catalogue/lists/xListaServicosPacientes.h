// "Listagem de Pacientes por Procedimento": the outpatient and emergency items of a code
// range in a date range, grouped by requesting professional with the quantity and value
// of each group; optionally copied into a new spreadsheet.
#pragma once

#include <memory>

#include "billing/catalogue/lists/xFiltroPacientesServico.h"
#include "billing/catalogue/imports/xPlanilhaServicos.h"
#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TListaServicosPacientes {
public:
    TListaServicosPacientes();
    ~TListaServicosPacientes();

    std::unique_ptr<db::DataSet> pacientes;
    report::Report Relatorio;
    bool xExcel1 = false;   // copy the items into a new spreadsheet

    // The data of the filter: the range, the days, the kind of fee table, and the attendance
    // types and CNES the page's list applies, so that the print shows the rows the list shows.
    void Prepara(const FiltroPacientesServico& filtro);
    // Previews; the data close afterwards.
    void Mostra();

private:
    TPlanilhaServicos planilha_;
    qint64 quantidade_ = 0;
    double valor_ = 0;
};
