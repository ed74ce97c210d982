#include "billing/extratos/xImprimeExtrato.h"

#include "billing/extratos/xFicha_Interna2.h"
#include "billing/extratos/xFicha_InternaGlosa.h"
#include "billing/extratos/xRelProdSimples.h"
#include "platform/ui/Dialogs.h"
#include "printing/xSaidaImpresso.h"

namespace extrato {

namespace {
namespace WS_UNIDADE {

void saida(report::Report& r, const PedidoExtrato& p)
{
    switch (p.saida) {
    case Saida::Prepara:
        r.prepare();
        break;
    case Saida::Arquivo:
        r.exportPdf(p.arquivo);
        break;
    case Saida::Impressora:
    case Saida::Previa:
        SaidaImpresso()(r, p.saida == Saida::Impressora);
        break;
    }
}

template <class Ficha>
void imprime(const PedidoExtrato& pedido)
{
    if (pedido.periodos.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Primeiro é necessário selecionar um tratamento"));
        return;
    }
    Ficha ficha;
    ficha.Prepara(pedido);
    saida(ficha, pedido);
}

}  // namespace WS_UNIDADE
}  // namespace

void ImprimeContaInternamento(const PedidoExtrato& pedido)
{
    WS_UNIDADE::imprime<TFicha_Interna2>(pedido);
}

void ImprimeContaGlosa(const PedidoExtrato& pedido)
{
    WS_UNIDADE::imprime<TFicha_InternaGlosa>(pedido);
}

void ImprimeHonorarios(int codigocps)
{
    TRelProdSimples& r = TRelProdSimples::Instancia();
    r.Abre(codigocps);
    SaidaImpresso()(r, false);
}

}  // namespace extrato
