/*
 * Holds one Firebird attachment, opens it when first asked for and takes it down again. connect,
 * create and turnOnForcedWrites go through attachOrCreate; the ways down differ in what becomes of
 * open transactions: disconnect commits them, drop rolls them back, and the path after a failure
 * just releases their handles. disconnect, drop and dropAfterFailure first emit detaching with
 * disconnecting_ raised, so that listeners act while the attachment still stands.
 */
#include "platform/db/Database.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "platform/db/FbStatus.h"
#include "platform/db/Transaction.h"

namespace db {

using namespace Firebird;

namespace {
std::function<void()> afterAttachAttempt;

// The datasets that close on a detach must not open again on its way (a detail following
// its closing master): a cursor left open across the detach hangs the client library when
// it is closed later, and after a reconnect it would read on the attachment let go.
auto lettingGo(bool& disconnecting)
{
    disconnecting = true;
    return qScopeGuard([&disconnecting] { disconnecting = false; });
}
}  // namespace

void Database::setAfterAttachAttempt(std::function<void()> hook)
{
    afterAttachAttempt = std::move(hook);
}

Database::Database(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

Database::~Database()
{
    // An engine error that left the destructor would end the program, so a failed disconnect falls
    // back on letting the handles go.
    try {
        disconnect();
    } catch (const EngineError&) {
        releaseAfterFailure();
    }
    defaultTransaction_.reset();
    readingTransaction_.reset();
    // A copy is walked, so that a transaction taking itself off the list during the call does not
    // upset the loop.
    for (Transaction* t : std::vector<Transaction*>(transactions_))
        t->databaseDestroyed(this);
}

void Database::releaseAfterFailure()
{
    for (Transaction* t : transactions_)
        t->releaseHandle();
    if (attachment_) {
        std::exchange(attachment_, nullptr)->release();
        emit connectedChanged(false);
    }
}

void Database::endTransactions()
{
    for (Transaction* t : std::vector<Transaction*>(transactions_)) {
        if (!t->active())
            continue;
        // Read before the commit, which may change it. For a transaction not doomed, an error
        // other than a lost connection is thrown on and stops the detach, with the transactions
        // after it not yet committed.
        const bool doomed = t->doomed();
        try {
            t->commit();
        } catch (const EngineError& e) {
            // A failed write's work goes (the commit refused it), and a transaction the
            // connection took with it is let go: the detach goes on.
            if (!doomed && !e.connectionLost() && !e.afterLostConnection())
                throw;
        }
    }
}

IMaster* Database::master()
{
    return fb::master();
}

IUtil* Database::util()
{
    static IUtil* instance = fb::master()->getUtilInterface();
    return instance;
}

void Database::setDatabaseName(const QString& connectionString)
{
    if (connectionString == databaseName_)
        return;
    disconnect();
    databaseName_ = connectionString;
}

void Database::connect()
{
    if (!attachment_)
        attachOrCreate(false, 0);
}

IAttachment* Database::attachment()
{
    connect();
    return attachment_;
}

void Database::create(int pageSize)
{
    disconnect();
    attachOrCreate(true, pageSize);
}

void Database::turnOnForcedWrites()
{
    // Disconnecting commits what is open, so that the sync below covers it too.
    disconnect();
    // The engine wrote without waiting for the disk: the file reaches it before the header
    // says that every write does.
    if (QFile file(databaseName_); file.open(QIODevice::ReadWrite)) {
        ::fsync(file.handle());
        file.close();
    }
    forcedWrites_ = true;
    {
        // Without this flag a plain attach leaves the write mode out of its parameters, and the
        // header would keep its old setting.
        forcingWrites_ = true;
        const auto forcado = qScopeGuard([this] { forcingWrites_ = false; });
        attachOrCreate(false, 0);
    }
    disconnect();
}

void Database::attachOrCreate(bool create, int pageSize)
{
    if (databaseName_.isEmpty())
        throw DataError(QStringLiteral("Banco de dados \"%1\" sem caminho configurado").arg(name_));

    fb::Status status;
    IXpbBuilder* dpb = util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    struct Disposer {
        IXpbBuilder* b;
        ~Disposer() { b->dispose(); }
    } disposer{dpb};

    const QByteArray charset = charset_.toUtf8();
    dpb->insertString(&status, isc_dpb_lc_ctype, charset.constData());
    dpb->insertInt(&status, isc_dpb_sql_dialect, dialect_);
    dpb->insertTag(&status, isc_dpb_utf8_filename);
    if (!user_.isEmpty())
        dpb->insertString(&status, isc_dpb_user_name, user_.toUtf8().constData());
    if (!password_.isEmpty())
        dpb->insertString(&status, isc_dpb_password, password_.toUtf8().constData());
    if (!role_.isEmpty())
        dpb->insertString(&status, isc_dpb_sql_role_name, role_.toUtf8().constData());
    if (create) {
        dpb->insertInt(&status, isc_dpb_page_size, pageSize);
        dpb->insertString(&status, isc_dpb_set_db_charset, charset.constData());
    }
    if (create || forcingWrites_)
        dpb->insertInt(&status, isc_dpb_force_write, forcedWrites_ ? 1 : 0);

    IProvider* provider = fb::master()->getDispatcher();
    struct Releaser {
        IProvider* p;
        ~Releaser() { p->release(); }
    } releaser{provider};

    const QByteArray file = databaseName_.toUtf8();
    const unsigned length = dpb->getBufferLength(&status);
    const unsigned char* buffer = dpb->getBuffer(&status);
    // As a destructor it runs the hook after a failed attach too; after a good one it runs last,
    // once afterConnect and connectedChanged are done. The hook must not throw, since an exception
    // leaving a destructor ends the program.
    struct AfterAttempt {
        ~AfterAttempt()
        {
            if (afterAttachAttempt)
                afterAttachAttempt();
        }
    } afterAttempt;
    attachment_ = create ? provider->createDatabase(&status, file.constData(), length, buffer)
                         : provider->attachDatabase(&status, file.constData(), length, buffer);

    if (afterConnect)
        afterConnect(*this);
    emit connectedChanged(true);
}

void Database::disconnect()
{
    if (!attachment_)
        return;
    {
        const auto desligando = lettingGo(disconnecting_);
        emit detaching();
        endTransactions();
    }
    if (!attachment_)
        return;   // let go already, with a transaction that could not be ended
    if (beforeDisconnect)
        beforeDisconnect(*this);

    // Cleared first, so that a detach that fails is not tried again on the same handle. A detach
    // that succeeds releases the interface itself, which is why release is called just in the
    // catch.
    IAttachment* attachment = std::exchange(attachment_, nullptr);
    try {
        fb::Status status;
        attachment->detach(&status);
    } catch (const EngineError&) {
        // A lost connection cannot detach; the handle is released all the same.
        attachment->release();
    }
    if (afterDisconnect)
        afterDisconnect(*this);
    emit connectedChanged(false);
}

// Asks the server with a ping; a false answer leaves the attachment in place, for reconnect or
// dropAfterFailure to let go.
bool Database::alive()
{
    if (!attachment_)
        return false;
    try {
        fb::Status status;
        attachment_->ping(&status);
        return true;
    } catch (const EngineError&) {
        return false;
    }
}

void Database::reconnect()
{
    // connect does nothing while an attachment is held, so the old one has to go first; no commit
    // is tried on the way.
    dropAfterFailure();
    connect();
}

void Database::dropAfterFailure()
{
    if (!attachment_)
        return;
    {
        const auto desligando = lettingGo(disconnecting_);
        emit detaching();
    }
    // connectedChanged is emitted in here, so it comes before afterDisconnect, the reverse of the
    // order in disconnect.
    releaseAfterFailure();
    if (afterDisconnect)
        afterDisconnect(*this);
}

void Database::drop()
{
    connect();
    {
        const auto desligando = lettingGo(disconnecting_);
        emit detaching();
    }
    for (Transaction* t : std::vector<Transaction*>(transactions_)) {
        if (t->active())
            t->rollback();
    }
    fb::Status status;
    // If this throws, attachment_ stays set; on success the call has released the interface, so
    // the pointer is just cleared.
    attachment_->dropDatabase(&status);
    attachment_ = nullptr;
    if (afterDisconnect)
        afterDisconnect(*this);
    emit connectedChanged(false);
}

Transaction& Database::readingTransaction()
{
    if (!readingTransaction_) {
        readingTransaction_ = std::make_unique<Transaction>(*this);
        // Sees the latest committed version of each record without waiting for writers, and cannot
        // write.
        readingTransaction_->setParams({.isolation = Transaction::Isolation::ReadCommitted, .recordVersion = true, .readOnly = true});
    }
    return *readingTransaction_;
}

Transaction& Database::defaultTransaction()
{
    if (!defaultTransaction_)
        defaultTransaction_ = std::make_unique<Transaction>(*this);
    return *defaultTransaction_;
}

}  // namespace db
