// The front sheet of an APAC request ("Imprimir folha APAC - Frente"): establishment,
// patient with the municipality's IBGE code, the six requested procedures with the
// principal one's service and class, the diagnosis and justification, and the requesting
// professional with the CNS or CPF box; printed with the back sheet in one preview.
#pragma once

#include <QImage>

#include "billing/sus/xFichaAPAC.h"

namespace report {
class Picture;
}

class TFicha_AtendAPAC1 : public TFichaAPAC {
public:
    TFicha_AtendAPAC1();

    QImage assinatura;   // the professional's scanned signature accepted for this print, or none

protected:
    void preencheAPAC(const QVariantMap& apac) override;

private:
    report::Picture* Assinatura_ = nullptr;
};

TFicha_AtendAPAC1& Ficha_AtendAPAC1();
// The front and the back sheet of APAC `indice` in one preview (or print job).
// `assinatura`: the picture put into the signature area, none when null.
void ImprimeAPACFrente(int indice, bool direto, const QImage& assinatura = {});
