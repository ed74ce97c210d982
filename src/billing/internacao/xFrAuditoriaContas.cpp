// The stored versions of the account (page "Contas"): deleting one is its creator's.
#include "billing/internacao/xFrAuditoria.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

void TfrAuditoria::ExcluirContaClick()
{
    db::DataSet& versao = *CPSAuditoria;
    if (!versao.active() || versao.isEmpty())
        return;
    const int criador = versao.field("USER1").asInteger();
    if (criador != dados_.UsuarioLogado()) {
        ui::Dialogs::warning(QStringLiteral("Somente o usuário que criou a conta poderá exclui-la. Cód usuario: ") +
                             QString::number(criador));
        return;
    }
    if (!ui::Dialogs::confirm(QStringLiteral("Deseja Realmente excluir a conta selecionada?")))
        return;
    // Its lines go with it (the database's cascade).
    versao.remove();
}

void TfrAuditoria::EditaVersao(bool entrando)
{
    db::DataSet& versao = *CPSAuditoria;
    if (!versao.active() || versao.isEmpty())
        return;
    if (entrando && versao.state() == db::State::Browse)
        versao.edit();
    else if (!entrando && versao.state() == db::State::Edit)
        versao.post();
}
