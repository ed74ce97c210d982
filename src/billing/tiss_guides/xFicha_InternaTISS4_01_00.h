// The inpatient summary guide in the layout of TISS 4.01.00: the guide number in box 7,
// the attendance in box 2, no special-materials band.
#pragma once

#include "billing/tiss_guides/xFicha_InternaTISS.h"

class TFicha_InternaTISS4 : public TFicha_InternaTISS {
public:
    TFicha_InternaTISS4(TDados& d, const EscolhasResumoInternacao& escolhas)
        : TFicha_InternaTISS(d, escolhas, LayoutResumo::V4_01_00)
    {
    }
};
