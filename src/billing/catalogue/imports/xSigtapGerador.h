// Keys the SUS table loads draw for registers that other programs number by their highest
// value plus one: the generator is first raised past that highest value, so a single load
// gives the same numbers as before and two workstations loading at once never share one.
#pragma once

#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace sigtap {

// Raises `gerador` to at least the value `maximo` (a select of one integer) returns.
void ElevaGerador(db::Database& banco, db::Transaction& tr, const QString& gerador, const QString& maximo);
// The next value of `gerador`.
qint64 ProximoDoGerador(db::Database& banco, db::Transaction& tr, const QString& gerador);

}  // namespace sigtap
