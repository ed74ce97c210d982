// What the TISS guides print for the choices of the inpatient account dialog: its ticked
// periods and kinds, the charge choice, the window, the condensing and the professional.
#pragma once

#include "billing/internacao/xGanchosContaInternamento.h"
#include "billing/tiss_guides/xEscolhasDespesasInternacao.h"
#include "billing/tiss_guides/xEscolhasResumoInternacao.h"
#include "billing/tiss_guides/xFicha_Tiss_HonoIndividualInt.h"
#include "billing/tiss_guides/xLayoutResumoInternacao.h"

EscolhasResumoInternacao EscolhasResumoDaConta(const EscolhasContaInternacao& escolhas);
// The dialog's charge choice as the guides name it.
CobrancaResumo CobrancaResumoDaConta(CobrancaConta cobranca);
// The summary layout the dialog chose (the procedure-based one is not a layout of these forms).
LayoutResumo LayoutResumoDaConta(LayoutResumoInternacao layout);
PedidoHonorarioInternacao PedidoHonorarioDaConta(const PedidoHonorarioIndividual& pedido);
// The other-expenses guide of the ticked periods in the layout the dialog chose, with the
// packages left out when the plan of its last period says so.
EscolhasDespesasInternacao EscolhasDespesasDaConta(LayoutOutrasDespesas layout, const EscolhasContaInternacao& escolhas,
                                                   bool retiraPacote);
