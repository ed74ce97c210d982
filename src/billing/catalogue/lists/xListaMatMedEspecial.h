// "MatMed com Cobrança Diferenciada": the plan's special material and drug prices, each
// with its sale price and its margin over the last purchase cost in the stock.
#pragma once

#include <functional>

#include "billing/catalogue/lists/xListaConvenioLayout.h"
#include "platform/util/Currency.h"

class TListaMatMedEspecial : public TListaConvenioLayout {
public:
    TListaMatMedEspecial();

    report::Label *w_PrecoVenda = nullptr, *w_Unitario = nullptr, *w_Perc = nullptr;
    // Only the rows of this kind code (CODIGOCONV) when not empty.
    QString Tipo;
    // The last purchase cost of an item (the stock database unless a test sets it).
    std::function<double(int codigomm)> CustoUltimaCompra;

    // The sale price of a row: VALOR × FATOR, or VALOR × DIVISOR when the factor is 1.
    static double PrecoVenda(double valor, double fator, double divisor);

protected:
    void antesDeAbrir() override;
};
