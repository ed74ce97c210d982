// "Laudo médico pra emissão de APAC": the physician's technical report of an APAC with the
// summary of the physical exam (intraocular pressures, cupping, eye drops), the
// observation and the exams performed, on the company of the APAC's plan.
#pragma once

#include "billing/sus/xFichaAPACLaudo.h"

class TFicha_AtendAPAC3 : public TFichaAPACLaudo {
public:
    TFicha_AtendAPAC3();
};

TFicha_AtendAPAC3& Ficha_AtendAPAC3();
// Previews (or prints) the physician's report of APAC `indice`.
void ImprimeAPACLaudo(int indice, bool direto);
