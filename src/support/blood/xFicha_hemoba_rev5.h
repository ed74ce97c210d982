// The internal revision of the state blood service's transfusion request, page 1: the
// same request, filled and crossed exactly as the external one, under the service's own
// logo, its revision caption "Rev.3" and the diagnosis cut to 20 characters.
#pragma once

#include "consultation/fichas/xFicha_hemoba.h"

class TFicha_hemoba_rev5 : public TFicha_hemoba {
public:
    TFicha_hemoba_rev5();
    report::Label* Revisao = nullptr;   // "Rev.3"
};
