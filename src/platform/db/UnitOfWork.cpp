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
    ++tr_.unitDepth_;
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
        end();
        // A refused save undid the whole transaction, this step's savepoint with it: the
        // outer unit's commit gives the refusal.
        if (!tr_.refused())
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
        if (!tr_.refusedBy_)
            tr_.refusedBy_ = std::current_exception();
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
        if (tr_.refused())
            return;   // the whole transaction is undone already (a refused save)
        settleStep(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
        settleStep(QStringLiteral("RELEASE SAVEPOINT ") + savepoint_);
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
