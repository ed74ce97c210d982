// The A5 print of one document of the attendance.
#pragma once

#include "printing/prescriptions/xReceitaDocumento.h"

namespace report {
class Picture;
}

class TReceita2 : public TReceitaDocumento {
public:
    explicit TReceita2(TDados& dados);
    void aplicaAjustes();

    report::Label *QRLNip, *QRLCid;
    report::Picture* QRImageAssinatura;   // the prescriber's scanned signature
};
