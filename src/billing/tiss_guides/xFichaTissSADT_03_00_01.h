// The SP/SADT guide of TISS layout 3.00.01: the executing team in the footer, box 20's
// scanned signature, the OPME total.
#pragma once

#include "billing/tiss_guides/xFichaGuiaSADT.h"

class TFichaTissSADT_03_00_01 : public TFichaGuiaSADT {
public:
    explicit TFichaTissSADT_03_00_01(TDados& d) : TFichaGuiaSADT(d, LayoutSADT::Tiss030001) {}
};
