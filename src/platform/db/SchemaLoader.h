// Applies a folder of schema files to a database: creates what is missing and adds
// missing columns to tables that exist, so it serves both a new database and the
// additions to an old one.
//
// A file holds statements separated by ";" (SET TERM changes the terminator for
// procedures and triggers). Tables, sequences, domains and exceptions are made first,
// then columns, constraints and indexes, then views, procedures and triggers (in
// passes, so that one may use another whatever the file order).
#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Database;

class SchemaLoader {
public:
    explicit SchemaLoader(Database& db) : db_(db) {}

    // Every *.sql below `folder`, sub-folders included, in name order; then the files of
    // `folder`/migrations not yet recorded (SchemaMigrations.h).
    void applyFolder(const QString& folder);
    void applyFiles(const QStringList& files);
    // Statements of one text (for tests).
    void applyText(const QString& text);

    // What the last apply changed, one line per object ("CREATE TABLE PACIENTE", "ADD PACIENTE.CPF").
    const QStringList& log() const { return log_; }

    // Splits a script into statements, honouring SET TERM, quotes and comments.
    static QStringList splitStatements(const QString& script);

private:
    Database& db_;
    QStringList log_;
};

}  // namespace db
