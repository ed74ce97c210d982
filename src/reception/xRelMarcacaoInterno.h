// "Relatório de Marcação de Exames" of the internal requests: today's imaging requests of
// the attendances that have a worklist number, by procedure code, numbered over the
// report. Its data have no professional, date or booking user, so it prints no groups
// and no "Usuário" column.
#pragma once

#include "reception/xRelListaMarcacao.h"

class TRelMarcacaoInterno : public TRelListaMarcacao {
public:
    explicit TRelMarcacaoInterno(TDados& dados);

    // Today's requests, whatever the book shows; today in the header.
    void PreparaHoje();
};
