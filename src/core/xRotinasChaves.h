// Key generators and the server's clock, shared by every data-entry form.
#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The main database of the connections module (db::DataError when it was not configured)
// and the transaction each database's routines use: the connections module's for the main one.
db::Database& BancoPrincipal();
db::Transaction* TransacaoDe(db::Database& banco);

// The generator's current value plus one, read without moving it (a preview only: the
// key a row gets is drawn when it is posted). On the main database when none is given.
qint64 ProximoCodigo(const QString& gerador, db::Database* banco = nullptr);

// Moves the generator by one on the server and returns the new value: for a caller that
// stores the number itself as a key. Two workstations never get the same number.
qint64 ReservaCodigo(const QString& gerador, db::Database* banco = nullptr);

// The server's date and time (the view AGORA of the main database).
QDateTime DataHoraServidor();
