// Key generators and the server's clock, shared by every data-entry form.
#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Database;
}

// The generator's current value plus one, read without moving it (a preview only: the
// key a row gets is drawn when it is posted). On the main database when none is given.
qint64 ProximoCodigo(const QString& gerador, db::Database* banco = nullptr);

// Moves the generator by one on the server and returns the new value: for a caller that
// stores the number itself as a key. Two workstations never get the same number.
qint64 ReservaCodigo(const QString& gerador, db::Database* banco = nullptr);

// The server's date and time (the view AGORA of the main database).
QDateTime DataHoraServidor();
