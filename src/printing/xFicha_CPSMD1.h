// The large attendance label of model II in the layout of the installation configured
// for it (parameter CnpjInstalacaoEtiquetaGrande): the attendance and chart numbers, the
// old chart, the mother, in typewriter type with the values in bold.
#pragma once

#include "printing/xImpressoAtendimento.h"

class TFicha_CPSMD1 : public TImpressoAtendimento {
public:
    TFicha_CPSMD1();

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

// Whether the current company is the installation that prints this layout.
bool EtiquetaGrandeModelo1DaInstalacao();
