// "&C - Etiqueta Grande Modelo II" of the installation with its own layout: the block in a
// fixed-pitch face with bold values, the attendance key, the old record number and the
// mother added to model II.
#pragma once

#include "printing/labels/xEtiquetaGrande.h"

class TFicha_CPSMD1 : public EtiquetaGrande {
public:
    explicit TFicha_CPSMD1(TDados& dados);

protected:
    void preenche() override;
};
