// A kit posted from the bulletin's "Consumo" into the current treatment period of the
// shared inpatient items (Dados.Inter3, Dados.Inter32), priced by their rules.
#pragma once

#include "consultation/xLancaKit.h"

class TDados;

namespace boletim {

// Materials and drugs with the date typed in the dialog, procedures of the plan
// `convenio` (the bulletin period's) with the typed professional or else the attendance's
// responsible one, and procedures for every plan, each as many times as asked. The kit is
// one unit of work: a refused material or procedure for every plan undoes the whole kit;
// a refused procedure of the plan is skipped, and the rows that went in and those that did
// not are then listed in one message.
void LancaKitNoPeriodo(TDados& dados, const lancakit::PedidoKit& pedido, int convenio);

}  // namespace boletim
