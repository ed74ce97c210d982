// A database as the installation's tools take it on their command line: a file of this
// machine ("~/.local/share/workstation/main.fdb", made absolute) or a database on a
// Firebird server ("servidor:/caminho", "servidor/3051:/caminho", the path as the server
// sees it), whose user and password come from Firebird's own variables ISC_USER and
// ISC_PASSWORD, never from the command line.
#pragma once

#include <QString>

namespace db {

class Database;

struct CommandLineDatabase {
    QString name;        // what the engine attaches
    bool remote = false;
};

CommandLineDatabase commandLineDatabase(const QString& argument);

// The database of this file name in the same folder (on the same server when remote):
// the stock database beside the main one.
CommandLineDatabase besideDatabase(const CommandLineDatabase& database, const QString& fileName);

// Names the database and the credentials of ISC_USER (and, on a server, ISC_PASSWORD).
void prepareCommandLineDatabase(Database& database, const CommandLineDatabase& where);

// "O banco ... não existe." for a file of this machine that is missing; empty when the
// file is there or the database is a server's (the server tells when it attaches).
QString missingDatabaseMessage(const CommandLineDatabase& where);

// An engine failure as the tools print it, "erro <code>: <text>", with the words of
// sharedEngineRefusal (SharedEngine.h) when another process holds the file its own way.
QString commandLineErrorText(long gdscode, const QString& engineText);

}  // namespace db
