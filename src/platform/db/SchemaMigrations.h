// Changes that schema files cannot say by themselves (a key moved to another column, a
// type of another kind) come as migration files, migrations/NNN-what.sql beside a
// database's files. Each runs once, in name order, after the files are applied, and is
// recorded in MIGRACOES_ESQUEMA. A database made now from the files already has the
// final form: its migrations are recorded without running.
#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Database;

class SchemaMigrations {
public:
    explicit SchemaMigrations(Database& db) : db_(db) {}

    // Whether the database holds no table yet (before the files are applied).
    bool databaseIsEmpty();

    // Runs (or, for an empty database, only records) the files of `folder` not yet recorded.
    // Lines go to `log` ("MIGRATE 001-x.sql", "RECORD 001-x.sql").
    void apply(const QString& folder, bool recordOnly, QStringList& log);

    static QStringList files(const QString& folder);

private:
    Database& db_;
};

}  // namespace db
