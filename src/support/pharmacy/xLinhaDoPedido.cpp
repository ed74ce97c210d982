/*
 * Readies a request grid's line to receive a value, and finds a product by public code in the
 * grid's own database and transaction.
 */
#include "support/pharmacy/xLinhaDoPedido.h"

#include <optional>

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace farmacia {

void LinhaParaEscolha(db::DataSet& linhas)
{
    // A line in edit or insert passes through untouched, so what was typed in it survives.
    if (linhas.state() != db::State::Browse)
        return;
    if (linhas.isEmpty())
        linhas.append();
    else
        linhas.edit();
}

int ProdutoDoCodigoPublico(db::DataSet& linhas)
{
    const std::optional<QString> codigo =
        ui::Dialogs::inputQuery(QString::fromUtf8("Cód Público"), QString::fromUtf8("Código"));
    if (!codigo || codigo->trimmed().isEmpty())
        return 0;
    return db::scalar(*linhas.database(), QStringLiteral("SELECT FIRST 1 NUMERO FROM PRODUTOS WHERE CODPUBLICO = :C"),
                      {{QStringLiteral("C"), codigo->trimmed()}}, linhas.transaction())
        .toInt();
}

}  // namespace farmacia
