// The blood transfusion request the physician fills in by hand and sends with the
// sample: the hospital, the attendance (with its bar code) and the patient printed, the
// clinical and blood-bank sections empty; and its back page with the responsibility
// terms of an emergency release.
#pragma once

#include "printing/sheets/xImpressoAtendimento.h"

namespace report {
class Barcode;
}

class TFicha_Transfusao : public TImpressoAtendimento {
public:
    TFicha_Transfusao();
    report::Barcode* codigoBarras = nullptr;
    report::Label *prontAmb = nullptr, *prontInt = nullptr;

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

class TFicha_TransfusaoVerso : public TImpressoAtendimento {
public:
    TFicha_TransfusaoVerso();

protected:
    void PreencheImpresso(const DadosFicha&) override {}
};
