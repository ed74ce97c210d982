// The patient's wristbands printed through the driver: the standard Zebra strip, the same on
// the 290 mm "DASCON" strip and the GC420t strip with the mother. Each carries the patient,
// register, birth and admission dates and the attendance as text and as a Code 128 bar code,
// whose control the form makes at its first print and keeps.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Band;
class Barcode;
class Label;
}  // namespace report

class TEtiquetaPacPulseira : public report::Report {
public:
    TEtiquetaPacPulseira();

    report::Band* Titulo;
    report::Label *Nome, *Registro, *Nascimento, *Admissao, *Atendimento;
    report::Barcode* QRBarcodeF = nullptr;   // made at the first print

    const report::Document& Prepara(TDados& dados);

protected:
    // The bar code's left edge in design units.
    virtual qreal esquerdaCodigo() const { return 310; }
    virtual void preencheMais(TDados&) {}
};

class TEtiquetaPacPulseiraDascon : public TEtiquetaPacPulseira {
public:
    TEtiquetaPacPulseiraDascon();
};

class TEtiquetaPacPulseiraGC420t : public TEtiquetaPacPulseira {
public:
    TEtiquetaPacPulseiraGC420t();
    report::Label* Mae;

protected:
    qreal esquerdaCodigo() const override { return 480; }
    void preencheMais(TDados& dados) override;
};
