// The entries of the inpatient statements: each makes its form, composes it from the
// request, sends it where the request says and frees it. No ticked period: "Primeiro é
// necessário selecionar um tratamento" and nothing prints. A preview or a print goes
// through SaidaImpresso (printing/xSaidaImpresso.h).
#pragma once

#include "billing/extratos/xPedidoExtrato.h"

namespace extrato {

void ImprimeContaInternamento(const PedidoExtrato& pedido);
void ImprimeContaGlosa(const PedidoExtrato& pedido);
// "7 - Exportar Honorários": the professional fee summary of the attendance, previewed.
void ImprimeHonorarios(int codigocps);

}  // namespace extrato
