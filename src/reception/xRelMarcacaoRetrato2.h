// "Lista de Atendidos": the appointments past their booking (state neither 0 nor 1),
// each professional on a new page, numbered over the report.
#pragma once

#include "reception/xRelListaMarcacao.h"

class TRelMarcacaoRetrato2 : public TRelListaMarcacao {
public:
    explicit TRelMarcacaoRetrato2(TDados& dados);
};
