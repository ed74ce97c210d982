// A transaction over one database, or over several (two-phase commit), started on
// first use. Parameters default to read committed, record version, no wait.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace Firebird {
class ITransaction;
}

namespace db {

class Database;
class EngineError;

class Transaction : public QObject {
    Q_OBJECT
public:
    enum class Isolation { ReadCommitted, Snapshot, SnapshotTableStability };

    struct Params {
        Isolation isolation = Isolation::ReadCommitted;
        bool recordVersion = true;
        bool wait = false;
        int lockTimeoutSeconds = 0;   // with wait only; 0 waits for ever
        bool readOnly = false;
    };

    explicit Transaction(Database& db, QObject* parent = nullptr);
    // One transaction over several databases, committed in two phases.
    explicit Transaction(std::vector<Database*> databases, QObject* parent = nullptr);
    ~Transaction() override;   // an active transaction is committed

    void setParams(const Params& params);   // takes effect at the next start
    const Params& params() const { return params_; }

    const std::vector<Database*>& databases() const { return databases_; }
    Database& database() const { return *databases_.front(); }

    void start();   // no-op when active
    bool active() const { return handle_ != nullptr; }

    // Hard commit and rollback close every dataset open on this transaction (their rows
    // may no longer be what the database holds).
    void commit();
    void rollback();

    // The commit of a save: what the transaction wrote is on the server when it returns,
    // and the datasets on it stay open on their rows (their selects read through the
    // database's reading transaction, Database.h, and hold no cursor here). The engine's
    // transaction ends, so it keeps no snapshot of the server from its first start (a
    // snapshot transaction, or one with a cursor of its own still open, keeps its context).
    // While a unit of work is open on the transaction (UnitOfWork.h) the commit is held
    // until the unit ends.
    // A commit the server refuses leaves nothing pending: the transaction is rolled back
    // whole and every dataset that wrote on it since its last commit read again (a row
    // being typed is left to its own post), and the error reaches the caller. When even
    // the rollback fails, the attachment is made again before anything else runs on it, so
    // that no refused work is ever committed by a later save.
    void commitWork();
    // Undoes what the transaction wrote since its last commit; the datasets that wrote on it
    // are read again.
    void rollbackWork();
    // The former names of the two above, for callers not yet moved to them.
    void commitRetaining() { commitWork(); }
    void rollbackRetaining() { rollbackWork(); }

    // The handle, starting the transaction first when needed.
    Firebird::ITransaction* handle();
    // The server's number of the running transaction (asked of the server); 0 when none
    // runs. A lock conflict names its holder by this number.
    qint64 engineId();

    // Told when any transaction of this process starts on the server and when it ends
    // there (committed, rolled back or lost with its connection): what a load run needs to
    // tell which of its operations held a row another one met.
    struct Observer {
        std::function<void(Transaction&)> started;
        std::function<void(Transaction&)> ended;
    };
    static Observer& observer();

    // Units of work open on this transaction (0: none); see UnitOfWork.h.
    int unitDepth() const { return unitDepth_; }
    // A dataset wrote a row on this transaction: it is read again when that work is undone
    // (a unit of work rolled back, a refused commit, rollbackWork).
    void noteWrite(QObject* dataSet);
    // A statement that may change rows ran on this transaction since its last commit or
    // rollback. A commit that then meets a lost connection says so in its error.
    void noteChange() { changed_ = true; }
    bool changed() const { return changed_; }

    // A write that failed because the connection went, or because the server's disk
    // refused it, leaves the transaction holding work nobody will see saved: the rows
    // written before it in the same transaction. Such a transaction is never committed:
    // outside a unit of work it is rolled back at once; inside one, by the unit; a commit
    // asked of it meanwhile (a later save's, the exit's, a hard commit) rolls it back whole
    // and throws the write's error. When even that rollback fails, the handle is let go
    // and, with the server still answering, the attachment is made anew.
    void noteFailedWrite(const EngineError& e);
    bool doomed() const { return doomedBy_ != nullptr; }

    // A save its own rules or the database refused (a trigger's exception, a constraint,
    // a row held past the lock wait) leaves nothing pending: the locks its checks took and
    // what it wrote before the refusal go now, not at this desk's next save (meanwhile
    // they would stop other desks and keep the server's oldest snapshot). Inside a unit of
    // work its rollback does it, and inside the rules of a save whose row is not committed
    // yet that save's own end. A cursor still read on the transaction keeps the locks, not
    // what the refused save wrote.
    void releaseRefusedWork();

