// The request forms' TISS guides: one form per print, filled from what the caller chose
// (page, company boxes, blank mode, signature) and printed, shown or written to a file.
#pragma once

class TDados;
struct PedidoGuiaTiss;

void ImprimeTiss2Sol(TDados& d, const PedidoGuiaTiss& pedido);
void ImprimeTissSolInternacao(TDados& d, const PedidoGuiaTiss& pedido);
// The attendance's SP/SADT guide of the shared attendance, with the request's professional,
// item and material conditions and the service rows shown or hidden.
void ImprimeTiss2DoAtendimento(TDados& d, const PedidoGuiaTiss& pedido);
