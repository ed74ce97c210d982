// The consultation list by plan: each plan, then professional and day; only confirmed
// appointments are numbered; "Leito" gives the bed of the patient's open inpatient stay.
#pragma once

#include "reception/xRelListaMarcacao.h"

class TRelMarcacao2 : public TRelListaMarcacao {
public:
    explicit TRelMarcacao2(TDados& dados);

    // The bed of the patient's newest open inpatient stay (type 3 or 7 without
    // discharge) now: its ward and bed, "Leito de Observação" when the stay has no bed
    // move, empty without a stay.
    QString Leito(int codigopac) const;

    report::Shape* QRImage1;
};