    // The rules a save runs once its row is written (a dataset's afterPost) belong to that
    // save: while they run and its row is not committed yet, a refusal met by a save of
    // theirs ends nothing (as inside a unit of work); the save they belong to ends the
    // transaction when it fails.
    void enterSaveRules() { rulesFrom_.push_back(commits_); }
    void leaveSaveRules() { rulesFrom_.pop_back(); }
    // How many commits the transaction made on the server: a rule that committed its row
    // before it failed has left that row stored.
    quint64 commitCount() const { return commits_; }

    // A save that failed once its row was written (its after-post rule refused, or a save
    // of that rule did): the transaction is rolled back whole at once, not retaining, so
    // that nothing of the save can be committed by a later one, and the datasets that wrote
    // are read again (a row being typed stays in its edit). Inside the rules of a save whose
    // row the rollback took away too, the transaction stays refused until that save ends:
    // what is asked to commit meanwhile is rolled back and `why` thrown again. Inside a unit
    // of work the innermost unit is refused instead: its rollback undoes the save (a nested
    // unit its own step alone), and a commit asked of it undoes it and throws `why` again.
    // When even the rollback fails, the attachment is made again before anything else runs
    // on it. `putBack` runs once the datasets are read again, while a detail in edit still
    // does not post as its master moves.
    void undoRefusedSave(std::exception_ptr why, const std::function<void()>& putBack = {});
    bool refused() const { return bool(refusedBy_); }
    // Throws the refusal the transaction holds, if any.
    void throwIfRefused() const;

    // While the datasets that wrote are read again because their work was undone (a unit
    // rolled back, a refused save or commit): a detail in edit on the transaction does not
    // post its row as its master is read again, since the row would be written outside
    // the work just undone. A unit's rollback cancels that row; a refused save leaves it in
    // its edit for the user.
    enum class Rereading { No, KeepingEdits, CancellingEdits };
    Rereading rereading() const { return rereading_; }

    // True while the transaction's ending is being announced: nothing may open on it then.
    bool isEnding() const { return ending_; }
    // True while the ending announced is the engine's rollback of unsaved work, which closes
    // only the cursors open on the transaction itself: a dataset that read elsewhere keeps
    // its rows.
    bool endsOwnCursorsOnly() const { return ownCursorsOnly_; }

    // Cursors open on the transaction (Statement tells each one); see commitWork.
    void cursorOpened(const void* statement, const QString& sql);
    void cursorClosed(const void* statement);
    int openCursors() const { return int(openCursors_.size()); }
    // The selects whose cursors are open here: what keeps a save's commit retaining.
    QStringList openCursorTexts() const;

signals:
    // Emitted before a hard commit or rollback ends the transaction.
    void ending();
    // Emitted by a save's commit while cursors are open on the transaction: a dataset that
    // read here only because the transaction held unsaved work reads its remaining rows,
    // so that the commit ends the transaction outright instead of retaining it (a retained
    // transaction keeps the oldest snapshot of its first start).
    void finishingCursors();

private:
    friend class Database;
    friend class UnitOfWork;
    bool ending_ = false;
    bool ownCursorsOnly_ = false;
    Rereading rereading_ = Rereading::No;
    void databaseDestroyed(Database* db);
    void announceEnding();
    void releaseHandle();   // after the connection was lost
    void endedOnTheServer();
    std::vector<unsigned char> parameterBlock() const;
    void markSaveInFlight(EngineError& e) const;
    bool endsOutright() const;
    void undoRefusedCommit();
    void undoQuietly();   // the engine's rollback, the datasets left open
    void rereadWritten(bool cancelEdits, const std::function<void()>& then = {});
    void discardDoomed();
    [[noreturn]] void refuseDoomedCommit();
    [[noreturn]] void refuseRefusedCommit();
    void settleRefusal();
    bool holdsEnclosingWork() const;   // the refusal ends with the outermost unit or save holding it
    void dropAttachments();

    std::vector<Database*> databases_;
    Params params_;
    Firebird::ITransaction* handle_ = nullptr;
    int unitDepth_ = 0;
    bool changed_ = false;
    int savepoints_ = 0;                      // names drawn for nested units
    std::vector<std::pair<const void*, QString>> openCursors_;
    std::vector<QPointer<QObject>> written_;  // datasets that wrote since the last commit
    std::shared_ptr<const EngineError> doomedBy_;   // the failed write; see noteFailedWrite
    std::exception_ptr refusedBy_;                  // see undoRefusedSave
    int refusedAt_ = 0;                             // the unit it refuses (its depth); 0: none
    std::vector<quint64> rulesFrom_;   // per save whose rules run: the commits before them
    quint64 commits_ = 0;
};

}  // namespace db
