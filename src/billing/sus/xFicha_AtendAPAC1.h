// The front sheet of an APAC request ("Imprimir folha APAC - Frente"): establishment,
// patient with the municipality's IBGE code, the six requested procedures with the
// principal one's service and class, the diagnosis and justification, and the requesting
// professional with the CNS or CPF box; printed with the back sheet in one preview.
#pragma once

#include "billing/sus/xFichaAPAC.h"

class TFicha_AtendAPAC1 : public TFichaAPAC {
public:
    TFicha_AtendAPAC1();

protected:
    void preencheAPAC(const QVariantMap& apac) override;
};

TFicha_AtendAPAC1& Ficha_AtendAPAC1();
// The front and the back sheet of APAC `indice` in one preview (or print job).
void ImprimeAPACFrente(int indice, bool direto);
