// The other-expenses guide of an outpatient or emergency attendance in the TISS 3 layout
// (footer tag "Ficha_Tiss_Despesas_3_00_01"): unit of measure, ANVISA register, OPME total.
#pragma once

#include "billing/tiss_guides/xFichaOutrasDespesas.h"

class TFicha_TISS_Despesas_TISS_03_00_01 : public FichaOutrasDespesas {
public:
    explicit TFicha_TISS_Despesas_TISS_03_00_01(TDados& d) : FichaOutrasDespesas(d, LayoutDespesas::Tiss030001) {}
};
