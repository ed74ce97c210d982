/*
 * Checks or quotes names that are written into a statement's text.
 */
#include "platform/db/Identifier.h"

#include <QRegularExpression>

#include "platform/db/EngineError.h"

namespace db {

bool isPlainIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return plain.match(name).hasMatch();
}

const QString& plainIdentifier(const QString& name, const QString& message)
{
    if (!isPlainIdentifier(name))
        throw DataError(message.arg(name));
    // This is the caller's own string, so the reference lives no longer than the argument.
    return name;
}

QString quotedIdentifier(const QString& name)
{
    QString n = name;
    // For example, A"B comes out as "A""B".
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

}  // namespace db
