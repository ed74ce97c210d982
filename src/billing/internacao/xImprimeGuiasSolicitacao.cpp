/*
 * Prints three TISS guides from one request structure. Each entry point builds its form over the
 * data module, hands it the choices of the request and then prints, previews or exports it; the
 * form lives only until the function returns. The two request forms end in the same helper, while
 * the attendance's guide rewrites its queries and leaves printing to a separate output step.
 */
#include "billing/internacao/xImprimeGuiasSolicitacao.h"

#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/tiss_guides/xFicha_Tiss2.h"
#include "billing/tiss_guides/xFicha_Tiss2Sol.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "billing/tiss_guides/x_FichaTissSolInternacao.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// The caller's captions by label name, its signature, then the output it asked for.
void imprime(report::Report& ficha, report::Picture& assinatura, const PedidoGuiaTiss& pedido)
{
    // A name that no label in a band answers to is skipped in silence; a name found in two bands
    // changes both.
    for (auto it = pedido.rotulos.cbegin(); it != pedido.rotulos.cend(); ++it)
        for (const auto& banda : ficha.bands())
            if (auto* rotulo = dynamic_cast<report::Label*>(banda->control(it.key())))
                rotulo->caption = it.value();
    assinatura.image = pedido.assinatura;
    assinatura.enabled = !pedido.assinatura.isNull();
    // A file name wins: direto is not looked at then.
    if (!pedido.arquivoPdf.isEmpty())
        ficha.exportPdf(pedido.arquivoPdf);
    else if (pedido.direto)
        ficha.print();
    else
        ficha.preview();
}

}  // namespace WS_UNIDADE
}  // namespace

void ImprimeTiss2Sol(TDados& d, const PedidoGuiaTiss& pedido)
{
    TFicha_Tiss2Sol ficha(d);
    ficha.SelecionaSolicitacao(pedido.numero);
    ficha.NumPagina = pedido.NumPagina;
    ficha.MudarEmpresa = pedido.MudarEmpresa;
    WS_UNIDADE::imprime(ficha, *ficha.Assinatura, pedido);
}

void ImprimeTissSolInternacao(TDados& d, const PedidoGuiaTiss& pedido)
{
    TFicha_TissSolInternacao ficha(d);
    ficha.SelecionaSolicitacao(pedido.numero);
    ficha.emBranco = pedido.emBranco;
    ficha.MudarEmpresa = pedido.MudarEmpresa;
    WS_UNIDADE::imprime(ficha, *ficha.Assinatura, pedido);
}

void ImprimeTiss2DoAtendimento(TDados& d, const PedidoGuiaTiss& pedido)
{
    TFicha_Tiss2 ficha(d);
    ficha.SubDetServ->enabled = !pedido.semServicos;
    ficha.todosProfissionais();
    ficha.w_MedResp = pedido.w_MedResp;
    ficha.CPS2->close();
    ficha.CPS2->sql().setLine(5, pedido.condicaoItens);
    ficha.CPS3->close();
    if (!pedido.condicaoMateriais.isEmpty())
        ficha.CPS3->sql().setLine(3, pedido.condicaoMateriais);
    // prepare() runs after both queries have their conditions, as its count becomes the total
    // shown.
    ficha.TotalPaginas->caption = QStringLiteral("/") + QString::number(ficha.prepare());
    if (!pedido.arquivoPdf.isEmpty())
        ficha.exportPdf(pedido.arquivoPdf);
    else
        SaidaGuiaTiss()(ficha, pedido.direto);
}
