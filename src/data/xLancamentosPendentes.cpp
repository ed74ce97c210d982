#include "data/xLancamentosPendentes.h"

TLancamentosPendentes LancamentosPendentes;
