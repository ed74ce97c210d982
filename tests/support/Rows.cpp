/*
 * Builds the SQL for test rows and counts. Values are bound as parameters, while table and column
 * names, which cannot be bound, go into the text after passing identifier(). The `where` of
 * countRows() is inserted as it stands and must come from the test's own code.
 */
#include "support/Rows.h"

#include <QRegularExpression>
#include <stdexcept>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace support {

namespace {

// Throws on anything but a letter followed by letters, digits, _ or $, then upper-cases the name,
// as Firebird does with unquoted ones.
QString identifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument("not a plain identifier: " + name.toStdString());
    return name.toUpper();
}

}  // namespace

QVariant insertRow(db::Database& db, const QString& table, const QVariantMap& columns, const QString& returning,
                   db::Transaction* tr)
{
    QStringList cols, params;
    QVariantMap values;
    int n = 0;
    // Parameters are numbered in the map's key order: ATIVO and CODIGO give "(ATIVO, CODIGO)
    // VALUES (:P1, :P2)".
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        cols << identifier(it.key());
        const QString p = QStringLiteral("P%1").arg(++n);
        params << QLatin1Char(':') + p;
        values.insert(p, it.value());
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(identifier(table), cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    if (!returning.isEmpty())
        sql += QStringLiteral(" RETURNING ") + identifier(returning);
    db::Transaction& t = tr ? *tr : db.defaultTransaction();
    const QVariant result = db::scalar(db, sql, values, &t);
    // Commits whatever else is pending in that transaction too, and keeps it open.
    t.commitRetaining();
    return result;
}

int countRows(db::Database& db, const QString& table, const QString& where, const QVariantMap& params)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(identifier(table));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return db::scalar(db, sql, params).toInt();
}

}  // namespace support
