#include "billing/extratos/xFormulariosPlano.h"

#include "billing/extratos/xFicha_TISS_SADT_Verso.h"
#include "billing/extratos/xFicha_Tiss_HonoIndividual.h"
#include "billing/extratos/x_FichaApacSus.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "printing/xSaidaImpresso.h"
#include "reception/xGanchosCadCPS.h"

namespace {
namespace WS_UNIDADE {

// The company current when the print began, made current again when it ends.
class EmpresaDeVolta {
public:
    explicit EmpresaDeVolta(TDados& d) : d_(d)
    {
        if (!d_.Empresas->active())
            d_.Empresas->open();
        encontrada_ = d_.Empresas->isEmpty() ? 0 : d_.Empresas->field(QStringLiteral("CODIGO")).asInteger();
    }
    ~EmpresaDeVolta()
    {
        try {
            if (encontrada_ > 0)
                d_.MudaEmpresa(encontrada_);
        } catch (...) {
            // A destructor must not throw; the company stays where it stands.
        }
    }
    EmpresaDeVolta(const EmpresaDeVolta&) = delete;
    EmpresaDeVolta& operator=(const EmpresaDeVolta&) = delete;

private:
    TDados& d_;
    int encontrada_ = 0;
};

}  // namespace WS_UNIDADE
}  // namespace

namespace extrato {

bool ImprimeHonoIndividual(TDados& d, const PedidoHonoIndividual& pedido)
{
    TFicha_TISS_HonoIndividual guia(d);
    guia.w_cnpj2 = pedido.cnpj;
    guia.w_CNES = pedido.cnes;
    guia.w_RazaoSocial = pedido.razaoSocial;
    guia.SomenteProfissional(pedido.medico);
    if (!guia.AbreItens())
        return false;
    SaidaImpresso()(guia, pedido.direto);
    return true;
}

void ImprimeSADTVerso()
{
    TFicha_TISS_SADT_Verso verso;
    SaidaImpresso()(verso, false);
}

void ImprimeFichaApacSus(TDados& d, bool direto)
{
    WS_UNIDADE::EmpresaDeVolta volta(d);
    const db::Field& empresa = d.Convenio->field(QStringLiteral("EMPRESA"));
    if (!empresa.isNull() && empresa.asInteger() >= 1)
        d.MudaEmpresa(empresa.asInteger());
    TFicha_ApacSus ficha(d);
    SaidaImpresso()(ficha, direto);
}

}  // namespace extrato
