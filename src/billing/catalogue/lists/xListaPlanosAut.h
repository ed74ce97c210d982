// "Planos Autorizados": the plan's products that are not suspended, with the stored flag
// of each care sector; a product's note prints below it only when it has one.
#pragma once

#include "billing/catalogue/lists/xListaConvenioLayout.h"

class TListaPlanosAut : public TListaConvenioLayout {
public:
    TListaPlanosAut();
    report::Label* w_NomeConvenio = nullptr;
    report::Band* Observacao = nullptr;

protected:
    void antesDeAbrir() override;
};
