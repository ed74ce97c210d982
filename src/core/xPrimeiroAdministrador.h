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
// when the master user exists already (then nothing is changed). A chosen password
// shorter than senha::TamanhoMinimo is refused (std::invalid_argument, nothing written).
std::optional<QString> CriaPrimeiroAdministrador(db::Database& banco, const QString& senhaInicial = {});

// Gives a blocked (or forgotten) master user back: active again, a new initial password
// (`senhaInicial`, or generated when empty) and the change asked at the next login. Ten
// wrong passwords block any user, the only administrator too; this is run from the shell
// of the machine that holds the database. Returns the initial password, or nothing when
// the database has no master user (nothing is changed then). Short passwords are refused
// as above.
std::optional<QString> DesbloqueiaAdministrador(db::Database& banco, const QString& senhaInicial = {});

// The refusal text of a chosen password shorter than senha::TamanhoMinimo.
QString MensagemTamanhoMinimoSenha();
