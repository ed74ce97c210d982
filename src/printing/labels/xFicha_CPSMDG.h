// "&J - Etiqueta Grande Modelo III": the values of the attendance placed on the fields of
// the installation's pre-printed admission form: register and record numbers, the patient,
// age, sex, the address on two lines, telephone, responsible person, parents, birth,
// nationality and birthplace, occupation and health plan.
#pragma once

#include "printing/labels/xEtiquetaGrande.h"

class TFicha_CPSMDG : public EtiquetaGrande {
public:
    explicit TFicha_CPSMDG(TDados& dados);

protected:
    void preenche() override;
};
