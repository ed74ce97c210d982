#include "support/exams/xGanchosExames.h"

std::function<void(QMdiArea&)>& AbrePedidoProdutos()
{
    static std::function<void(QMdiArea&)> gancho;
    return gancho;
}
