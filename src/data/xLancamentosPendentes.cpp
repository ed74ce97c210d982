/*
 * Defines the process-wide pending record; the reset assigns {}, which also covers members added
 * later.
 */
#include "data/xLancamentosPendentes.h"

TLancamentosPendentes LancamentosPendentes;

void LimpaLancamentosPendentes()
{
    LancamentosPendentes = {};
}
