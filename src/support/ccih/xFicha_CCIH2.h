// The health plan's layout of an antimicrobial request: the plan's paper form with its
// check-box sections (indication, cultures, probable diagnosis, type of infection). The
// requester's initials are put into `Assinatura` by the authorization form, after asking.
#pragma once

#include "support/ccih/xFichaCCIHBase.h"

class TFicha_CCIH2 : public TFichaCCIHBase {
public:
    explicit TFicha_CCIH2(TDados& dados);
    ~TFicha_CCIH2() override;

protected:
    void PreparaLayout(const QVariantMap& ficha, const QVariantMap& paciente) override;
};
