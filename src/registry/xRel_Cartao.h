// The member card of the installation that issues its own cards: 87 x 55 mm, the
// holder's or the dependent's number as text and as a QR code.
#pragma once

#include "platform/report/Report.h"

namespace report {
class Barcode;
class Label;
}  // namespace report

class TRel_Cartao : public report::Report {
public:
    TRel_Cartao();

    report::Label *QRLabel2, *QRLabel3, *QRLabel4;   // number caption, "Titular"/"Dependente", "Titular:"
    report::Label *w_Codigo, *w_Titular, *w_Nome, *w_Validade;
    report::Barcode* QRImage;

    // What the QR code carries for the patient the shared dataset stands on: "ZUV" +
    // MATRICULA on the holder's card, CODIGOPAC on a dependent's.
    QString DadoQR() const;

private:
    void BandaAntesDeImprimir();
};
