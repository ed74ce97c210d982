// The back sheet of an APAC request ("Imprimir folha APAC - Verso"): establishment and
// patient, the oncology identification of the case, the chemotherapy with its purpose
// boxes and previous treatments, and the treatment requested.
#pragma once

#include "billing/sus/xFichaAPAC.h"

class TFicha_AtendAPAC2 : public TFichaAPAC {
public:
    TFicha_AtendAPAC2();

protected:
    void preencheAPAC(const QVariantMap& apac) override;
};

TFicha_AtendAPAC2& Ficha_AtendAPAC2();
// Previews (or prints) the back sheet of APAC `indice`.
void ImprimeAPACVerso(int indice, bool direto);
