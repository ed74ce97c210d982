#include "platform/db/LockWait.h"

#include <QRegularExpression>
#include <atomic>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace db {
namespace {
namespace WS_UNIDADE {

std::atomic<std::chrono::milliseconds::rep>& espera()
{
    static std::atomic<std::chrono::milliseconds::rep> ms{10000};
    return ms;
}

// Waits, up to `limite`, for the transaction that holds the rows of `sql` to end: the rows
// are read, without their lock, in a transaction that waits for another's uncommitted
// version of them (read committed without record versions). Read-only, it holds back none
// of the server's garbage however long it waits, which a waiting lock's read-write
// transaction would, for every save queued behind a busy row.
void esperaOutra(Database& db, const QString& sql, const QVariantMap& params, std::chrono::milliseconds limite)
{
    static const QRegularExpression trava(QStringLiteral("\\s+WITH\\s+LOCK\\b"), QRegularExpression::CaseInsensitiveOption);
    Transaction espera(db);
    Transaction::Params p;
    p.readOnly = true;
    p.recordVersion = false;
    p.wait = true;
    p.lockTimeoutSeconds = int(std::max<std::chrono::milliseconds::rep>(1, (limite.count() + 999) / 1000));
    espera.setParams(p);
    try {
        scalar(db, QString(sql).remove(trava), params, &espera);
    } catch (const EngineError& e) {
        // The holder committed while this one waited (an update conflict), or still holds
        // the row when the wait ran out: the caller's own attempt tells which.
        if (!isConcurrencyConflict(e)) {
            detail::rollbackKeepingTheError(espera);
            throw;
        }
    }
    detail::rollbackKeepingTheError(espera);
}

}  // namespace WS_UNIDADE
}  // namespace

std::chrono::milliseconds lockWait()
{
    return std::chrono::milliseconds(WS_UNIDADE::espera().load());
}

void setLockWait(std::chrono::milliseconds wait)
{
    WS_UNIDADE::espera().store(wait.count());
}

void waitForLock(Database& db, const QString& sql, const QVariantMap& params, const std::function<void()>& lock)
{
    const auto fim = std::chrono::steady_clock::now() + lockWait();
    for (;;) {
        try {
            lock();
            return;
        } catch (const EngineError& e) {
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now());
            if (!isConcurrencyConflict(e) || resta.count() <= 0)
                throw;
            WS_UNIDADE::esperaOutra(db, sql, params, resta);
        }
    }
}

void waitForLock(Database& db, Transaction& tr, const QString& sql, const QVariantMap& params,
                 const std::function<void()>& lock)
{
    waitForLock(db, sql, params, [&] {
        const bool comecou = !tr.active();
        try {
            lock();
        } catch (const EngineError& e) {
            if (comecou && isConcurrencyConflict(e))
                tr.releaseRefusedWork();
            throw;
        }
    });
}

QVariant lockRows(Database& db, Transaction* tr, const QString& sql, const QVariantMap& params)
{
    Transaction& t = tr ? *tr : db.defaultTransaction();
    QVariant primeiro;
    try {
        waitForLock(db, t, sql, params, [&] { primeiro = scalar(db, sql, params, &t); });
    } catch (const EngineError& e) {
        // The wait ran out: the save that needed the rows is refused, and what its
        // transaction locked before goes with it (a unit of work's roll-back does it).
        if (isConcurrencyConflict(e))
            (tr ? *tr : db.defaultTransaction()).releaseRefusedWork();
        throw;
    }
    return primeiro;
}

void refuseReleasingLocks(Database& db, Transaction* tr, const std::function<void()>& checks)
{
    try {
        checks();
    } catch (...) {
        (tr ? *tr : db.defaultTransaction()).releaseRefusedWork();
        throw;
    }
}

}  // namespace db
