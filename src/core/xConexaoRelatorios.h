// The connection the users' SQL reports run on: the same database as the user WS_RELATORIO
// under the role RELATORIO_SQL, which the schema keeps able to read only (SELECT on the
// tables without secrets and on the VW_ views of those with them; no generator, no
// procedure, no write). The embedded engine takes the user's name without a password and
// still applies the role's grants to it; a server knows the user by the password of
// config.ini [sgbd] senharelatorio.
#pragma once

#include <QString>
#include <memory>

namespace db {
class Database;
class Transaction;
}  // namespace db

inline constexpr char kUsuarioRelatorios[] = "WS_RELATORIO";
inline constexpr char kPapelRelatorios[] = "RELATORIO_SQL";

// A new connection, not yet attached, to the database of `base` for the reports.
std::unique_ptr<db::Database> ConexaoRelatorios(const db::Database& base, const QString& senha);

// Why statements on `banco` may not run as reports, or empty: the session must run as a
// user that is neither the database's owner nor SYSDBA, under the reports' role (a role
// the user was not granted leaves the session without one). Raises db::EngineError when
// the connection cannot be made.
QString RecusaSessaoRelatorios(db::Database& banco, db::Transaction& leitura);
