// The A4 print of one document of the attendance.
#pragma once

#include "printing/prescriptions/xReceitaDocumento.h"

class TReceitaA4 : public TReceitaDocumento {
public:
    explicit TReceitaA4(TDados& dados);
    void aplicaAjustes();

    report::Label *QRLMatricula, *QRLNasc, *QRLIdade, *QRLSexo, *QRLDataTitulo;
};
