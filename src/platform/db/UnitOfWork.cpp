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
        exec(tr_.database(), QStringLiteral("RELEASE SAVEPOINT ") + savepoint_, {}, &tr_);
        return;
    }
    end();
    tr_.commitWork();
}

void UnitOfWork::rollback()
{
    if (ended_)
        return;
    if (nested()) {
        ended_ = true;
        --tr_.unitDepth_;
        exec(tr_.database(), QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_, {}, &tr_);
        exec(tr_.database(), QStringLiteral("RELEASE SAVEPOINT ") + savepoint_, {}, &tr_);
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
