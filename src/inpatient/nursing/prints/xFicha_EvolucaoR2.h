// The portrait evolution print of one note (the chart's portrait model and the consultation
// desk's physician note): the vital signs without an IV of 0, the author's block in the detail
// or, in the electronic layout, in the band below.
#pragma once

#include "inpatient/nursing/prints/xFichaEvolucaoImpressa.h"

class TFicha_EvolucaoR2 : public FichaEvolucaoImpressa {
public:
    TFicha_EvolucaoR2() : FichaEvolucaoImpressa(ModeloEvolucaoImpressa::R2) {}
};
