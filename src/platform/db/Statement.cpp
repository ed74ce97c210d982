#include "platform/db/Statement.h"

#include <QPointer>
#include <QRegularExpression>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/FaultSeam.h"
#include "platform/db/FbMessage.h"
#include "platform/db/Transaction.h"
#include "platform/db/GeneratorSql.h"
#include "platform/db/StatementTrace.h"
#include "platform/db/Identifier.h"

namespace db {

using namespace Firebird;

struct Statement::Impl {
    QPointer<Database> db;
    QPointer<Transaction> tr;
    IStatement* stmt = nullptr;
    unsigned type = 0;
    ParsedSql parsed;
    bool parsedValid = false;
    Params params;
    // The parameter of each "?" of the text, found once per text: a write of fifty
    // columns would otherwise look each name up among fifty at every execution.
    std::vector<int> paramOfOccurrence;
    fb::OutputMessage out;
    fb::InputMessage in;
    IResultSet* cursor = nullptr;
    QPointer<Transaction> cursorOn;   // the transaction the open cursor counts on
    QPointer<Transaction> readOn;     // the transaction the last select read on
    // The select must read on its own transaction: it locks rows, draws from a generator,
    // or the reading transaction was refused something it does.
    bool readsOnOwn = false;
    qint64 fetched = 0;               // rows the open cursor gave
    // One status for the calls of the statement (its runs, fetches and closes): a fresh one
    // per call costs an allocation and a release each time. Each call clears it first.
    std::optional<fb::Status> callStatus;
    fb::StatusWrapper* status()
    {
        if (!callStatus)
            callStatus.emplace();
        return callStatus->get();
    }
    bool hasRow = false;
    // The rows the last write touched, asked of the engine only when someone wants them.
    mutable std::optional<int> rowsAffected;
    bool wrote = false;
    QMetaObject::Connection onDetach, onEnding;

    void closeCursor()
    {
        hasRow = false;
        if (!cursor)
            return;
        IResultSet* c = std::exchange(cursor, nullptr);
        if (Transaction* t = std::exchange(cursorOn, nullptr))
            t->cursorClosed(this);
        try {
            c->close(status());   // releases on success
        } catch (const EngineError&) {
            c->release();
        }
    }

    void freeStatement()
    {
        closeCursor();
        out.reset();
        if (!stmt)
            return;
        // The count of the last write outlives the statement it ran on.
        if (wrote && !rowsAffected) {
            try {
                rowsAffected = int(stmt->getAffectedRecords(status()));
            } catch (const EngineError&) {
                rowsAffected = 0;
            }
        }
        IStatement* s = std::exchange(stmt, nullptr);
        try {
            s->free(status());
        } catch (const EngineError&) {
            s->release();
        }
    }

    Transaction& transaction()
    {
        if (!db)
            throw DataError(QStringLiteral("Comando sem banco de dados"));
        return tr ? *tr : db->defaultTransaction();
    }

    fb::BlobContext blobContext()
    {
        return {db->attachment(), transaction().handle()};
    }

    // The values of a row read by a select come from the transaction it read on.
    fb::BlobContext rowBlobContext()
    {
        if (readOn)
            return {db->attachment(), readOn->handle()};
        return blobContext();
    }

    // A select whose own transaction could see no more than what is committed reads on
    // the database's reading transaction: nothing it keeps open holds back the server's
    // garbage, and no commit of a save closes its cursor.
    Transaction* readerFor(Transaction& own) const
    {
        if (readsOnOwn || type != isc_info_sql_stmt_select)
            return nullptr;
        const Transaction::Params& p = own.params();
        if (p.readOnly || p.isolation != Transaction::Isolation::ReadCommitted || !p.recordVersion)
            return nullptr;
        if (own.unitDepth() > 0 || own.changed() || own.databases().size() != 1 || &own.database() != db.data())
            return nullptr;
        return &db->readingTransaction();
    }

