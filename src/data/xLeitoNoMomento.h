// The bed an inpatient stay had at a moment: the ward and bed of the newest move of the
// stay whose start is not after the moment and whose bed is not 0. Prints of a sheet or
// a report show where the patient lay when it was written, not where he lies now.
#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

// Ward name + "," + bed name; empty when the stay had no bed then.
QString LeitoNoMomento(db::Database& banco, db::Transaction* transacao, int codigoint, const QDateTime& momento);
