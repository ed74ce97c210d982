/*
 * Hooks handlers onto a template dataset's events, so the rules apply without the forms calling
 * anything. An insert is stamped and given an owner first, and the post that follows may replace
 * that owner. Edits and deletes pass the creator check before they start, and posts and deletes
 * end in the same TDados handler.
 */
#include "consultation/xRegrasModeloReceita.h"

#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Only the user who created a template changes or deletes it; a template without a
// creator is anyone's.
void guardaCriador(db::DataSet& ds, TDados& dados)
{
    const db::Field& criador = ds.field(QStringLiteral("USER1"));
    // With creator 7 and user 9 logged in, the change is refused. Nothing is returned, so both
    // callers rely on refuse to break off the operation.
    if (!criador.isNull() && criador.asInteger() != dados.UsuarioLogado())
        ui::Dialogs::refuse(ui::Warning,
                            QStringLiteral("Atenção, não é possivel alterar a Receita que não foi criada pelo seu usuário"));
}

}  // namespace WS_UNIDADE
}  // namespace

void LigaRegrasModeloReceita(db::DataSet& TabReceita, TDados& dados)
{
    using namespace WS_UNIDADE;
    // The handlers stay attached after this call returns, so the TDados object must outlive the
    // dataset's events.
    TDados* d = &dados;
    TDados::Encadeia(TabReceita.afterInsert, [d](db::DataSet& ds) {
        ds.field(QStringLiteral("A_MEDICOS")).setValue(d->medicoatualsistema.trimmed().toInt());
        d->CarimbaInclusao(ds, TDados::Geracao::Nova);
    });
    TDados::Encadeia(TabReceita.afterEdit, [d](db::DataSet& ds) { d->CarimbaAlteracao(ds, TDados::Geracao::Nova); });
    TDados::Encadeia(TabReceita.beforeEdit, [d](db::DataSet& ds) { guardaCriador(ds, *d); });
    // The creator check comes first, so nobody is asked to confirm a delete that would be refused.
    TDados::Encadeia(TabReceita.beforeDelete, [d](db::DataSet& ds) {
        guardaCriador(ds, *d);
        if (!ui::Dialogs::ask(QStringLiteral("Eliminar o Registro?")))
            throw db::Abort();
    });
    TDados::Encadeia(TabReceita.beforePost, [](db::DataSet& ds) {
        if (ds.state() != db::State::Insert)
            return;
        // The owner was already set on insert: yes overwrites it with 0, no keeps it.
        if (ui::Dialogs::ask(QStringLiteral("Deseja disponibilizar a receita para todos os médicos?"), ui::Information))
            ds.field(QStringLiteral("A_MEDICOS")).setValue(0);
    });
    if (db::Field* cabecalho = TabReceita.findField(QStringLiteral("CABECALHO"))) {
        // Trimming serves the check alone: an empty value passes, "S" and "N" pass, "s" is
        // refused.
        cabecalho->onValidate = [](db::Field& f) {
            const QString v = f.asString().trimmed();
            if (!v.isEmpty() && v != QLatin1String("S") && v != QLatin1String("N"))
                ui::Dialogs::refuse(ui::Warning, QStringLiteral("Permitido apenas para o campo ativo \"Sim\" ou \"Não\""));
        };
    }
    TDados::Encadeia(TabReceita.afterPost, [d](db::DataSet& ds) { d->PacienteAfterPost(ds); });
    TDados::Encadeia(TabReceita.afterDelete, [d](db::DataSet& ds) { d->PacienteAfterPost(ds); });
    dados.RegistraChave(TabReceita, QStringLiteral("CODIGO"));
}
