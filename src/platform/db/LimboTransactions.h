// Transactions left in limbo. A transaction over several databases is committed in two
// phases; a process that dies between the two (killed, its machine down) leaves its part
// in each database prepared and undecided, holding the rows it wrote, so that nobody can
// read or change them until someone decides it (gfix -two_phase, by hand).
#pragma once

#include <QtGlobal>
#include <vector>

namespace db {

class Database;

// Rolls back every transaction in limbo of the database that no live attachment owns (one
// of a process still running, between its two phases, is left to finish) and returns the
// numbers of those rolled back.
std::vector<qint64> rollBackTransactionsInLimbo(Database& db);

}  // namespace db
