// The entries of the inpatient statements: each makes its form, composes it from the
// request, sends it where the request says and frees it. No ticked period: "Primeiro é
// necessário selecionar um tratamento" and nothing prints. A preview or a print goes
// through SaidaImpresso (printing/xSaidaImpresso.h).
#pragma once

#include <QDate>
#include <memory>

#include "billing/extratos/xPedidoExtrato.h"

namespace report {
class Report;
}

namespace extrato {

// With Saida::Prepara the pages are only prepared and the form is returned to the caller,
// who then owns it; every other output frees it and returns nothing.
std::unique_ptr<report::Report> ImprimeContaInternamento(const PedidoExtrato& pedido);
void ImprimeContaGlosa(const PedidoExtrato& pedido);
// "7 - Exportar Honorários": the professional fee summary of the attendance, previewed;
// its header shows the attendance's billing and discharge dates and every professional.
void ImprimeHonorarios(int codigocps, const QDate& inicio = {}, const QDate& fim = {});

}  // namespace extrato
