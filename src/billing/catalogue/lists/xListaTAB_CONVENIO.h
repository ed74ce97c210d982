// "Listagem da Tabela ...": the procedures of the price lookup's selection priced for one
// plan, with fee, operational cost and film. The title, the header values, the film
// column and the notes come from the plan's own fee table.
#pragma once

#include <QString>

#include "billing/catalogue/prices/xFiltroPrecos.h"
#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TListaTAB_CONVENIO : public report::Report {
public:
    TListaTAB_CONVENIO();
    ~TListaTAB_CONVENIO() override;

    // Selects the filter's procedures with codes from `inicial` to `final` for the plan.
    void Seleciona(int convenio, double valorConsulta, const FiltroPrecos& filtro, const QString& inicial,
                   const QString& final, bool somenteAtivos);

    db::DataSet* Tabela = nullptr;
    double w_Valor1 = 0;   // the fee table's currency value in force
    double w_Valor2 = 0;   // the fee table's film value
    QString Observacao;

    struct Valores {
        double valor = 0, co = 0, hon = 0, filme = 0;
    };
    // The current row's amounts.
    Valores ValoresDaLinha() const;

private:
    int convenio_ = 0;
    double valorConsulta_ = 0;
    Valores linha_;
};
