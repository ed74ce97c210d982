/*
 * Runs the migration files of a folder that have no row in the record table, or only writes their
 * rows when the caller asks for that. Each statement commits on its own, and the file's row goes
 * in after its last one. A failure therefore leaves the earlier statements committed and the file
 * unrecorded, so the next run starts that file again from its first statement. databaseIsEmpty
 * must be asked before the schema files create tables, since its answer decides between running
 * and recording.
 */
#include "platform/db/SchemaMigrations.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/FbStatus.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace db {

namespace {

const QString recordTable = QStringLiteral("MIGRACOES_ESQUEMA");

// DDL and the data steps between them need a commit each: the engine applies a metadata
// change only at commit, so a later statement of the same migration sees it.
void executeCommitted(Database& db, const QString& sql)
{
    Transaction tr(db);
    const QByteArray text = sql.toUtf8();
    fb::Status status;
    db.attachment()->execute(&status, tr.handle(), unsigned(text.size()), text.constData(),
                             unsigned(db.sqlDialect()), nullptr, nullptr, nullptr, nullptr);
    tr.commit();
}

}  // namespace

QStringList SchemaMigrations::files(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    // Names sort as text, so 10-a.sql would come before 2-b.sql; numbers padded to one width keep
    // the intended order.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

bool SchemaMigrations::databaseIsEmpty()
{
    Transaction tr(db_);
    // The record table is left out of the search, so a database holding nothing else still counts
    // as empty. A null system flag is read as 0, a user's table.
    return scalar(db_, QStringLiteral("SELECT FIRST 1 1 FROM RDB$RELATIONS "
                                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$RELATION_NAME <> :R"),
                  {{QStringLiteral("R"), recordTable}}, &tr)
        .isNull();
}

void SchemaMigrations::apply(const QString& folder, bool recordOnly, QStringList& log)
{
    const QStringList pending = files(folder);
    if (pending.isEmpty())
        return;
    bool recorded = false;
    {
        Transaction tr(db_);
        recorded = !scalar(db_, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :R"),
                           {{QStringLiteral("R"), recordTable}}, &tr)
                        .isNull();
    }
    if (!recorded) {
        executeCommitted(db_, QStringLiteral("CREATE TABLE %1 (ARQUIVO VARCHAR(100) NOT NULL PRIMARY KEY, "
                                             "APLICADA TIMESTAMP, EXECUTADA VARCHAR(1))")
                                  .arg(recordTable));
        log << QStringLiteral("CREATE TABLE %1").arg(recordTable);
    }
    for (const QString& path : pending) {
        // The bare file name is the key: moving the folder changes nothing, but a renamed file
        // counts as new and runs again.
        const QString name = QFileInfo(path).fileName();
        {
            Transaction tr(db_);
            if (!scalar(db_, QStringLiteral("SELECT 1 FROM MIGRACOES_ESQUEMA WHERE ARQUIVO = :A"),
                        {{QStringLiteral("A"), name}}, &tr)
                     .isNull())
                continue;
        }
        if (!recordOnly) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                throw DataError(QStringLiteral("Não foi possível ler %1").arg(path));
            for (const QString& sql : SchemaLoader::splitStatements(QString::fromUtf8(f.readAll()))) {
                try {
                    executeCommitted(db_, sql);
                } catch (const EngineError& e) {
                    // The three-argument arg fills all places in one pass, so a "%1" or "%3"
                    // inside the quoted SQL stays as it is.
                    throw DataError(QStringLiteral("A migração %1 falhou em \"%2\": %3")
                                        .arg(name, sql.simplified().left(120), e.text()));
                }
            }
        }
        Transaction tr(db_);
        exec(db_, QStringLiteral("INSERT INTO MIGRACOES_ESQUEMA (ARQUIVO, APLICADA, EXECUTADA) VALUES (:A, :D, :E)"),
             {{QStringLiteral("A"), name},
              {QStringLiteral("D"), QDateTime::currentDateTime()},
              {QStringLiteral("E"), recordOnly ? QStringLiteral("N") : QStringLiteral("S")}},
             &tr);
        tr.commit();
        log << QStringLiteral("%1 %2").arg(recordOnly ? QStringLiteral("RECORD") : QStringLiteral("MIGRATE"), name);
    }
}

}  // namespace db
