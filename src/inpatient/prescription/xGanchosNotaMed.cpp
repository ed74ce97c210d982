/*
 * Holds the shared hook objects, each a function-local static created empty on first call and
 * returned by reference, so that an assignment made through one call is seen by every later
 * caller.
 */
#include "inpatient/prescription/xGanchosNotaMed.h"

GanchosNotaMed& Ganchos_NotaMed()
{
    static GanchosNotaMed ganchos;
    return ganchos;
}

std::function<void(TCad_NotaMed&, const PedidoCCIH&)>& AbreCCIH()
{
    static std::function<void(TCad_NotaMed&, const PedidoCCIH&)> gancho;
    return gancho;
}

std::function<int(TCad_NotaMed&)>& ConsultaKitsNotaMed()
{
    static std::function<int(TCad_NotaMed&)> gancho;
    return gancho;
}

std::function<void(TCad_NotaMed&, const QString&, const QString&)>& AbreProdNPadrao()
{
    static std::function<void(TCad_NotaMed&, const QString&, const QString&)> gancho;
    return gancho;
}
