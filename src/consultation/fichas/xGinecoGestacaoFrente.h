// The blank pre-natal form, front: identification and the histories to be filled by hand.
#pragma once

#include "platform/report/Report.h"

class TDados;

class TGinecoGestacaoFrente : public report::Report {
public:
    explicit TGinecoGestacaoFrente(TDados& dados);

private:
    TDados& dados_;
};
