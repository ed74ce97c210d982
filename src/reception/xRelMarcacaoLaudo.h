// "Relatório de Marcação de Exames": the exam book's agenda with the requesting
// physician, contrast, anaesthesia and the worklist number, numbered over the report.
#pragma once

#include "reception/xRelListaMarcacao.h"

class TRelMarcacaoLaudo : public TRelListaMarcacao {
public:
    explicit TRelMarcacaoLaudo(TDados& dados);
};
