#include "platform/db/Transaction.h"

#include <algorithm>

#include <QScopeGuard>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/FbStatus.h"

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
    } catch (const EngineError&) {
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

void Transaction::releaseHandle()
{
    if (handle_)
        std::exchange(handle_, nullptr)->release();
    changed_ = false;
}

void Transaction::noteWrite(QObject* dataSet)
{
    if (unitDepth_ == 0 || !dataSet)
        return;
    for (const QPointer<QObject>& w : written_)
        if (w == dataSet)
            return;
    written_.emplace_back(dataSet);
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
}

ITransaction* Transaction::handle()
{
    start();
    return handle_;
}

void Transaction::commit()
{
    if (!handle_)
        return;
    announceEnding();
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
}

void Transaction::commitRetaining()
{
    if (!handle_ || unitDepth_ > 0)
        return;
    // A snapshot transaction's reads must go on seeing its snapshot; a read-committed one
    // with no cursor open needs nothing of its context.
    const bool ends = openCursors_ == 0 && params_.isolation == Isolation::ReadCommitted;
    try {
        fb::Status status;
        if (ends)
            handle_->commit(&status);   // releases the handle on success
        else
            handle_->commitRetaining(&status);
    } catch (EngineError& e) {
        markSaveInFlight(e);
        if (e.connectionLost())
            releaseHandle();
        throw;
    }
    if (ends)
        handle_ = nullptr;
    changed_ = false;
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
    if (!handle_)
        return;
    announceEnding();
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
}

void Transaction::rollbackRetaining()
{
    if (!handle_)
        return;
    fb::Status status;
    handle_->rollbackRetaining(&status);
    changed_ = false;
}

}  // namespace db
