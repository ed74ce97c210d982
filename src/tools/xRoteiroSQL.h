// The rules a user's report script and its column definitions follow wherever the report
// runs, charts or prints.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace roteirosql {

// The refusal of a script that is not a plain query or reads a secret.
extern const char* const RoteiroRecusado;

// The format a definition's MASCARA gives: "INTEIRO", "MOEDA", "DATA", "HORA",
// "DATAHORA" and "NUMERO" (in any case) their formats, any other text itself.
QString Formata(const QString& mascara);

// Why the script may not run (RoteiroRecusado), or empty: it must begin as a query
// (SELECT or WITH), be prepared by the engine as a select, and none of its result columns
// may come straight from a stored password or token. Prepared on `leitura`, not run.
QString Recusa(db::Database& banco, db::Transaction& leitura, const QString& roteiro);

// The first character of a pick ("2 - Segundo Grupo" gives "2", "Não" gives "N").
QString PrimeiroCaractere(const QString& escolha);

}  // namespace roteirosql
