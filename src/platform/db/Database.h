// One connection to a Firebird database: "server/port:path", "server:path" or a bare
// path for the embedded engine. Attaches on first use.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace Firebird {
class IAttachment;
class IMaster;
class IStatus;
class IUtil;
}  // namespace Firebird

namespace db {

class Transaction;

class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QString name = {}, QObject* parent = nullptr);
    ~Database() override;

    const QString& name() const { return name_; }

    void setDatabaseName(const QString& connectionString);   // closes an open connection
    const QString& databaseName() const { return databaseName_; }
    void setUser(const QString& user) { user_ = user; }
    const QString& user() const { return user_; }
    void setPassword(const QString& password) { password_ = password; }
    void setRole(const QString& role) { role_ = role; }
    void setSqlDialect(int dialect) { dialect_ = dialect; }
    int sqlDialect() const { return dialect_; }
    void setCharacterSet(const QString& charset) { charset_ = charset; }
    // Written pages reach the disk before each commit returns; tests' scratch databases
    // are created without it.
    void setForcedWrites(bool on) { forcedWrites_ = on; }
    // Turns forced writes on for good in a database that was made without them, once what
    // was written is on the disk (the owner's attachment; nobody else attached).
    void turnOnForcedWrites();

    int tag = 0;

    void connect();      // no-op when already attached
    void disconnect();   // ends the default transaction (commit) and detaches
    bool connected() const { return attachment_ != nullptr; }
    // While disconnect() lets the attachment go: nothing may open on it any more.
    bool disconnecting() const { return disconnecting_; }
    // Attached and the server still answers (false when not attached).
    bool alive();
    // After the server was lost: the dead attachment and its transactions are let go
    // without a commit (their work went with the server), statements and datasets over
    // it close, and the database is attached again. Throws when the server still cannot
    // be reached; the connection is then left detached.
    void reconnect();

    // Creates the database file and leaves the connection attached to it.
    void create(int pageSize = 8192);
    // Drops the attached database (tests).
    void drop();

    // The transaction statements and datasets use when given none.
    Transaction& defaultTransaction();
    // Where selects read when their own transaction could see nothing more than what is
    // committed (Statement.h): read-only and read committed, it is never ended during the
    // day and holds back no record version of the server, and no commit of a save closes
    // a cursor on it.
    Transaction& readingTransaction();
    // Every transaction over this database, started or not.
    const std::vector<Transaction*>& transactions() const { return transactions_; }

    // Called after every attach and before/after every detach.
    std::function<void(Database&)> afterConnect;
    std::function<void(Database&)> beforeDisconnect;
    std::function<void(Database&)> afterDisconnect;

    // The attachment, attaching first when needed.
    Firebird::IAttachment* attachment();

    // Called after every attach or create of any database, whether it succeeded or not. The
    // embedded engine takes over SIGTERM and SIGINT when it first loads, also on an attach
    // that fails; this is where the program puts its own handlers back.
    static void setAfterAttachAttempt(std::function<void()> hook);

    // The process-wide client interfaces.
    static Firebird::IMaster* master();
    static Firebird::IUtil* util();

signals:
    void connectedChanged(bool connected);
    // Emitted before the attachment goes away: statements free themselves, datasets close
    // and transactions on it end.
    void detaching();

private:
    friend class Transaction;
    void attachOrCreate(bool create, int pageSize);
    void endTransactions();
    void releaseAfterFailure();
    void dropAfterFailure();   // detached without a word to the server; the next use attaches

    QString name_;
    QString databaseName_;
    QString user_ = QStringLiteral("SYSDBA");
    QString password_;
    QString role_;
    QString charset_ = QStringLiteral("UTF8");
    int dialect_ = 3;
    bool forcedWrites_ = true;
    bool forcingWrites_ = false;   // the next attachment sets forced writes
    Firebird::IAttachment* attachment_ = nullptr;
    bool disconnecting_ = false;
    std::unique_ptr<Transaction> defaultTransaction_;
    std::unique_ptr<Transaction> readingTransaction_;
    std::vector<Transaction*> transactions_;   // every transaction over this database
};

}  // namespace db
