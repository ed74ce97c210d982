// A row lock taken in a transaction that does not wait for other transactions' locks (the
// workstation's shared one): when another workstation holds the row, the lock waits for it
// to be released, for as long as the lock wait lasts, and is then taken again, so that the
// save that needed it goes on with the row as the other one left it and answers as its
// rules say. Only a wait that runs out gives the lock conflict.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <functional>

namespace db {

class Database;
class Transaction;

// How long a save waits for a row another transaction holds: ten seconds unless set.
std::chrono::milliseconds lockWait();
void setLockWait(std::chrono::milliseconds wait);

// Runs `lock`, which takes the locks of `sql` (a SELECT ... WITH LOCK) with `params` in the
// caller's transaction; when it meets another transaction's lock, waits for that
// transaction's end with the same statement in a waiting transaction of its own, released
// at once, and runs `lock` again, until the lock wait has passed.
void waitForLock(Database& db, const QString& sql, const QVariantMap& params, const std::function<void()>& lock);

// As above, with `lock` taking the locks in `tr`. An attempt that started `tr` and met the
// other's lock holds nothing yet: `tr` goes while the row is waited for, so that the save's
// transaction starts once it holds the row, not as old as its wait. `lock` leaves no cursor
// of `tr` open when it throws.
void waitForLock(Database& db, Transaction& tr, const QString& sql, const QVariantMap& params,
                 const std::function<void()>& lock);

// The first value of `sql` (a SELECT ... WITH LOCK) run in `tr`, waiting as above. When the
// wait runs out, `tr` lets go what it locked before (outside a unit of work) and the lock
// conflict goes on to the caller.
QVariant lockRows(Database& db, Transaction* tr, const QString& sql, const QVariantMap& params);

// Runs `checks`, the rules a save checks under the locks it has just taken in `tr` (the
// connection's shared transaction when null). When they refuse the save (any exception),
// the locks go with the refusal: held until this desk's next save, they would stop every
// other desk writing those rows and keep the transaction, and the server's oldest snapshot,
// open meanwhile. Inside a unit of work its roll-back does it; a transaction with a cursor
// still open keeps them for that cursor's reader. The exception then goes on.
void refuseReleasingLocks(Database& db, Transaction* tr, const std::function<void()>& checks);

}  // namespace db
