// The rules a user's report script and its column definitions follow wherever the report
// runs, charts or prints.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
class EngineError;
class Transaction;
}  // namespace db

namespace roteirosql {

// The refusal of a script that is not a plain query or reads a secret.
extern const char* const RoteiroRecusado;

// The format a definition's MASCARA gives: "INTEIRO", "MOEDA", "DATA", "HORA",
// "DATAHORA" and "NUMERO" (in any case) their formats, any other text itself.
QString Formata(const QString& mascara);

// Why the script may not run, or empty: it must begin as a query (SELECT or WITH), the
// connection must run under the reports' role (RecusaSessaoRelatorios, its message), and
// the engine must prepare it as a select that the role may read (RoteiroRecusado: a
// table that keeps secrets is read through its VW_ view). Prepared on `leitura`, not run.
QString Recusa(db::Database& banco, db::Transaction& leitura, const QString& roteiro);
// The engine refused a run because the role may not read or use what it names (a
// generator's value is refused when the query runs).
bool RecusadoPeloPapel(const db::EngineError& erro);

// The first character of a pick ("2 - Segundo Grupo" gives "2", "Não" gives "N").
QString PrimeiroCaractere(const QString& escolha);

}  // namespace roteirosql
