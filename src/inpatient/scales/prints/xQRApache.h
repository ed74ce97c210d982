// "PROTOCOLO DE PESQUISA - UTI": the blank paper protocol, filled in by hand; the same
// sheet whatever record is current.
#pragma once

#include "platform/report/Report.h"

class TQRApache : public report::Report {
public:
    TQRApache();
};
