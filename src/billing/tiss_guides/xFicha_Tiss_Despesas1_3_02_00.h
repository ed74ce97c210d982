// The other-expenses annex of an inpatient stay in the TISS 3 layout ("Anexo de Outras
// Despesas", footer tag "Ficha_Tiss_Despesas_1_3_02_00"): per selected treatment period
// its heading and lines, the materials of one product always merged.
#pragma once

#include "billing/tiss_guides/xFichaOutrasDespesas.h"

class TFicha_TISS_Despesas1_3_02_00 : public FichaOutrasDespesas {
public:
    explicit TFicha_TISS_Despesas1_3_02_00(TDados& d) : FichaOutrasDespesas(d, LayoutDespesas::Internacao030200) {}
};
