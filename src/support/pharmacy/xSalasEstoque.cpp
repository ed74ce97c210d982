/*
 * Loads the stock-room rows into plain values that need no open query, then answers lookups by
 * number and turns a room's decimals setting into a display format.
 */
#include "support/pharmacy/xSalasEstoque.h"

#include "platform/db/DataSet.h"

QList<SalaEstoque> LeSalasEstoque(db::Database& banco, db::Transaction* transacao)
{
    db::DataSet q(&banco, transacao);
    q.sql().setText(QStringLiteral("SELECT ESTOQUE, A_NOME, ATIVO, CASADECIMAL, RASTROMANUAL FROM ESTOQUE ORDER BY ESTOQUE"));
    q.open();
    QList<SalaEstoque> salas;
    for (; !q.eof(); q.next()) {
        SalaEstoque s;
        s.estoque = q.field(QStringLiteral("ESTOQUE")).asInteger();
        s.nome = q.field(QStringLiteral("A_NOME")).asString().trimmed();
        s.casaDecimal = q.field(QStringLiteral("CASADECIMAL")).asString().trimmed();
        s.rastroManual = q.field(QStringLiteral("RASTROMANUAL")).asString() == QLatin1String("S");
        const QString ativo = q.field(QStringLiteral("ATIVO")).asString();
        // A room with no ATIVO value counts as active; any other value than "S" makes it inactive.
        s.ativa = ativo.isEmpty() || ativo == QLatin1String("S");
        salas << s;
    }
    q.close();
    return salas;
}

// The pointer leads into `salas` itself, so it is valid only while that list lives unchanged.
const SalaEstoque* SalaDeNumero(const QList<SalaEstoque>& salas, int estoque)
{
    for (const SalaEstoque& s : salas) {
        if (s.estoque == estoque)
            return &s;
    }
    return nullptr;
}

QString FormatoSaldo(const QString& casaDecimal)
{
    bool ok = false;
    const int casas = casaDecimal.trimmed().toInt(&ok);
    // Text that is no number fails through `ok`, and "0" or "6" fall outside the range.
    if (!ok || casas < 1 || casas > 5)
        return {};
    return QStringLiteral("0.") + QString(casas, QLatin1Char('#'));
}
