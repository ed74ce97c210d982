// The SP/SADT guide of the TISS layouts before 3.00.01: one executing professional
// instead of a team, the executing contractor's address, daily rates in a total of their
// own and no OPME total.
#pragma once

#include "billing/tiss_guides/xFichaGuiaSADT.h"

class TFicha_Tiss2 : public TFichaGuiaSADT {
public:
    explicit TFicha_Tiss2(TDados& d) : TFichaGuiaSADT(d, LayoutSADT::Antigo) {}
};
