// Statements run again and again by code that keeps no dataset of its own (the guards and
// totals of every item posted): each text is prepared once per connection and transaction
// and kept while both live, instead of being prepared at every run.
#pragma once

#include <QString>

#include "platform/db/Statement.h"

namespace db {

class Database;
class Transaction;

// The statement of `sql` on `banco` and `tr` (null: the database's default transaction),
// prepared at its first execute and kept. Its parameters keep the values of the last run:
// the caller sets every one before each execute.
Statement& preparedStatement(Database& db, Transaction* tr, const QString& sql);

}  // namespace db
