// The first administrator of a new installation: the master user (code 1), linked to a
// professional of its own so that the main window accepts it, with an initial password
// stored only as a hash and the password change asked at the first login.
#pragma once

#include <QString>
#include <optional>

namespace db {
class Database;
}

// A random initial password: 16 characters of letters and digits, no look-alikes.
QString GeraSenhaInicial();

// Creates the master user when the database has none. `senhaInicial` empty: one is
// generated. Returns the initial password (for the one time it is shown), or nothing
// when the master user exists already (then nothing is changed).
std::optional<QString> CriaPrimeiroAdministrador(db::Database& banco, const QString& senhaInicial = {});
