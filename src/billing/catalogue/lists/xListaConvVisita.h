// "Controle de Visita aos Convênios": the record of visits to the plan, each with its
// rich-text note below it; the plan's name in the second title.
#pragma once

#include "billing/catalogue/lists/xListaConvenioLayout.h"

class TListaConvVisita : public TListaConvenioLayout {
public:
    TListaConvVisita();
    report::Label* QRLabel6 = nullptr;   // the plan's name, set by the caller
    report::Band* Observacao = nullptr;
};
