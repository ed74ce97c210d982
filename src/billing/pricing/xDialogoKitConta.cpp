/*
 * Asks the user which kit to post on an account and passes the request to the posting routine.
 * Both commands stop while an item is being edited, then ask for the kit, then for a business unit
 * where the caller's flags and the account type call for one. Posting comes last, so giving up or
 * typing a bad unit leaves nothing posted.
 */
#include "billing/pricing/xDialogoKitConta.h"

#include "billing/pricing/xPosicionaConvenio.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace conta {
namespace {
namespace WS_UNIDADE {

// The unit typed, or the conversion error that ends the command.
std::optional<int> perguntaUnidade()
{
    // Blank text is no integer either, so it also ends in the error and the abort.
    const QString texto =
        ui::Dialogs::inputBox(QStringLiteral("Informar o Código da..."), QStringLiteral("Unidade de Negócio")).trimmed();
    bool ok = false;
    const int unidade = texto.toInt(&ok);
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
        throw db::Abort();
    }
    return unidade;
}

bool editando(db::DataSet* ds)
{
    return ds->active() && (ds->state() == db::State::Edit || ds->state() == db::State::Insert);
}

}  // namespace WS_UNIDADE
}  // namespace

void LancaKitContaComDialogo(TDados& d, bool unidadeAmb, bool unidadeEme)
{
    if (WS_UNIDADE::editando(d.CPS2) || WS_UNIDADE::editando(d.CPS3)) {
        ui::Dialogs::warning(QStringLiteral("Não é possivel Incluir Pacote. Item da Conta em Edição"));
        return;
    }
    db::DataSet& cps1 = *d.CPS1;
    PosicionaConvenio(d, cps1.field(QStringLiteral("CONVENIO")).asInteger());
    std::optional<PedidoKit> pedido = PedeKit(cps1.field(QStringLiteral("A_DATAFAT")).asDate());
    if (!pedido)
        return;
    QString porEspecialidade;
    BuscaParametro(QStringLiteral("unidadenegocioporespecialidade"), porEspecialidade);
    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    // Each flag counts only for its own type: a type 2 account with unidadeEme false is not asked,
    // even if unidadeAmb is true. A parameter value of "S" suppresses the question for both.
    if (porEspecialidade != QLatin1String("S") && ((tipo == 1 && unidadeAmb) || (tipo == 2 && unidadeEme)))
        pedido->unidadeNegocio = WS_UNIDADE::perguntaUnidade();
    LancaKitConta(d, *pedido);
}

void LancaKitInternacaoComDialogo(TDados& d, bool unidadeInt)
{
    // Unlike the other command, this one returns without a message.
    if (WS_UNIDADE::editando(d.Inter3) || WS_UNIDADE::editando(d.Inter32))
        return;
    std::optional<PedidoKit> pedido = PedeKit(QDate::currentDate());
    if (!pedido)
        return;
    const int tipo = d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
    if (unidadeInt && (tipo == 3 || tipo == 9))
        pedido->unidadeNegocio = WS_UNIDADE::perguntaUnidade();
    LancaKitInternacao(d, *pedido);
}

}  // namespace conta
