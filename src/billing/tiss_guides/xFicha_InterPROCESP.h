// The special-procedures page ("PROCEDIMENTOS ESPECIAIS") of the record's GTA print,
// A4 portrait: the procedure and its description to write by hand and two columns of
// hospital materials, each with an empty quantity.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Picture;
}

class TFicha_InterPROCESP : public report::Report {
public:
    explicit TFicha_InterPROCESP(TDados& d);

    report::Picture* CabecalhoGO = nullptr;

private:
    TDados& d_;
};
