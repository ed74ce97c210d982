// The chart's landscape evolution print: one note with its vital signs, the author's council
// block and scanned initials, and the hash and QR code of a signed note.
#pragma once

#include "inpatient/nursing/prints/xFichaEvolucaoImpressa.h"

class TFicha_Evolucao : public FichaEvolucaoImpressa {
public:
    TFicha_Evolucao() : FichaEvolucaoImpressa(ModeloEvolucaoImpressa::Paisagem) {}
};
