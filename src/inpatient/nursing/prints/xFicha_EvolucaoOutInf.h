// The intensive-care physician evolution: the latest physician note of the attendance with the
// admission history and the latest rows of the intensive-care registers.
#pragma once

#include "inpatient/nursing/prints/xFichaEvolucaoImpressa.h"

class TFicha_EvolucaoOutInf : public FichaEvolucaoImpressa {
public:
    TFicha_EvolucaoOutInf() : FichaEvolucaoImpressa(ModeloEvolucaoImpressa::OutInf) {}

    // The latest physician note of the attendance, or the note `evolucao` when above 0.
    void SelecionaUltimaMedica(int codigocps, int evolucao = 0);
};
