// ws-createdb <file.fdb> <schema folder>: creates the embedded database when it is missing,
// otherwise applies only what the schema adds; prints one line per change.
// ws-createdb <host[/port]:path> <schema folder>: the same on a Firebird server, with the
// server's user and password from ISC_USER and ISC_PASSWORD (the path is the server's).
// A file made here belongs to the user of ISC_USER when it is set.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "platform/db/CommandLineDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/SchemaLoader.h"

using namespace db;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: ws-createdb <arquivo.fdb | servidor[/porta]:caminho> <pasta do esquema>\n");
        return 2;
    }
    const CommandLineDatabase where = commandLineDatabase(args[1]);
    const bool remote = where.remote;
    const QString file = where.name;
    const QString folder = args[2];
    try {
        db::Database database(QStringLiteral("createdb"));
        // The user of ISC_USER also owns a file made here, so that a server may later
        // serve it to that user.
        prepareCommandLineDatabase(database, where);
        bool fresh = !remote && !QFileInfo::exists(file);
        if (remote) {
            // The server tells whether the file is there: attach, else create it.
            try {
                database.connect();
            } catch (const db::EngineError&) {
                fresh = true;
            }
            if (fresh)
                database.create();
        } else if (fresh) {
            // A new file is filled without waiting for the disk at every statement, which
            // on a busy machine takes minutes, and is then written through for good.
            QDir().mkpath(QFileInfo(file).absolutePath());
            database.setForcedWrites(false);
            database.create();
        } else {
            database.connect();
        }
        db::SchemaLoader loader(database);
        if (QFileInfo(folder).isDir())
            loader.applyFolder(folder);
        database.disconnect();
        if (fresh && !remote)
            database.turnOnForcedWrites();
        if (fresh)
            std::printf("%s: criado\n", qPrintable(file));
        for (const QString& line : loader.log())
            std::printf("%s: %s\n", qPrintable(file), qPrintable(line));
        return 0;
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(commandLineErrorText(e.gdscode(), e.text())));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), e.what());
    }
    return 1;
}
