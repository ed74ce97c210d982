// "Conduta Terapeutica Glaucoma": the glaucoma conduct report of an APAC, the current
// cupping and pressures beside the initial ones, on the current company, with the
// patient's mother as the person responsible.
#pragma once

#include "billing/sus/xFichaAPACLaudo.h"

class TFicha_AtendAPAC4 : public TFichaAPACLaudo {
public:
    TFicha_AtendAPAC4();
};

TFicha_AtendAPAC4& Ficha_AtendAPAC4();
// Previews (or prints) the glaucoma report of APAC `indice`.
void ImprimeAPACGlaucoma(int indice, bool direto);
