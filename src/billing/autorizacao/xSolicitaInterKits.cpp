// The kits of a request: a procedure kit becomes items, a material kit OPME materials.
#include "billing/autorizacao/xConvenioDaSolicitacao.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "billing/pricing/xDialogoKitConta.h"
#include "consultation/xLancaKit.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace {

// Drops a half-entered row so that the next append starts clean. A dataset that is closed or just
// browsing is left alone.
void cancelaEdicaoDoKit(db::DataSet& ds)
{
    if (ds.active() && (ds.state() == db::State::Edit || ds.state() == db::State::Insert))
        ds.cancel();
}

}  // namespace

// Adds one item and reports failure instead of throwing, so one refused code does not stop the
// rest of the kit. Both handlers fall through to the same message, and the unfinished row is
// cancelled.
bool TSolicitaInter::LancaItemKit(const QString& codigo, int quantidade)
{
    db::DataSet& item = *Solicitacao2;
    try {
        if (!item.active())
            item.open();
        item.append();
        item.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        // Zero means the kit gives no quantity, and the 1 set by Solicitacao2AfterInsert stays.
        if (quantidade > 0)
            item.field(QStringLiteral("QUANTIDADE")).setValue(quantidade);
        item.post();
        return true;
    } catch (const db::Abort&) {
    } catch (const std::exception&) {
    }
    ui::Dialogs::error(QStringLiteral("Codigo ") + codigo + QStringLiteral(" não incluido\rFavor Verificar"));
    cancelaEdicaoDoKit(item);
    return false;
}

// Turns a procedure kit into items. The pacote5 lines are translated to the plan's table and added
// once; pacote3 and pacote4 go in as they are, once per repetition asked for. The plan used for
// the kit is the attendance's, though the request must have one too.
void TSolicitaInter::SpeedButton6Click()
{
    if (!Solicitacao->active() || Solicitacao->isEmpty())
        return;
    if (Solicitacao->field(QStringLiteral("CONVENIO")).asInteger() == 0) {
        ui::Dialogs::error(QStringLiteral("Favor Adicionar primeiro o Convênio"));
        return;
    }
    // The kit's plan rows and its posting date are the attendance's.
    if (!DoAtendimentoAtual())
        return;
    // The header is confirmed before items are added to it, and an item left half typed is
    // discarded.
    if (EmEdicao())
        ConfirmarClick();
    cancelaEdicaoDoKit(*Solicitacao2);
    const QVariant plano = d.CPS1->field(QStringLiteral("CONVENIO")).value();
    // Lives to the end of the method, so it covers the dialog and the items alike.
    const ConvenioDaSolicitacao noPlano(d, plano);
    const std::optional<conta::PedidoKit> pedido = conta::PedeKit(d.CPS1->field(QStringLiteral("A_DATAFAT")).asDate());
    if (!pedido)
        return;
    const lancakit::Kit kit = lancakit::LeKit(d, pedido->pacote, plano.toInt());
    const lancakit::Tabela tabela = lancakit::TabelaDoPlano(d, plano.toInt());
    const QString numero = QString::number(pedido->pacote);
    for (const lancakit::Linha& l : kit.pacote5) {
        const QString codigo = lancakit::CodigoTraduzido(d, l, tabela, RotinaPacote::SolicitaInter, numero);
        // A line without a translated code is passed over silently.
        if (codigo.isEmpty())
            continue;
        // Lines marked O are optional and need the user's yes; the others go in unasked.
        if (l.cobrar.trimmed() == QLatin1String("O") &&
            !ui::Dialogs::ask(QStringLiteral("Deseja Lançar o item de código ") + l.codigo + QStringLiteral(" na conta")))
            continue;
        LancaItemKit(codigo, 0);
    }
    // Repeating adds rows, it does not multiply quantities: 3 lines taken 2 times give 6 items.
    for (int vez = 0; vez < pedido->vezes; ++vez)
        for (const lancakit::Linha& l : kit.pacote3)
            LancaItemKit(l.codigo, l.quantidade);
    for (int vez = 0; vez < pedido->vezes; ++vez)
        for (const lancakit::Linha& l : kit.pacote4)
            LancaItemKit(l.codigo, l.quantidade);
}

// Same path as the procedure kit, but it reads pacote2 and fills SolicitaguiaMM. Both Kit buttons
// of the OPME page end up here.
void TSolicitaInter::SpeedButton7Click()
{
    if (!Solicitacao->active() || Solicitacao->isEmpty())
        return;
    if (!DoAtendimentoAtual())
        return;
    if (EmEdicao())
        ConfirmarClick();
    db::DataSet& m = *SolicitaguiaMM;
    cancelaEdicaoDoKit(m);
    const QVariant plano = d.CPS1->field(QStringLiteral("CONVENIO")).value();
    std::optional<conta::PedidoKit> pedido;
    {
        // The block limits this object to the dialog. SolicitaguiaMMCODIGOMMValidate sets up its
        // own for the price, with the request's plan instead of the attendance's.
        const ConvenioDaSolicitacao noPlano(d, plano);
        pedido = conta::PedeKit(d.CPS1->field(QStringLiteral("A_DATAFAT")).asDate());
    }
    if (!pedido)
        return;
    const lancakit::Kit kit = lancakit::LeKit(d, pedido->pacote, plano.toInt());
    if (!m.active())
        m.open();
    for (int vez = 0; vez < pedido->vezes; ++vez)
        for (const lancakit::Linha& l : kit.pacote2) {
            // Inside the loop, so a material that fails is cancelled and the next one is still
            // tried.
            try {
                m.append();
                m.field(QStringLiteral("CODIGOMM")).setValue(l.codigomm);
                m.post();
            } catch (const db::Abort&) {
                // The material's rules told why; the kit's other materials follow.
                cancelaEdicaoDoKit(m);
            } catch (const std::exception&) {
                cancelaEdicaoDoKit(m);
                ui::Dialogs::error(QStringLiteral("Codigo Mat/Med: ") + QString::number(l.codigomm) +
                                   QStringLiteral(" não incluido\rFavor Verificar"));
            }
        }
}
