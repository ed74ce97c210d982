// The request forms' SP/SADT request guide: one form per print, filled from what the
// caller chose (page, company, signature) and printed, shown or written to a file.
#pragma once

class TDados;
struct PedidoGuiaTiss;

void ImprimeTiss2Sol(TDados& d, const PedidoGuiaTiss& pedido);
