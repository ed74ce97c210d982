// The back page of the TISS SP/SADT guide: the special materials (OPM) requested and used,
// a blank page written by hand, the same for every attendance.
#pragma once

#include "platform/report/Report.h"

class TFicha_TISS_SADT_Verso : public report::Report {
public:
    TFicha_TISS_SADT_Verso();
};
