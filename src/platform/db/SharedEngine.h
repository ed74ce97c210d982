// The embedded engine of this process, set so that every process of the machine may open
// the same database files at once: a running workstation, a second one, the installation's
// tools (ws-acessos, ws-implanta, ws-primeiro-admin) and isql-fb given the same settings
// (FIREBIRD naming the folder below). The engine's default opens a file for one process
// alone, and any other gets "Database already opened with engine instance, incompatible
// with current".
#pragma once

#include <QString>

namespace db {

// The folder of the engine's settings the processes share (the user's cache folder,
// workstation/firebird), written when missing or different.
QString sharedEngineFolder();

// Points the client library at that folder unless FIREBIRD names another already (a
// server's own, an installation's choice). Called once, before the library's first use.
void prepareSharedEngine();

// The Portuguese words for an engine that refused a file another process holds in its
// own way (a program started with the engine's default settings): close it and run again.
// Empty for any other failure.
QString sharedEngineRefusal(long gdscode, const QString& engineText);

}  // namespace db
