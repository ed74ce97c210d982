// The other-expenses guide of an outpatient or emergency attendance in the older TISS
// layout (footer tag "Ficha_Tiss_Despesas"): rentals in a total of their own, no OPME.
#pragma once

#include "billing/tiss_guides/xFichaOutrasDespesas.h"

class TFicha_TISS_Despesas : public FichaOutrasDespesas {
public:
    explicit TFicha_TISS_Despesas(TDados& d) : FichaOutrasDespesas(d, LayoutDespesas::Antigo) {}
};
