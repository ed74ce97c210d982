// What the exam desk opens of the stock side, assigned by the pharmacy's installer: the
// product request window, which the text-mode stock print fills. Unassigned: nothing opens.
#pragma once

#include <functional>

class QMdiArea;

std::function<void(QMdiArea&)>& AbrePedidoProdutos();
