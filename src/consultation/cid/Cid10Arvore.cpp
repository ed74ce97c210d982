// The chapter tree of the registry and the guard that keeps a code in use.
#include <QTreeWidget>

#include "consultation/cid/Cid10.h"
#include "consultation/cid/xArvoreCid.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Recursion mirrors the node tree in depth-first order. A null `pai` marks the top level, where
// items hang from the widget itself; deeper calls pass the item just created.
void poeNos(QTreeWidgetItem* pai, QTreeWidget* arvore, const std::vector<NoArvoreCid>& nos)
{
    for (const NoArvoreCid& n : nos) {
        auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
        item->setText(0, n.texto);
        poeNos(item, arvore, n.filhos);
    }
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Cid10::MontaArvore()
{
    // An empty tree counts as not built, so a table without codes is read again on the next call.
    if (Arvore->topLevelItemCount() > 0)
        return;
    std::vector<std::pair<QString, QString>> codigos;
    // A separate statement reads the whole table, whatever search the list has, and leaves the
    // list's current row alone.
    db::Statement q(*CID->database(), CID->transaction());
    // MontaArvoreCid needs this order: it recognises a chapter's children by their following it.
    q.setSql(QStringLiteral("SELECT CID10, DESCR FROM CID ORDER BY CID10"));
    q.execute();
    while (q.next())
        codigos.emplace_back(q.value(0).toString(), q.value(1).toString());
    Arvore->setUpdatesEnabled(false);
    WS_UNIDADE::poeNos(nullptr, Arvore, MontaArvoreCid(codigos));
    Arvore->setUpdatesEnabled(true);
}

void TCad_Cid10::guardaExclusao(db::DataSet& ds)
{
    const QString codigo = ds.field(QStringLiteral("CID10")).asString().trimmed();
    const QVariantMap chave{{QStringLiteral("CID"), codigo}};
    // `FIRST 1 1` yields a value as soon as one attendance uses the code, and null means none
    // does.
    if (!agenda::Valor(*Dados, QStringLiteral("SELECT FIRST 1 1 FROM CPS1 WHERE A_CID = :CID"), chave).isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel Excluir pois já Existem Atendimentos para o CID"));
    if (!agenda::Valor(*Dados, QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE CID = :CID"), chave).isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel Excluir! já Existe Itens de Atendimento para o CID"));
}
