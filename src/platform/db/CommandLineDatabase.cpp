/*
 * Turns a command-line tool's database argument into a name the engine can attach, and words its
 * failures. commandLineDatabase() decides once whether the name is a server's or a local file's,
 * and the functions that take the resulting struct go by its remote flag.
 */
#include "platform/db/CommandLineDatabase.h"

#include <QDir>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/SharedEngine.h"

namespace db {

CommandLineDatabase commandLineDatabase(const QString& argument)
{
    // "host:/path" or "host/port:/path" names a database on a server; anything else,
    // a file of this machine.
    const qsizetype colon = argument.indexOf(QLatin1Char(':'));
    // Requiring colon > 1 rules out a missing colon (-1) and a one-letter prefix: "C:/x.fdb" has
    // it at 1 and stays a local file.
    const bool remote = colon > 1 && !argument.startsWith(QLatin1Char('/')) && !argument.startsWith(QLatin1Char('.'));
    return {remote ? argument : QFileInfo(argument).absoluteFilePath(), remote};
}

CommandLineDatabase besideDatabase(const CommandLineDatabase& database, const QString& fileName)
{
    if (!database.remote)
        return {QFileInfo(database.name).dir().filePath(fileName), false};
    // "srv:/dados/main.fdb" with "e.fdb" gives "srv:/dados/e.fdb". Without a slash, lastIndexOf()
    // returns -1 and left(0) is empty, so "srv:main" gives "srv:e.fdb".
    const qsizetype colon = database.name.indexOf(QLatin1Char(':'));
    const QString path = database.name.mid(colon + 1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return {database.name.left(colon + 1) + path.left(slash + 1) + fileName, true};
}

void prepareCommandLineDatabase(Database& database, const CommandLineDatabase& where)
{
    database.setDatabaseName(where.name);
    // The embedded engine takes the user's name without a password.
    if (qEnvironmentVariableIsSet("ISC_USER"))
        database.setUser(qEnvironmentVariable("ISC_USER"));
    if (where.remote)
        database.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
}

QString missingDatabaseMessage(const CommandLineDatabase& where)
{
    if (where.remote || QFileInfo::exists(where.name))
        return {};
    return QStringLiteral("O banco %1 não existe.").arg(where.name);
}

QString commandLineErrorText(long gdscode, const QString& engineText)
{
    QString text = QStringLiteral("erro %1: %2").arg(gdscode).arg(engineText);
    const QString shared = sharedEngineRefusal(gdscode, engineText);
    if (!shared.isEmpty())
        text += QLatin1Char('\n') + shared;
    return text;
}

}  // namespace db
