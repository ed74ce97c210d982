// The other-expenses guide of an inpatient stay in the older TISS layout (footer tag
// "Ficha_Tiss_Despesas1"): per selected treatment period its heading and lines; the
// materials of one product merged when the account window asks for it (`condensado`).
#pragma once

#include "billing/tiss_guides/xFichaOutrasDespesas.h"

class TFicha_TISS_Despesas1 : public FichaOutrasDespesas {
public:
    explicit TFicha_TISS_Despesas1(TDados& d) : FichaOutrasDespesas(d, LayoutDespesas::InternacaoAntiga) {}
};
