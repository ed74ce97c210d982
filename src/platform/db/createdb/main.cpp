// ws-createdb <file.fdb> <schema folder>: creates the embedded database when it is missing,
// otherwise applies only what the schema adds; prints one line per change.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/SchemaLoader.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: ws-createdb <arquivo.fdb> <pasta do esquema>\n");
        return 2;
    }
    const QString file = QFileInfo(args[1]).absoluteFilePath();
    const QString folder = args[2];
    try {
        db::Database database(QStringLiteral("createdb"));
        database.setDatabaseName(file);
        const bool fresh = !QFileInfo::exists(file);
        if (fresh) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            database.create();
        } else {
            database.connect();
        }
        db::SchemaLoader loader(database);
        if (QFileInfo(folder).isDir())
            loader.applyFolder(folder);
        database.disconnect();
        if (fresh)
            std::printf("%s: criado\n", qPrintable(file));
        for (const QString& line : loader.log())
            std::printf("%s: %s\n", qPrintable(file), qPrintable(line));
        return 0;
    } catch (const db::EngineError& e) {
        std::fprintf(stderr, "%s: erro %ld: %s\n", qPrintable(file), e.gdscode(), qPrintable(e.text()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), e.what());
    }
    return 1;
}
