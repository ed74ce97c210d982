// Page 2 of the transfusion request, reserved for the blood service and printed blank,
// and the transfusion agency's two prints: page 1 alone under the company's logo, or both
// pages as one duplex job under the blood service's own logo.
#pragma once

#include "consultation/fichas/xFicha_hemoba.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Report.h"

class TFicha_hemoba2 : public report::Report {
public:
    TFicha_hemoba2();
};

struct FichasHemoba {
    TFicha_hemoba hemoba;
    TFicha_hemoba2 hemoba2;
    report::CompositeReport Relatorio;
    FichasHemoba();
    // "Rev4 Unica": page 1 of request `codigo` previewed alone.
    void Rev4Unica(int codigo);
    // "Rev4": the fixed logo from now on, both pages as one duplex preview.
    bool PreparaRev4(int codigo);
    void Rev4(int codigo);
};

// The pages kept for the run, made by their first caller.
FichasHemoba& Fichas_hemoba();
