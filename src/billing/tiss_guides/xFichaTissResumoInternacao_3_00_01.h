// The inpatient summary guide in the layout of TISS 3 (versions 3.00.01 to 3.05.00):
// eight team lines with the CBO, the OPME total, the billing type from the period.
#pragma once

#include "billing/tiss_guides/xFicha_InternaTISS.h"

class TFichaTissResumoInternacao_3_00_01 : public TFicha_InternaTISS {
public:
    TFichaTissResumoInternacao_3_00_01(TDados& d, const EscolhasResumoInternacao& escolhas)
        : TFicha_InternaTISS(d, escolhas, LayoutResumo::V3_00_01)
    {
    }
};
