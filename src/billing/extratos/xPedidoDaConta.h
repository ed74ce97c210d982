// What a statement prints for the choices of the inpatient account dialog: its ticked
// periods and kinds, the charge choice, the window, the condensing and where it goes.
#pragma once

#include "billing/extratos/xPedidoExtrato.h"

struct EscolhasContaInternacao;

namespace extrato {

PedidoExtrato PedidoDaConta(const EscolhasContaInternacao& escolhas);

}  // namespace extrato
