// A unit of work on one transaction: what its statements and dataset posts write between
// its start and its commit is kept or undone together.
//
// While a unit is open, the commits that dataset posts and rules issue after each post
// are held; commit() makes the work durable at once (Transaction::commitWork, with its
// handling of a commit the server refuses). A unit left without commit (an
// exception, an early return) rolls its work back, and every dataset that wrote inside
// it is reopened so that no buffer shows a row the database no longer holds.
//
// A unit opened inside another one is a savepoint of the outer unit: its rollback undoes
// its own step alone, its commit hands its work to the outer unit, which decides.
//
// A save that fails once its row was written (Transaction::undoRefusedSave) refuses the
// innermost unit open: its rollback undoes that save with the rest of its step, and a
// commit asked of it undoes the step all the same and throws the save's refusal again.
#pragma once

#include <QString>

namespace db {

class Transaction;

class UnitOfWork {
public:
    explicit UnitOfWork(Transaction& tr);
    ~UnitOfWork();   // not committed: rolled back
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    void commit();
    void rollback();

    bool nested() const { return !savepoint_.isEmpty(); }
    bool ended() const { return ended_; }
    Transaction& transaction() const { return tr_; }

private:
    void end();
    void refreshWritten();
    void settleStep(const QString& sql);   // a savepoint statement of a nested unit

    Transaction& tr_;
    QString savepoint_;   // nested: the savepoint it started at
    int level_ = 0;       // its depth among the units open on the transaction
    bool ended_ = false;
};

}  // namespace db
