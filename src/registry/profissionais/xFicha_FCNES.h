// The professional registration sheet of the national establishment registry (CNES), on
// paper for handwriting: only the establishment's CNES and corporate name are filled.
#pragma once

#include "platform/report/Report.h"

namespace report {
class Label;
}

class TFicha_FCNES {
public:
    TFicha_FCNES();

    report::Report Relatorio;
    report::Label *w_CNES, *w_RazaoSocial, *w_Atendente, *w_Empresa;

    void Prepara();
};
