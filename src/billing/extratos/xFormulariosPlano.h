// The fixed plan forms printed beside the attendance's statement: each makes its form for
// the shared attendance (Dados.CPS1, with Dados.Convenio and Dados.Paciente on its plan and
// patient) and sends it to the printer or the preview through SaidaImpresso.
#pragma once

#include <memory>

class TDados;
namespace report {
class Report;
}
struct PedidoHonoIndividual;
struct PedidoContaCPS;

namespace extrato {

// The TISS individual fee guide; false, and nothing printed, when no item would print.
bool ImprimeHonoIndividual(TDados& d, const PedidoHonoIndividual& pedido);
// The SP/SADT guide's blank back page, previewed.
void ImprimeSADTVerso();
// "Ficha da Apac SUS" on the plan's billing company (its EMPRESA, when set); the company
// found is current again afterwards, on every path.
void ImprimeFichaApacSus(TDados& d, bool direto);
// The attendance account statement on the plan's billing company; the company found is
// current again afterwards, on every path.
void ImprimeContaCPS(TDados& d, const PedidoContaCPS& pedido);
// The same statement in its normal mode, prepared for a composite report that prints it
// later (the caller owns it); the company found is current again afterwards.
std::unique_ptr<report::Report> PreparaContaCPS(TDados& d);
// The comparison layout (tag 2: CBHPM columns only; 3: both), the plain account and the
// diagnosis authorization report, for the current company.
void ImprimeContaComparativa(TDados& d, int tag, bool direto);
void ImprimeContaRX(TDados& d, bool direto);
void ImprimeLaudoDiagnose(TDados& d, bool direto);

}  // namespace extrato
