// "&B - Etiqueta Grande": the large label with the patient's code and name, the plan, the
// registration date, birth date, telephones, occupation, sex and address.
#pragma once

#include "printing/labels/xEtiquetaGrande.h"

class TFicha_CPSAg : public EtiquetaGrande {
public:
    explicit TFicha_CPSAg(TDados& dados);

protected:
    void preenche() override;

private:
    void poeCabeca(const QString& familia);
};
