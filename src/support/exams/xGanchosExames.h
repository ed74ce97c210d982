// What the exam desk opens of the stock side, assigned by the pharmacy's installer: the
// product request window, which the text-mode stock print fills, and the "Mat/Med" tab's
// ward stock request, built into each desk as it is made. Unassigned: nothing opens and
// the tab stays empty.
#pragma once

#include <functional>

class QMdiArea;
class TCad_NotaExame;

std::function<void(QMdiArea&)>& AbrePedidoProdutos();
std::function<void(TCad_NotaExame&)>& MontaMatMedExame();
