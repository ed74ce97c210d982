// "Relatório de Agendamentos": the passenger list of a transport professional, each
// professional on a new page, the seat being the row's number in the report.
#pragma once

#include "reception/xRelListaMarcacao.h"

class TRelMarcacaoRetrato : public TRelListaMarcacao {
public:
    explicit TRelMarcacaoRetrato(TDados& dados);
};
