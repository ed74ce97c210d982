// The commit-and-refresh step that follows a post or a delete of the shared datasets:
// the work becomes visible to the other workstations and the dataset shows the rows as
// stored, standing on the row the user was on.
#include "data/xDados.h"

#include <QStringList>

#include "platform/db/Transaction.h"

namespace {

QVariant valorDaChave(db::DataSet& ds, const QString& chave)
{
    if (chave.isEmpty() || ds.isEmpty())
        return {};
    if (!chave.contains(QLatin1Char(';')))
        return ds.field(chave).value();
    return ds.fieldValues(chave);
}

}  // namespace

void TDados::PacienteAfterPost(db::DataSet& dataSet)
{
    if (db::Transaction* tr = dataSet.transaction())
        tr->commitWork();

    // After an insert the key holds what the server assigned (the insert returns it),
    // so another workstation's row inserted meanwhile cannot be taken for ours.
    const QString chave = ChaveDe(dataSet);
    const QVariant valor = valorDaChave(dataSet, chave);
    const int linha = dataSet.recNo();

    dataSet.reopen();

    if (valor.isValid() && !valor.isNull()) {
        if (dataSet.locate(chave, valor))
            return;
        if (PosicionaNaChave(dataSet, valor))
            return;
    }
    if (linha > 0 && !dataSet.isEmpty())
        dataSet.setRecNo(qMin(linha, dataSet.recordCount()));
}

bool TDados::PosicionaNaChave(db::DataSet& dataSet, const QVariant& chave)
{
    const auto it = linhasChave_.constFind(&dataSet);
    if (it == linhasChave_.constEnd())
        return false;
    dataSet.close();
    // The same text again would throw the prepared select away: the rules position
    // datasets by key for every item they price.
    if (dataSet.sql().lines().value(it->linha) != it->condicao)
        dataSet.sql().setLine(it->linha, it->condicao);
    const QString nome = it->condicao.mid(it->condicao.lastIndexOf(QLatin1Char(':')) + 1).trimmed();
    dataSet.param(nome).setValue(chave);
    dataSet.open();
    return true;
}
