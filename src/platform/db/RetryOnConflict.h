// Work that another workstation's change of the same rows may stop: the change waits for
// the other transaction's locks and, when it still meets that transaction's change, runs
// again in a fresh transaction, which reads what the other one stored.
#pragma once

#include <chrono>
#include <utility>

#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"

namespace db {

// A lock conflict, a deadlock or an update conflict: another transaction changed or holds
// the row, and running the work again in a new transaction may succeed.
inline bool isConcurrencyConflict(const EngineError& e)
{
    return e.hasCode(gds::lock_conflict) || e.hasCode(gds::deadlock) || e.hasCode(gds::update_conflict);
}

namespace detail {

// The work's failure is what the caller is told: a rollback that fails too (the
// connection went during the commit) must not put its own error in its place, or a save
// that may have been stored would be reported as refused.
inline void rollbackKeepingTheError(Transaction& transaction)
{
    try {
        if (transaction.active())
            transaction.rollback();
    } catch (const EngineError&) {
    }
}

// Runs work(transaction) in a new transaction that waits up to ten seconds for a lock; on a
// concurrency conflict the transaction is rolled back and, while again(attempt) says so,
// the work runs again in a new one. Any other failure, and the last conflict, roll back
// and pass on.
template <class Work, class Again>
auto retryWhile(Database& database, Work& work, const Again& again)
{
    for (int attempt = 1;; ++attempt) {
        Transaction transaction(database);
        Transaction::Params params;
        params.wait = true;
        params.lockTimeoutSeconds = 10;
        transaction.setParams(params);
        try {
            return work(transaction);
        } catch (const EngineError& e) {
            rollbackKeepingTheError(transaction);
            if (!isConcurrencyConflict(e) || !again(attempt))
                throw;
        } catch (...) {
            rollbackKeepingTheError(transaction);
            throw;
        }
    }
}

}  // namespace detail

// Runs work(transaction) in a new transaction of `database` that waits up to ten seconds
// for a lock; on a concurrency conflict the transaction is rolled back and the work runs
// again in a new one, at most `attempts` times in all. Any other failure, and the last
// conflict, roll back and pass on. What the work leaves active at its return ends as a
// transaction's end does (committed).
template <class Work>
auto retryOnConflict(Database& database, int attempts, Work&& work)
{
    return detail::retryWhile(database, work, [attempts](int attempt) { return attempt < attempts; });
}

// The same for work that many workstations run on one row at once (a counter): each
// holder's commit makes the waiting ones meet its change, so the work runs again for as
// long as `limit` allows since the first attempt, however many times that takes.
template <class Work>
auto retryOnConflictFor(Database& database, std::chrono::steady_clock::duration limit, Work&& work)
{
    const auto fim = std::chrono::steady_clock::now() + limit;
    return detail::retryWhile(database, work, [fim](int) { return std::chrono::steady_clock::now() < fim; });
}

}  // namespace db
