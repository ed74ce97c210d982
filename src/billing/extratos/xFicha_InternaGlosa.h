// "RELATORIO DE REAPRESENTAÇÃO DE GLOSA": the inpatient statement (xFicha_Interna2.h)
// restricted to the items a plan disallowed or that are presented again, with their
// disallowed and presented amounts, the justifications, and in the footer what was sent,
// disallowed and presented over all items of the window. A4 landscape.
#pragma once

#include "billing/extratos/xFicha_Interna2.h"

class TFicha_InternaGlosa : public TFicha_Interna2 {
public:
    TFicha_InternaGlosa();

    util::Currency ValorEnviado() const { return enviado_; }
    util::Currency ValorGlosado() const { return glosado_; }
    util::Currency ValorRepresentado() const { return representado_; }
};