    void noteOwnReads(const QString& text)
    {
        // Besides locks and generators: the transaction's own context and number. A
        // generator read without a step (a new row's preview of its key) changes nothing:
        // read where the lists read, it starts no transaction that a refusal or a form
        // given up would leave running.
        static const QRegularExpression own(QStringLiteral("\\bWITH\\s+LOCK\\b|\\bGEN_ID\\s*\\(|\\bNEXT\\s+VALUE\\s+FOR\\b|"
                                                           "RDB\\$SET_CONTEXT|USER_TRANSACTION|\\bCURRENT_TRANSACTION\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression unstepped(QStringLiteral("\\bGEN_ID\\s*\\(\\s*[\"A-Z0-9_$]+\\s*,\\s*0\\s*\\)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        readsOnOwn = own.match(QString(text).remove(unstepped)).hasMatch();
    }
};

namespace {

// What a read-only transaction may not do (a select that writes through a procedure).
bool refusedToReader(const EngineError& e)
{
    return e.hasCode(335544361L);   // isc_read_only_trans
}

}  // namespace

Statement::Statement(Database& db, Transaction* tr) : d(std::make_unique<Impl>())
{
    d->db = &db;
    d->tr = tr;
    Impl* impl = d.get();
    d->onDetach = QObject::connect(&db, &Database::detaching, &db, [impl] { impl->freeStatement(); });
    Transaction& t = d->transaction();
    // Only a cursor on the ending transaction itself closes with it.
    Transaction* own = &t;
    d->onEnding = QObject::connect(&t, &Transaction::ending, &t, [impl, own] {
        if (impl->cursorOn == own)
            impl->closeCursor();
    });
    sql_.changed = [impl] {
        impl->freeStatement();
        impl->parsedValid = false;
    };
}

Statement::~Statement()
{
    QObject::disconnect(d->onDetach);
    QObject::disconnect(d->onEnding);
    if (d->db)
        d->freeStatement();
}

Params& Statement::params()
{
    if (!d->parsedValid) {
        d->parsed = parseParameters(sql_.text());
        d->params.setNames(d->parsed.occurrences);
        d->paramOfOccurrence.clear();
        d->paramOfOccurrence.reserve(size_t(d->parsed.occurrences.size()));
        for (const QString& name : d->parsed.occurrences)
            d->paramOfOccurrence.push_back(int(d->params.find(name) - &d->params.at(0)));
        d->parsedValid = true;
    }
    return d->params;
}

void Statement::prepare()
{
    if (d->stmt)
        return;
    params();
    if (sql_.isEmpty())
        throw DataError(QStringLiteral("Comando SQL vazio"));
    const QByteArray text = d->parsed.text.toUtf8();
    d->in.forget();
    fb::Status status;
    Database& db = *d->db;
    // Preparing needs a transaction but writes nothing: an own transaction not started yet
    // is not started for it, so that a select alone never begins one.
    Transaction& own = d->transaction();
    ITransaction* preparing = own.active() || own.databases().size() != 1 ? own.handle() : db.readingTransaction().handle();
    d->stmt = db.attachment()->prepare(&status, preparing, unsigned(text.size()), text.constData(),
                                       unsigned(db.sqlDialect()), IStatement::PREPARE_PREFETCH_METADATA);
    d->noteOwnReads(d->parsed.text);
    d->type = d->stmt->getType(&status);
    IMessageMetadata* meta = d->stmt->getOutputMetadata(&status);
    d->out.describe(meta);
    meta->release();
}

bool Statement::isSelect() const
{
    return d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd;
}

Transaction* Statement::readOn() const
{
    return d->readOn.data();
}

bool Statement::needsOwnTransaction() const
{
    return d->readsOnOwn;
}

void Statement::execute()
{
    prepare();
    d->closeCursor();
    d->rowsAffected = 0;
    d->wrote = false;

    std::vector<const QVariant*> values;
    values.reserve(d->parsed.occurrences.size());
    for (const int p : d->paramOfOccurrence)
        values.push_back(&d->params.at(p).value());
    if (trace::Listener* listener = trace::listener())
        listener->statement(d->parsed.text, values, isSelect());

    IMessageMetadata* outMeta = d->out.count() > 0 ? d->out.metadata() : nullptr;
    if (isSelect()) {
        Transaction& own = d->transaction();
        Transaction* reader = d->readerFor(own);
        try {
            openCursor(reader ? *reader : own, values);
        } catch (const EngineError& e) {
            if (!reader || !refusedToReader(e))
                throw;
            d->readsOnOwn = true;
            openCursor(own, values);
            own.noteChange();   // a select that writes: what it wrote is pending there
        }
        return;
    }
    d->readOn = nullptr;
    fb::BlobContext ctx = d->blobContext();
    d->in.build(d->stmt, values, ctx, d->parsed.occurrences);
    d->transaction().noteChange();
    try {
        faults::beforeWrite();
        d->stmt->execute(d->status(), ctx.transaction, d->in.metadata(), const_cast<unsigned char*>(d->in.buffer()),
                         outMeta, outMeta ? d->out.buffer() : nullptr);
    } catch (const EngineError& e) {
        // What the transaction wrote before must not be committed by anyone after this.
        if (e.connectionLost() || e.afterLostConnection() || e.writeFailure())
            d->transaction().noteFailedWrite(e);
        throw;
    }
    d->hasRow = outMeta != nullptr;
    d->rowsAffected.reset();
    d->wrote = true;
}

void Statement::openCursor(Transaction& on, const std::vector<const QVariant*>& values)
{
    const fb::BlobContext ctx{d->db->attachment(), on.handle()};
    d->in.build(d->stmt, values, ctx, d->parsed.occurrences);
    IMessageMetadata* outMeta = d->out.count() > 0 ? d->out.metadata() : nullptr;
    d->cursor = d->stmt->openCursor(d->status(), ctx.transaction, d->in.metadata(), const_cast<unsigned char*>(d->in.buffer()),
                                    outMeta, 0);
    d->readOn = &on;
    d->cursorOn = &on;
    d->cursorOn->cursorOpened(d.get(), d->parsed.text);
    d->fetched = 0;
}

bool Statement::next()
{
    if (!d->cursor)
        return false;
    try {
        if (d->cursor->fetchNext(d->status(), d->out.buffer()) == IStatus::RESULT_OK) {
            d->hasRow = true;
            ++d->fetched;
            return true;
        }
    } catch (const EngineError& e) {
        // A select that writes as its first row is made (a procedure, a generator) is
        // run again on its own transaction, where it may. Any other failed fetch (a row
        // locked by another transaction, met as it is read) ends the cursor: left open, it
        // would keep its transaction from ending at the refusal or the next commit.
        if (d->fetched > 0 || d->readsOnOwn || d->cursorOn == &d->transaction() || !refusedToReader(e)) {
            d->closeCursor();
            throw;
        }
        d->closeCursor();
        d->readsOnOwn = true;
        execute();
        d->transaction().noteChange();   // what it writes is pending on its own transaction
        return next();
    }
    d->closeCursor();
    return false;
}

void Statement::close()
{
    d->closeCursor();
}

const std::vector<ColumnInfo>& Statement::columns()
{
    prepare();
    return d->out.columns();
}

QVariant Statement::value(int column) const
{
    if (!d->hasRow || column < 0 || column >= d->out.count())
        return QVariant();
    return d->out.value(column, d->rowBlobContext());
}

QVariant Statement::value(const QString& column) const
{
    const auto& cols = d->out.columns();
    for (int i = 0; i < int(cols.size()); ++i) {
        if (cols[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return value(i);
    }
    throw DataError(QStringLiteral("Coluna %1 não encontrada").arg(column));
}

void Statement::readRow(QVariant* row, const std::vector<int>& targets) const
{
    if (!d->hasRow)
        return;
    const fb::BlobContext ctx = d->out.hasBlobs() ? d->rowBlobContext() : fb::BlobContext{};
    const int n = qMin(d->out.count(), int(targets.size()));
    for (int c = 0; c < n; ++c) {
        if (targets[size_t(c)] >= 0)
            row[targets[size_t(c)]] = d->out.value(c, ctx);
    }
}

bool Statement::hasRow() const
{
    return d->hasRow;
}

int Statement::rowsAffected() const
{
    // Asked of the engine after the write that was run last, while the statement it ran
    // on is still prepared (a new text or a new execute forgets it).
    if (!d->rowsAffected)
        d->rowsAffected = d->wrote && d->stmt ? int(d->stmt->getAffectedRecords(d->status())) : 0;
    return *d->rowsAffected;
}

QVariant Statement::scalar()
{
    execute();
    QVariant v;
    if (isSelect()) {
        if (next())
            v = value(0);
        close();
    } else if (hasRow()) {
        v = value(0);
    }
    return v;
}

namespace {

void bind(Statement& st, const QVariantMap& params)
{
    Params& ps = st.params();
    for (auto it = params.begin(); it != params.end(); ++it)
        ps[it.key()].setValue(it.value());
}

}  // namespace

int exec(Database& db, const QString& sql, const QVariantMap& params, Transaction* tr)
{
    Statement st(db, tr);
    st.setSql(sql);
    bind(st, params);
    st.execute();
    const int n = st.rowsAffected();
    st.close();
    return n;
}

QVariant scalar(Database& db, const QString& sql, const QVariantMap& params, Transaction* tr)
{
    Statement st(db, tr);
    st.setSql(sql);
    bind(st, params);
    return st.scalar();
}

QString generatorValueSql(const QString& generator, int increment)
{
    const QString& name = plainIdentifier(generator, QStringLiteral("Nome de gerador inválido: %1"));
    return QStringLiteral("GEN_ID(%1, %2)").arg(name).arg(increment);
}

QString generatorStepSql(const QString& generator, int increment)
{
    return QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(generatorValueSql(generator, increment));
}

qint64 nextGeneratorValue(Database& db, const QString& generator, int increment, Transaction* tr)
{
    return scalar(db, generatorStepSql(generator, increment), {}, tr).toLongLong();
}

}  // namespace db
