/*
 * Builds one request form, applies the caller's choices to it and sends it to a single
 * destination. The request is selected first, and the caller's captions are laid over the form
 * afterwards.
 */
#include "billing/tiss_guides/xImprimeTiss2Sol.h"

#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/tiss_guides/xFicha_Tiss2Sol.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

void ImprimeTiss2Sol(TDados& d, const PedidoGuiaTiss& pedido)
{
    TFicha_Tiss2Sol ficha(d);
    ficha.SelecionaSolicitacao(pedido.numero);
    ficha.NumPagina = pedido.NumPagina;
    ficha.MudarEmpresa = pedido.MudarEmpresa;
    // Labels are matched by control name in each band; a name that is absent, or belongs to
    // something other than a label, is passed over.
    for (auto it = pedido.rotulos.cbegin(); it != pedido.rotulos.cend(); ++it)
        for (const auto& banda : ficha.bands())
            if (auto* rotulo = dynamic_cast<report::Label*>(banda->control(it.key())))
                rotulo->caption = it.value();
    ficha.Assinatura->image = pedido.assinatura;
    ficha.Assinatura->enabled = !pedido.assinatura.isNull();
    // A file name takes precedence over direct printing, and preview is the fallback.
    if (!pedido.arquivoPdf.isEmpty())
        ficha.exportPdf(pedido.arquivoPdf);
    else if (pedido.direto)
        ficha.print();
    else
        ficha.preview();
}
