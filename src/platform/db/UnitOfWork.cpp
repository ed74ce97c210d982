#include "platform/db/UnitOfWork.h"

#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace db {

UnitOfWork::UnitOfWork(Transaction& tr) : tr_(tr)
{
    if (tr_.unitDepth_ > 0) {
        savepoint_ = QStringLiteral("UW_%1").arg(++tr_.savepoints_);
        exec(tr_.database(), QStringLiteral("SAVEPOINT ") + savepoint_, {}, &tr_);
    } else {
        // What was written before the unit is not the unit's to undo.
        tr_.commitWork();
        tr_.start();
        tr_.written_.clear();
    }
    level_ = ++tr_.unitDepth_;
}

UnitOfWork::~UnitOfWork()
{
    if (ended_)
        return;
    try {
        rollback();
    } catch (const std::exception&) {
        // Already unwinding or closing: the engine's refusal has nothing left to undo.
    } catch (const Abort&) {
    }
}

void UnitOfWork::end()
{
    ended_ = true;
    if (--tr_.unitDepth_ == 0)
        tr_.written_.clear();
}

void UnitOfWork::commit()
{
    if (ended_)
        return;
    if (nested()) {
        if (tr_.refusedBy_ && tr_.refusedAt_ >= level_) {
            // A save refused inside this step: the step is undone, not handed on.
            const std::exception_ptr why = tr_.refusedBy_;
            rollback();
            std::rethrow_exception(why);
        }
        end();
        settleStep(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        return;
    }
    // The datasets that wrote stay known until the commit is made: a commit the server
    // refuses reads them again, as it undoes the unit's work.
    ended_ = true;
    --tr_.unitDepth_;
    tr_.commitWork();
    tr_.written_.clear();
}

void UnitOfWork::settleStep(const QString& sql)
{
    try {
        exec(tr_.database(), sql, {}, &tr_);
    } catch (...) {
        // The step's work is neither kept apart nor undone: nothing of the outer unit may
        // be committed now.
        if (!tr_.refusedBy_) {
            tr_.refusedBy_ = std::current_exception();
            tr_.refusedAt_ = tr_.unitDepth_;
        }
        throw;
    }
}

void UnitOfWork::rollback()
{
    if (ended_)
        return;
    if (nested()) {
        ended_ = true;
        --tr_.unitDepth_;
        settleStep(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
        settleStep(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
        if (tr_.refusedBy_ && tr_.refusedAt_ >= level_)
            tr_.refusedBy_ = nullptr;   // what it refused is undone
        refreshWritten();
        return;
    }
    ended_ = true;
    --tr_.unitDepth_;
    try {
        tr_.undoQuietly();
    } catch (const EngineError& e) {
        if (e.connectionLost())
            tr_.releaseHandle();
        throw;
    }
    refreshWritten();
    tr_.written_.clear();
}

void UnitOfWork::refreshWritten()
{
    tr_.rereadWritten(true);
}

}  // namespace db
