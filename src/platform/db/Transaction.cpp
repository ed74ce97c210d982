#include "platform/db/Transaction.h"

#include <algorithm>

#include <QScopeGuard>

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/FaultSeam.h"
#include "platform/db/FbStatus.h"
#include "platform/db/StatementTrace.h"

namespace db {

using namespace Firebird;

Transaction::Transaction(Database& db, QObject* parent) : Transaction(std::vector<Database*>{&db}, parent) {}

Transaction::Transaction(std::vector<Database*> databases, QObject* parent)
    : QObject(parent), databases_(std::move(databases))
{
    if (databases_.empty())
        throw DataError(QStringLiteral("Transação sem banco de dados"));
    for (Database* db : databases_)
        db->transactions_.push_back(this);
}

Transaction::~Transaction()
{
    try {
        if (active())
            commit();
    } catch (...) {
        releaseHandle();
    }
    for (Database* db : databases_)
        std::erase(db->transactions_, this);
}

void Transaction::databaseDestroyed(Database* db)
{
    std::erase(databases_, db);
}

void Transaction::announceEnding()
{
    ending_ = true;
    const auto anunciado = qScopeGuard([this] { ending_ = false; });
    emit ending();
}

Transaction::Observer& Transaction::observer()
{
    static Observer o;
    return o;
}

void Transaction::endedOnTheServer()
{
    if (observer().ended)
        observer().ended(*this);
}

qint64 Transaction::engineId()
{
    if (!handle_)
        return 0;
    const unsigned char items[] = {isc_info_tra_id, isc_info_end};
    unsigned char answer[32] = {};
    fb::Status status;
    handle_->getInfo(&status, sizeof items, items, sizeof answer, answer);
    if (answer[0] != isc_info_tra_id)
        return 0;
    const int length = answer[1] | (answer[2] << 8);
    qint64 id = 0;
    for (int i = length - 1; i >= 0 && 3 + i < int(sizeof answer); --i)
        id = (id << 8) | answer[3 + i];
    return id;
}

void Transaction::releaseHandle()
{
    if (handle_) {
        endedOnTheServer();
        std::exchange(handle_, nullptr)->release();
    }
    changed_ = false;
    written_.clear();
    doomedBy_.reset();
    settleRefusal();
}

void Transaction::noteFailedWrite(const EngineError& e)
{
    if (!handle_)
        return;
    auto cause = std::make_shared<EngineError>(e);
    cause->setSaveInFlight(false);   // nothing of it is committed by anyone
    doomedBy_ = std::move(cause);
    if (unitDepth_ == 0)
        discardDoomed();
}

void Transaction::discardDoomed()
{
    const bool lost = doomedBy_ && doomedBy_->connectionLost();
    try {
        undoQuietly();
    } catch (const EngineError& failed) {
        // The server may keep the transaction alive on an attachment this side can no
        // longer end it on: the handle goes, and with the server still answering the
        // attachment goes too, so that nothing runs on it before it is made anew.
        releaseHandle();
        if (!failed.connectionLost() && !lost)
            dropAttachments();
        return;
    }
    // With the connection gone the datasets are closed by the reattach; otherwise those
    // that wrote show what the server holds again.
    if (!lost)
        rereadWritten(false);
    written_.clear();
}

void Transaction::dropAttachments()
{
    for (Database* db : std::vector<Database*>(databases_))
        db->dropAfterFailure();
}

void Transaction::releaseRefusedWork()
{
    if (!handle_ || holdsEnclosingWork())
        return;
    if (!openCursors_.empty() && params_.isolation == Isolation::ReadCommitted) {
        try {
            emit finishingCursors();
        } catch (const std::exception&) {
            // The refusal is what the user hears; a cursor that could not be read ends below.
        }
    }
    // A cursor still read on the transaction keeps the locks for its reader, but never
    // work written for the refused save: that would be committed by the next one.
    if (!openCursors_.empty() && !changed_)
        return;
    try {
        rollbackWork();
    } catch (const EngineError&) {
        // The refusal is what the user hears; the locks end with the transaction anyway.
    }
}

bool Transaction::holdsEnclosingWork() const
{
    // A unit's work, or the row of a save whose rules run around this one, not committed
    // yet: undoing the transaction takes it away, so that work may not report itself done.
    return unitDepth_ > 0 || (!rulesFrom_.empty() && rulesFrom_.back() == commits_);
}

void Transaction::settleRefusal()
{
    if (unitDepth_ == 0 && rulesFrom_.empty())
        refusedBy_ = nullptr;
}

void Transaction::throwIfRefused() const
{
    if (refusedBy_)
        std::rethrow_exception(refusedBy_);
}

void Transaction::undoRefusedSave(std::exception_ptr why, const std::function<void()>& putBack)
{
    if (unitDepth_ > 0) {
        // The innermost unit undoes it, at its rollback or at a commit asked of it: a
        // nested unit its own step alone, so that the outer unit may go on without it.
        if (!refusedBy_ || refusedAt_ > unitDepth_) {
            refusedBy_ = std::move(why);
            refusedAt_ = unitDepth_;
        }
        const Rereading antes = std::exchange(rereading_, Rereading::KeepingEdits);
        const auto relido = qScopeGuard([this, antes] { rereading_ = antes; });
        if (putBack)
            putBack();
        return;
    }
    if (holdsEnclosingWork() && !refusedBy_) {
        refusedBy_ = std::move(why);
        refusedAt_ = 0;
    }
    try {
        undoQuietly();
    } catch (const EngineError& failed) {
        releaseHandle();
        if (!failed.connectionLost())
            dropAttachments();
    }
    rereadWritten(false, putBack);
    written_.clear();
}

void Transaction::refuseRefusedCommit()
{
    const std::exception_ptr why = refusedBy_;
    undoRefusedCommit();
    std::rethrow_exception(why);
}

void Transaction::refuseDoomedCommit()
{
    const EngineError cause = *doomedBy_;
    discardDoomed();
    throw cause;
}

void Transaction::rereadWritten(bool cancelEdits, const std::function<void()>& then)
{
    // A copy: reading again may run rules that write again.
    const std::vector<QPointer<QObject>> escritos = written_;
    const Rereading antes = std::exchange(rereading_, cancelEdits ? Rereading::CancellingEdits : Rereading::KeepingEdits);
    const auto relido = qScopeGuard([this, antes] { rereading_ = antes; });
    for (const QPointer<QObject>& w : escritos) {
        auto* ds = qobject_cast<DataSet*>(w.data());
        if (!ds || !ds->active())
            continue;
        if (ds->state() == State::Insert || ds->state() == State::Edit) {
            // Outside a unit, a row being typed is the user's: it stays for its own post.
            if (!cancelEdits)
                continue;
            ds->cancel();
        }
        try {
            ds->refresh();
        } catch (const std::exception&) {
            try {
                ds->close();
            } catch (const std::exception&) {
            }
        }
    }
    if (then)
        then();
}

void Transaction::noteWrite(QObject* dataSet)
{
    if (!dataSet)
        return;
    for (const QPointer<QObject>& w : written_)
        if (w == dataSet)
            return;
    written_.emplace_back(dataSet);
}

void Transaction::cursorOpened(const void* statement, const QString& sql)
{
    openCursors_.emplace_back(statement, sql);
}

void Transaction::cursorClosed(const void* statement)
{
    const auto it = std::find_if(openCursors_.begin(), openCursors_.end(), [&](const auto& c) { return c.first == statement; });
    if (it != openCursors_.end())
        openCursors_.erase(it);
}

QStringList Transaction::openCursorTexts() const
{
    QStringList r;
    for (const auto& c : openCursors_)
        r << c.second;
    return r;
}

void Transaction::setParams(const Params& params)
{
    params_ = params;
}

std::vector<unsigned char> Transaction::parameterBlock() const
{
    std::vector<unsigned char> tpb{isc_tpb_version3};
    tpb.push_back(params_.readOnly ? isc_tpb_read : isc_tpb_write);
    switch (params_.isolation) {
    case Isolation::ReadCommitted:
        tpb.push_back(isc_tpb_read_committed);
        tpb.push_back(params_.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
        break;
    case Isolation::Snapshot:
        tpb.push_back(isc_tpb_concurrency);
        break;
    case Isolation::SnapshotTableStability:
        tpb.push_back(isc_tpb_consistency);
        break;
    }
    if (params_.wait) {
        tpb.push_back(isc_tpb_wait);
        if (params_.lockTimeoutSeconds > 0) {
            tpb.push_back(isc_tpb_lock_timeout);
            tpb.push_back(4);
            const quint32 t = quint32(params_.lockTimeoutSeconds);
            for (int i = 0; i < 4; ++i)
                tpb.push_back((t >> (8 * i)) & 0xFF);
        }
    } else {
        tpb.push_back(isc_tpb_nowait);
    }
    return tpb;
}

void Transaction::start()
{
    if (handle_)
        return;
    if (databases_.empty())
        throw DataError(QStringLiteral("Transação sem banco de dados"));
    const std::vector<unsigned char> tpb = parameterBlock();
    fb::Status status;
    if (databases_.size() == 1) {
        IAttachment* attachment = databases_.front()->attachment();
        handle_ = attachment->startTransaction(&status, unsigned(tpb.size()), tpb.data());
        if (observer().started)
            observer().started(*this);
        return;
    }
    // Several databases: the coordinator commits them in two phases.
    IDtcStart* builder = fb::master()->getDtc()->startBuilder(&status);
    try {
        for (Database* db : databases_)
            builder->addWithTpb(&status, db->attachment(), unsigned(tpb.size()), tpb.data());
        handle_ = builder->start(&status);   // disposes the builder
    } catch (...) {
        builder->dispose();
        throw;
    }
    if (observer().started)
        observer().started(*this);
}

ITransaction* Transaction::handle()
{
    start();
    return handle_;
}

void Transaction::commit()
{
    // The datasets on the transaction close even when it holds nothing: their selects
    // read elsewhere (Database::readingTransaction) and never started it.
    announceEnding();
    if (refusedBy_)
        refuseRefusedCommit();
    if (!handle_)
        return;
    if (doomedBy_)
        refuseDoomedCommit();
    if (trace::Listener* listener = trace::listener())
        listener->commit(false);
    try {
        fb::Status status;
        handle_->commit(&status);   // releases the handle on success
    } catch (EngineError& e) {
        markSaveInFlight(e);
        // The transaction went with the connection: nothing is left to roll back, and a
        // rollback tried on it would only replace this error with its own.
        if (e.connectionLost())
            releaseHandle();
        throw;
    }
    handle_ = nullptr;
    changed_ = false;
    written_.clear();
    ++commits_;
    endedOnTheServer();
}

bool Transaction::endsOutright() const
{
    // A snapshot transaction's reads must go on seeing its snapshot, and a cursor open on
    // the transaction itself (a select locking its rows, or one run while the transaction
    // held unsaved work) would be closed under its reader.
    return openCursors_.empty() && params_.isolation == Isolation::ReadCommitted;
}

void Transaction::commitWork()
{
    if (unitDepth_ > 0)
        return;
    if (refusedBy_)
        refuseRefusedCommit();
    if (!handle_)
        return;
    if (doomedBy_)
        refuseDoomedCommit();
    if (!openCursors_.empty() && params_.isolation == Isolation::ReadCommitted) {
        try {
            emit finishingCursors();
        } catch (...) {
            // The save is refused before its commit: none of its work may wait for the next.
            undoRefusedCommit();
            throw;
        }
    }
    const bool ends = endsOutright();
    if (trace::Listener* listener = trace::listener())
        listener->commit(!ends);
    try {
        fb::Status status;
        if (ends)
            handle_->commit(&status);   // releases the handle on success
        else
            handle_->commitRetaining(&status);
    } catch (EngineError& e) {
        markSaveInFlight(e);
        // The transaction went with the connection: nothing is left to roll back.
        if (e.connectionLost())
            releaseHandle();
        else
            undoRefusedCommit();
        throw;
    }
    changed_ = false;
    written_.clear();
    ++commits_;
    if (ends) {
        handle_ = nullptr;
        endedOnTheServer();
    }
}

void Transaction::undoQuietly()
{
    settleRefusal();
    if (!handle_)
        return;
    // The engine closes the cursors open on the transaction: their datasets close first,
    // the others (the lists and the session's rows read elsewhere) stay where they stand.
    if (!openCursors_.empty()) {
        ownCursorsOnly_ = true;
        const auto anunciado = qScopeGuard([this] { ownCursorsOnly_ = false; });
        announceEnding();
    }
    faults::beforeRollback();
    fb::Status status;
    handle_->rollback(&status);   // releases the handle on success
    handle_ = nullptr;
    changed_ = false;
    doomedBy_.reset();
    endedOnTheServer();
}

void Transaction::undoRefusedCommit()
{
    try {
        undoQuietly();
    } catch (const EngineError&) {
        // The server keeps the refused work in a transaction this side can no longer end:
        // the attachment goes with it, and the next use attaches anew.
        releaseHandle();
        dropAttachments();
        return;
    }
    rereadWritten(false);
    written_.clear();
}

void Transaction::rollbackWork()
{
    if (!handle_)
        return;
    try {
        undoQuietly();
    } catch (const EngineError& e) {
        if (e.connectionLost())
            releaseHandle();
        throw;
    }
    rereadWritten(false);
    written_.clear();
}

void Transaction::markSaveInFlight(EngineError& e) const
{
    // The commit left with written rows and no answer came back: the server may have
    // stored them before the connection went.
    if (changed_ && e.connectionLost())
        e.setSaveInFlight(true);
}

void Transaction::rollback()
{
    // The datasets on the transaction close even when it holds nothing: their selects
    // read elsewhere (Database::readingTransaction) and never started it.
    announceEnding();
    settleRefusal();
    if (!handle_)
        return;
    try {
        fb::Status status;
        handle_->rollback(&status);
    } catch (const EngineError& e) {
        if (e.connectionLost())
            releaseHandle();
        throw;
    }
    handle_ = nullptr;
    changed_ = false;
    doomedBy_.reset();
    endedOnTheServer();
}

}  // namespace db
