/*
 * Takes the inpatient statements from request to output. The two account statements share one
 * template, which refuses a request without periods, switches the company, composes the form and
 * passes it to saida. The fee summary takes a separate path: it fills the form that
 * TRelProdSimples::Instancia refers to and previews it.
 */
#include "billing/extratos/xImprimeExtrato.h"

#include "billing/extratos/xFicha_Interna2.h"
#include "billing/extratos/xFicha_InternaGlosa.h"
#include "billing/extratos/xRelProdSimples.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/atendimento/xPedidoImpressaoCPS.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "printing/documents/xSaidaImpresso.h"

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
std::unique_ptr<report::Report> imprime(const PedidoExtrato& pedido)
{
    // Checked before the company is switched or a form is made, so a refusal changes neither.
    if (pedido.periodos.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Primeiro é necessário selecionar um tratamento"));
        return nullptr;
    }
    // The account prints on the company that bills the attendance's plan; the company that
    // was current comes back however the print ends.
    db::DataSet& cps = *Dados->CPS1;
    // Must stay a named local declared before ficha: it holds the plan's company through Prepara
    // and saida, and is destroyed after the form. With CPS1 closed or empty the plan code passed
    // is 0.
    const EmpresaDoPlano empresa(cps.active() && !cps.isEmpty() ? cps.field(QStringLiteral("CONVENIO")).asInteger() : 0);
    auto ficha = std::make_unique<Ficha>();
    ficha->Prepara(pedido);
    saida(*ficha, pedido);
    if (pedido.saida == Saida::Prepara)
        return ficha;
    return nullptr;
}

// An invalid date, the default in ImprimeHonorarios, becomes a blank caption.
QString dia(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

std::unique_ptr<report::Report> ImprimeContaInternamento(const PedidoExtrato& pedido)
{
    return WS_UNIDADE::imprime<TFicha_Interna2>(pedido);
}

void ImprimeContaGlosa(const PedidoExtrato& pedido)
{
    WS_UNIDADE::imprime<TFicha_InternaGlosa>(pedido);
}

void ImprimeHonorarios(int codigocps, const QDate& inicio, const QDate& fim)
{
    // This is a reference, not a form owned here, so the captions are written again on each call,
    // blank dates included.
    TRelProdSimples& r = TRelProdSimples::Instancia();
    r.w_Data1->caption = WS_UNIDADE::dia(inicio);
    r.w_Data2->caption = WS_UNIDADE::dia(fim);
    // The range 1 to 999999999 goes only into captions; Abre receives just the attendance code.
    r.w_Medico1->caption = QStringLiteral("1");
    r.w_Medico2->caption = QStringLiteral("999999999");
    r.QRMemo1->caption = QStringLiteral("Fachamento Enviadas");
    r.Abre(codigocps);
    SaidaImpresso()(r, false);
}

}  // namespace extrato
