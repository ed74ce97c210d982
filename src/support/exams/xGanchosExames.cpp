/*
 * Each accessor hands out a function-local static by reference, so assigning and calling reach the
 * same object.
 */
#include "support/exams/xGanchosExames.h"

std::function<void(QMdiArea&)>& AbrePedidoProdutos()
{
    static std::function<void(QMdiArea&)> gancho;
    return gancho;
}

std::function<void(TCad_NotaExame&)>& MontaMatMedExame()
{
    static std::function<void(TCad_NotaExame&)> gancho;
    return gancho;
}
