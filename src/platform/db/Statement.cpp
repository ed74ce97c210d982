#include "platform/db/Statement.h"

#include <QPointer>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/FbMessage.h"
#include "platform/db/Transaction.h"
#include "platform/db/GeneratorSql.h"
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
    // One status for all the fetches of the statement: a fresh one per row costs an
    // allocation and a release per row of every result read. Each call clears it first.
    std::optional<fb::Status> fetchStatus;
    bool hasRow = false;
    int rowsAffected = 0;
    QMetaObject::Connection onDetach, onEnding;

    void closeCursor()
    {
        hasRow = false;
        if (!cursor)
            return;
        IResultSet* c = std::exchange(cursor, nullptr);
        if (Transaction* t = std::exchange(cursorOn, nullptr))
            t->cursorClosed();
        try {
            fb::Status status;
            c->close(&status);   // releases on success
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
        IStatement* s = std::exchange(stmt, nullptr);
        try {
            fb::Status status;
            s->free(&status);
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
};

Statement::Statement(Database& db, Transaction* tr) : d(std::make_unique<Impl>())
{
    d->db = &db;
    d->tr = tr;
    Impl* impl = d.get();
    d->onDetach = QObject::connect(&db, &Database::detaching, &db, [impl] { impl->freeStatement(); });
    Transaction& t = d->transaction();
    d->onEnding = QObject::connect(&t, &Transaction::ending, &t, [impl] { impl->closeCursor(); });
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
    d->stmt = db.attachment()->prepare(&status, d->transaction().handle(), unsigned(text.size()), text.constData(),
                                       unsigned(db.sqlDialect()), IStatement::PREPARE_PREFETCH_METADATA);
    d->type = d->stmt->getType(&status);
    IMessageMetadata* meta = d->stmt->getOutputMetadata(&status);
    d->out.describe(meta);
    meta->release();
}

bool Statement::isSelect() const
{
    return d->type == isc_info_sql_stmt_select || d->type == isc_info_sql_stmt_select_for_upd;
}

void Statement::execute()
{
    prepare();
    d->closeCursor();
    d->rowsAffected = 0;

    std::vector<const QVariant*> values;
    values.reserve(d->parsed.occurrences.size());
    for (const int p : d->paramOfOccurrence)
        values.push_back(&d->params.at(p).value());

    fb::Status status;
    fb::BlobContext ctx = d->blobContext();
    d->in.build(d->stmt, values, ctx, d->parsed.occurrences);

    IMessageMetadata* outMeta = d->out.count() > 0 ? d->out.metadata() : nullptr;
    if (isSelect()) {
        d->cursor = d->stmt->openCursor(&status, ctx.transaction, d->in.metadata(), const_cast<unsigned char*>(d->in.buffer()),
                                        outMeta, 0);
        d->cursorOn = &d->transaction();
        d->cursorOn->cursorOpened();
        return;
    }
    d->transaction().noteChange();
    d->stmt->execute(&status, ctx.transaction, d->in.metadata(), const_cast<unsigned char*>(d->in.buffer()), outMeta,
                     outMeta ? d->out.buffer() : nullptr);
    d->hasRow = outMeta != nullptr;
    d->rowsAffected = int(d->stmt->getAffectedRecords(&status));
}

bool Statement::next()
{
    if (!d->cursor)
        return false;
    if (!d->fetchStatus)
        d->fetchStatus.emplace();
    if (d->cursor->fetchNext(&*d->fetchStatus, d->out.buffer()) == IStatus::RESULT_OK) {
        d->hasRow = true;
        return true;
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
    return d->out.value(column, d->blobContext());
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

void Statement::readRow(std::vector<QVariant>& row, const std::vector<int>& targets) const
{
    if (!d->hasRow)
        return;
    const fb::BlobContext ctx = d->out.hasBlobs() ? d->blobContext() : fb::BlobContext{};
    const int n = qMin(d->out.count(), int(targets.size()));
    for (int c = 0; c < n; ++c) {
        if (targets[size_t(c)] >= 0)
            row[size_t(targets[size_t(c)])] = d->out.value(c, ctx);
    }
}

bool Statement::hasRow() const
{
    return d->hasRow;
}

int Statement::rowsAffected() const
{
    return d->rowsAffected;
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
