// "Listagem de MatMed com Restrição Para Convênio": the plan's restricted items with the
// stored flag of each care sector and the item's note below it.
#pragma once

#include "billing/catalogue/lists/xListaConvenioLayout.h"

class TListaMatMedRestricao : public TListaConvenioLayout {
public:
    TListaMatMedRestricao();
    report::Band* Observacao = nullptr;   // the child band "Observ."
};
