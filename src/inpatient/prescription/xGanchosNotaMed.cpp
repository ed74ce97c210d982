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

std::function<void(TCad_NotaMed&, const PedidoRelatorioAntibiotico&)>& AbreRelatorioAntibiotico()
{
    static std::function<void(TCad_NotaMed&, const PedidoRelatorioAntibiotico&)> gancho;
    return gancho;
}
