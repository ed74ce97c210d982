// A kit posted into an attendance's account: into the procedure and mat/med items of an
// outpatient or emergency account (LancaKitConta), or into the current treatment period
// of an inpatient account (LancaKitInternacao). Each row goes through its dataset's own
// pricing; the kit gives codes, quantities, the posting date, the professional, the
// business unit and the charge flags. A refused row shows its message and the next row
// is posted.
#pragma once

#include <functional>

#include "consultation/xLancaKit.h"

class TDados;

namespace conta {

using lancakit::PedidoKit;

// Saves the attendance header with the record's save action after a kit gave it its
// main procedure. The attendance record assigns it; unassigned, a kit never names the
// main procedure of an attendance being created.
std::function<void()>& SalvaAtendimentoKit();

void LancaKitConta(TDados& dados, const PedidoKit& pedido);
// The inpatient posting repeats every section, the reference-code rows included, asks
// nothing for the mat/med rows and ends at the first refused row for every plan.
void LancaKitInternacao(TDados& dados, const PedidoKit& pedido);

}  // namespace conta
