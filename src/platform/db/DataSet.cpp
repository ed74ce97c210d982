/*
 * Keeps the rows of a select in memory and moves a current row over them, with filters, searches,
 * bookmarks and master-detail following on top. open() executes the statement, bindFields() ties
 * its columns to fields, and fetchOne() adds rows one at a time as ensure() or fetchAll() ask for
 * them. Navigation finds an accepted row with findNext() or findPrior(), searches with
 * firstMatch(), and moveTo() then changes the current index and tells the listeners. Edits stay in
 * a separate buffer, and currentValue() chooses between buffer, row being calculated and current
 * row by the state.
 */
#include "platform/db/DataSetImpl.h"

#include <algorithm>

#include "platform/db/EngineError.h"
#include "platform/db/Messages.h"
#include "platform/db/Values.h"

namespace db {

DataSet::DataSet(Database* db, Transaction* tr, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(*this)), db_(db), tr_(tr)
{
    // A new text makes the prepared statement and the parsed parameter names stale. Both are
    // dropped here and made again by open() and params().
    selectSql_.changed = [this] {
        if (active())
            close();
        d->select.reset();
        d->paramsValid = false;
    };
}

DataSet::~DataSet()
{
    // An exception must not leave a destructor, so a failure while the cursor is closed is
    // swallowed.
    try {
        if (active()) {
            // No events while the owner is being torn down.
            d->resetState();
        }
    } catch (...) {
    }
    // The connected lambdas use d, which is destroyed before QObject's own destructor would drop
    // these connections.
    for (auto& c : d->masterConnections)
        disconnect(c);
}

void DataSet::setDatabase(Database* db)
{
    if (db == db_)
        return;
    // The dataset closes and loses its statement while db_ still names the old database. What is
    // known of the table's columns goes too, since a table of the same name may differ in the new
    // one.
    close();
    d->select.reset();
    d->forgetPrepared();
    d->tableColumns.clear();
    d->forgetColumnsOfFields();
    db_ = db;
}

void DataSet::setTransaction(Transaction* tr)
{
    if (tr == tr_)
        return;
    // Unlike setDatabase(), this keeps the table's columns: the database stays the same.
    close();
    d->select.reset();
    d->forgetPrepared();
    tr_ = tr;
}

Transaction* DataSet::transaction() const
{
    if (tr_)
        return tr_;
    // Without a transaction of its own the dataset works on the database's default one; without a
    // database there is none, and the result is null.
    return db_ ? &db_->defaultTransaction() : nullptr;
}

void DataSet::setUpdateTable(const QString& table, const QString& keyFields)
{
    d->updateTable = table.trimmed().toUpper();
    // Key names are kept in upper case, as field names are: "id; item" becomes ID and ITEM.
    d->keyFields = keyFields.toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& k : d->keyFields)
        k = k.trimmed();
    d->tableColumns.clear();
    d->forgetColumnsOfFields();
}

void DataSet::setGeneratorField(const QString& fieldName, const QString& generator, int increment)
{
    d->generator = Impl::Generator{fieldName.toUpper(), generator, increment};
}

Params& DataSet::params()
{
    // The names are parsed again only after the text changed, so values the caller sets stay from
    // one open() to the next, except those a master overwrites.
    if (!d->paramsValid) {
        d->params.setNames(parseParameters(selectSql_.text()).occurrences);
        d->paramsValid = true;
    }
    return d->params;
}

// ---------------------------------------------------------------- fields

Field& DataSet::addField(const QString& name, FieldType type, int size, FieldKind kind)
{
    const QString upper = name.toUpper();
    if (d->fieldIndex.contains(upper))
        throw DataError(QStringLiteral("Campo %1 duplicado").arg(name));
    // Data fields stand for columns, which are bound while opening, so only calculated and lookup
    // fields may join an open dataset. bindFields() can still add its own because open() calls it
    // before the state leaves Inactive.
    if (active() && kind == FieldKind::Data)
        throw DataError(QStringLiteral("Campo %1 declarado com o conjunto aberto").arg(name));
    auto f = std::make_unique<Field>(*this, upper, type, size, kind);
    f->size = size;
    f->index_ = int(fields_.size());
    d->fieldIndex.insert(upper, f->index_);
    d->fieldsChanged();
    if (kind != FieldKind::Data)
        d->hasCalculated = true;
    fields_.push_back(std::move(f));
    // With boundFields empty, stillBound() fails and the next open() matches columns to fields
    // anew.
    d->boundFields.clear();
    d->forgetColumnsOfFields();
    d->keyIndex.drop();
    // Rows already read and the edit buffer get a slot for the new field, so that indexing their
    // values by a field's index stays in range.
    for (Row& r : d->rows)
        r.values.resize(fields_.size());
    d->buffer.values.resize(fields_.size());
    return *fields_.back();
}

void DataSet::clearFields()
{
    close();
    fields_.clear();
    d->boundFields.clear();
    d->forgetColumnsOfFields();
    d->fieldIndex.clear();
    d->fieldsChanged();
    d->hasCalculated = false;
    d->buffer.values.clear();
    d->keyIndex.drop();
    for (Row& r : d->rows)
        r.values.clear();
}

Field* DataSet::findField(const QString& name)
{
    // Asked many times for every post, nearly always by the upper-case name it is kept
    // under: the upper-case copy is made only when that fails.
    if (const int known = d->knownNames.find(name); known != FieldNameCache::kUnknown)
        return known < 0 ? nullptr : fields_[size_t(known)].get();
    auto it = d->fieldIndex.constFind(name);
    if (it == d->fieldIndex.constEnd())
        it = d->fieldIndex.constFind(name.toUpper());
    const int index = it == d->fieldIndex.constEnd() ? -1 : *it;
    // A name that was not found is kept as well, as -1, so that asking for it again needs no
    // second search.
    d->knownNames.keep(name, index);
    return index < 0 ? nullptr : fields_[size_t(index)].get();
}

Field& DataSet::field(const QString& name)
{
    if (Field* f = findField(name))
        return *f;
    throw DataError(QStringLiteral("Campo %1 não encontrado").arg(name));
}

QVariant DataSet::fieldValues(const QString& names) const
{
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    auto* self = const_cast<DataSet*>(this);
    // One name gives the plain value and several give a list, the same shapes that locate() and
    // lookup() take as key values.
    if (list.size() == 1)
        return self->field(list.front().trimmed()).value();
    QVariantList out;
    for (const QString& n : list)
        out << self->field(n.trimmed()).value();
    return out;
}

QVariant DataSet::currentValue(int fieldIndex) const
{
    // Edit and Insert read the buffer, so what was typed shows before it is posted. During a
    // calculation the values come from the row being computed, which need not be the current one.
    switch (state_) {
    case State::Edit:
    case State::Insert:
        return d->buffer.values[size_t(fieldIndex)];
    case State::CalcFields:
        return d->calcRow ? d->calcRow->values[size_t(fieldIndex)] : QVariant();
    case State::Browse:
        if (d->cur >= 0 && d->cur < int(d->rows.size()))
            return d->rows[size_t(d->cur)].values[size_t(fieldIndex)];
        return QVariant();
    case State::Inactive:
        break;
    }
    return QVariant();
}

QVariant DataSet::originalValue(int fieldIndex) const
{
    // During an edit the stored row still holds the former values, because setCurrentValue()
    // writes to the buffer. A record being inserted has no former values.
    if (state_ == State::Insert || d->cur < 0 || d->cur >= int(d->rows.size()))
        return QVariant();
    return d->rows[size_t(d->cur)].values[size_t(fieldIndex)];
}

void DataSet::setCurrentValue(int fieldIndex, const QVariant& v)
{
    // A value set during a calculation goes straight into the row being computed and does not mark
    // the dataset as modified.
    if (state_ == State::CalcFields && d->calcRow) {
        d->calcRow->values[size_t(fieldIndex)] = v;
        return;
    }
    if (state_ != State::Edit && state_ != State::Insert)
        throw DataError(QStringLiteral("O conjunto de dados não está em edição"));
    d->buffer.values[size_t(fieldIndex)] = v;
    modified_ = true;
}

// ---------------------------------------------------------------- fetching

bool DataSet::Impl::stillBound(const std::vector<ColumnInfo>& now) const
{
    // The former binding is reused only when the columns equal those bound last and the fields are
    // the same objects in the same order. Comparing addresses also catches a field that was
    // replaced by another of the same name.
    if (boundFields.empty() || boundFields.size() != q.fields_.size() || now != columns)
        return false;
    for (size_t i = 0; i < boundFields.size(); ++i)
        if (boundFields[i] != q.fields_[i].get())
            return false;
    return true;
}

void DataSet::Impl::bindFields()
{
    // Opening the same select again skips the matching and only empties the buffer. Otherwise each
    // column is matched to a field by name, a field is made where none exists, and the indexes are
    // settled at the end.
    if (stillBound(select->columns())) {
        buffer.values.assign(q.fields_.size(), QVariant());
        return;
    }
    boundFields.clear();
    forgetColumnsOfFields();
    columns = select->columns();
    // -1 marks a column that no field takes. For columns ID, NAME, ID and no declared fields, the
    // result is 0, 1, -1.
    columnField.assign(columns.size(), -1);
    std::vector<bool> used(q.fields_.size(), false);
    for (size_t c = 0; c < columns.size(); ++c) {
        const ColumnInfo& info = columns[c];
        const QString upper = info.name.toUpper();
        Field* f = q.findField(upper);
        if (f && f->kind() != FieldKind::Data)
            throw DataError(QStringLiteral("Campo %1 calculado tem o nome de uma coluna").arg(info.name));
        if (f && used[size_t(f->index())])
            continue;   // a repeated column name keeps its first occurrence
        if (!f) {
            f = &q.addField(upper, info.type, info.size);
            f->autoCreated_ = true;
            // addField() has just lengthened fields_, and used has to stay as long, since it is
            // read by field index.
            used.push_back(false);
        }
        used[size_t(f->index())] = true;
        columnField[c] = f->index();
        // Type, size and scale given by a declaration win, and the column fills in only what was
        // left open. Nullability and origin are taken from the column each time it is bound.
        if (f->type_ == FieldType::Unknown)
            f->type_ = info.type;
        if (f->size == 0)
            f->size = info.size;
        if (f->scale == 0)
            f->scale = info.scale;
        f->nullable_ = info.nullable;
        f->origin = info.relation.isEmpty() ? QString() : info.relation + QLatin1Char('.') + info.column;
    }
    // Fields made for a former select that this one no longer has.
    for (size_t i = q.fields_.size(); i-- > 0;) {
        if (!used[i] && q.fields_[i]->autoCreated_)
            q.fields_.erase(q.fields_.begin() + qsizetype(i));
    }
    for (size_t i = 0; i < q.fields_.size(); ++i) {
        const Field& f = *q.fields_[i];
        if (f.kind() == FieldKind::Data && !used[i] && !f.autoCreated_)
            throw DataError(QStringLiteral("Campo %1 não encontrado no comando").arg(f.fieldName()));
    }
    // Indices changed when fields were dropped.
    fieldIndex.clear();
    fieldsChanged();
    hasCalculated = false;
    for (size_t i = 0; i < q.fields_.size(); ++i) {
        Field& f = *q.fields_[i];
        f.index_ = int(i);
        fieldIndex.insert(f.fieldName(), int(i));
        hasCalculated = hasCalculated || f.kind() != FieldKind::Data;
    }
    // The indexes noted above may have moved. If the fields were OLD and ID and OLD was dropped,
    // ID went from 1 to 0, and readRow() would otherwise write to the wrong place.
    for (size_t c = 0; c < columns.size(); ++c) {
        if (columnField[c] >= 0)
            columnField[c] = q.findField(columns[c].name)->index();
    }
    buffer.values.assign(q.fields_.size(), QVariant());
    for (const auto& f : q.fields_)
        boundFields.push_back(f.get());
}

QString DataSet::Impl::keyOf(const Row& row) const
{
    // Each part is followed by a separator, so that the parts "1" and "23" do not give the same
    // key as "12" and "3". The key is empty when a key field is not among the fields.
    QString key;
    for (const QString& k : keys()) {
        auto it = fieldIndex.constFind(k);
        if (it == fieldIndex.constEnd())
            return {};
        key += row.values[size_t(*it)].toString();
        key += QChar(0x1F);
    }
    return key;
}

bool DataSet::Impl::inAppendedTail(const Row& row) const
{
    const QString key = keyOf(row);
    for (int i = tailStart(); i < int(rows.size()); ++i)
        if (keyOf(rows[size_t(i)]) == key)
            return true;
    return false;
}

void DataSet::Impl::shiftIndices(int from)
{
    // A row put in at from pushes the later ones down by one: with from 3, a current index of 5
    // becomes 6 and one of 2 stays.
    for (int* place : {&cur, &savedCur, &insertAt})
        if (*place >= from)
            ++*place;
}

bool DataSet::Impl::fetchOne()
{
    for (;;) {
        // Returns true once a row was added and false at the end of the select. The loop goes
        // round again only for a row that was skipped.
        if (fetchedAll)
            return false;
        if (!select->next()) {
            fetchedAll = true;
            // With nothing left to read, no row can come before the appended ones any more, so
            // they become ordinary rows.
            appendedTail = 0;
            return false;
        }
        // The key index holds places in rows, which would be stale once another row goes in.
        keyIndex.drop();
        // A row from the select goes before the appended ones. With 10 rows of which the last 2
        // were appended, it takes index 8 and those two move to 9 and 10.
        const int at = tailStart();
        // Read straight into the row's own place.
        Row fetched{RowValues(rowBlocks, q.fields_.size())};
        select->readRow(fetched.values.begin(), columnField);
        // A record appended here may be returned by the select as well; its key is already in the
        // tail, and adding it would show the record twice.
        if (appendedTail > 0 && inAppendedTail(fetched))
            continue;
        if (at == int(rows.size()))
            rows.push_back(std::move(fetched));
        else
            rows.insert(rows.begin() + at, std::move(fetched));
        Row& row = rows[size_t(at)];
        // The row is already in its place while its fields are computed. If a handler throws, the
        // row is taken out again before the current index was shifted for it, so the two still
        // agree.
        try {
            if (hasCalculated)
                computeCalculated(row, at);
        } catch (...) {
            rows.erase(rows.begin() + at);
            throw;
        }
        if (appendedTail > 0)
            shiftIndices(at);
        row.id = 0;
        // After a refresh a row whose key was there before gets its former id back, so that
        // bookmarks still lead to it. 0 means no id yet, and such a row takes the next number.
        if (!idOfKey.isEmpty()) {
            auto it = idOfKey.constFind(keyOf(row));
            if (it != idOfKey.constEnd())
                row.id = *it;
        }
        if (row.id == 0)
            row.id = nextId++;
        return true;
    }
}

// Reads until rows[index] exists or the select ends. Callers must still compare the index with the
// number of rows, as findNext() does.
void DataSet::Impl::ensure(int index)
{
    // Appended rows come after every row still unread: reaching the first of them from the
    // rows read before reads those first.
    while ((int(rows.size()) <= index || (appendedTail > 0 && index == tailStart())) && fetchOne()) {
    }
}

void DataSet::Impl::fetchAll()
{
    if (fetchedAll)
        return;
    while (fetchOne()) {
    }
}

void DataSet::Impl::computeCalculated(Row& row, int index)
{
    // State, row and index are saved and put back on both ways out, so that a computation started
    // within another leaves the outer one as it was.
    const State saved = q.state_;
    Row* savedRow = calcRow;
    const int savedIndex = calcIndex;
    q.state_ = State::CalcFields;
    calcRow = &row;
    calcIndex = index;
    try {
        for (auto& f : q.fields_) {
            // Calculated values start empty, so a field that the handler leaves unset does not
            // keep a result from an earlier computation.
            if (f->kind() == FieldKind::Calculated)
                row.values[size_t(f->index())] = QVariant();
            if (f->kind() != FieldKind::Lookup || !f->lookupDataSet)
                continue;
            // A lookup whose dataset is closed reads empty; rules test for the empty text.
            if (!f->lookupDataSet->active()) {
                row.values[size_t(f->index())] = QVariant();
                continue;
            }
            QVariantList keyValues;
            for (const QString& k : f->keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                keyValues << row.values[size_t(q.field(k.trimmed()).index())];
            // A single key goes as a plain value and several as a list, which is what keyMatch()
            // expects on the other side.
            const QVariant wanted = keyValues.size() == 1 ? keyValues.front() : QVariant(keyValues);
            // This reads the lookup dataset to its end, but leaves its current row where it is.
            row.values[size_t(f->index())] = f->lookupDataSet->lookup(f->lookupKeyFields, wanted, f->lookupResultField);
        }
        // The lookups are filled in before this call, so the handler can build on their values.
        if (q.onCalcFields)
            q.onCalcFields(q);
    } catch (...) {
        q.state_ = saved;
        calcRow = savedRow;
        calcIndex = savedIndex;
        throw;
    }
    q.state_ = saved;
    calcRow = savedRow;
    calcIndex = savedIndex;
}

// ---------------------------------------------------------------- life cycle

void DataSet::Impl::checkActive() const
{
    if (q.state_ == State::Inactive)
        throw DataError(QStringLiteral("O conjunto de dados está fechado"));
}

// Shared by close(), the destructor and a failed open(). It drops the rows and the cursor without
// firing handlers or emitting signals, and keeps the fields and the statement for the next open().
void DataSet::Impl::resetState()
{
    ++closings;
    if (select)
        select->close();
    keyIndex.drop();
    // The deque keeps its map (a pointer for every 16 rows): giving it back would have the
    // allocator gather every text the rows just freed and return the heap's top, which the
    // next read would fault in again.
    rows.clear();
    cur = -1;
    // While closed there is no cursor to read from: fetchOne() returns at once because of this.
    fetchedAll = true;
    appendedTail = 0;
    idOfKey.clear();
    disconnect(onEnding);
    disconnect(onDetaching);
    disconnect(onFinishing);
    q.state_ = State::Inactive;
    q.eof_ = q.bof_ = true;
    q.modified_ = false;
}

// The order matters: the master's values go into the parameters before the statement executes, and
// the columns are bound before the first row is read, because readRow() needs columnField and the
// calculated fields need their indexes.
void DataSet::open()
{
    if (active())
        return;
    d->waitingForMaster = false;
    if (!db_)
        throw DataError(QStringLiteral("Conjunto de dados sem banco de dados"));
    d->fire(beforeOpen);

    Transaction* tr = transaction();
    // The statement outlives close(), so opening again does not create a new one. A new text,
    // database or transaction drops it.
    if (!d->select) {
        d->select = std::make_unique<Statement>(*db_, tr);
        d->select->sql().setLines(selectSql_.lines());
    }
    // Same-named parameters take the master's current row.
    Params& own = params();
    if (master_ && master_->dataSet()) {
        DataSet* m = master_->dataSet();
        for (int i = 0; i < own.count(); ++i) {
            Param& p = own.at(i);
            // A parameter that matches no field of the master keeps the caller's value. With the
            // master closed, a matching one becomes empty.
            if (Field* f = m->findField(p.name()))
                p.setValue(m->active() ? f->value() : QVariant());
        }
    }
    try {
        // The statement has parameters of its own, so the values are copied over by name before it
        // executes.
        Params& target = d->select->params();
        for (int i = 0; i < own.count(); ++i)
            target[own.at(i).name()].setValue(own.at(i).value());
        d->select->execute();
        if (!d->select->isSelect())
            throw DataError(QStringLiteral("O comando do conjunto de dados não é uma consulta"));
        d->bindFields();
        d->fetchedAll = false;
        d->appendedTail = 0;
        d->keyIndex.drop();
        d->rows.clear();
        // computeCalculated() puts back the state it found, so Browse has to be set before the
        // first rows are read.
        state_ = State::Browse;
        d->readAhead();
        d->orderRows();
        d->cur = d->findNext(0);
    } catch (...) {
        // A failed open() leaves the dataset closed, with no afterOpen and no signals, and the
        // error goes on to the caller.
        d->resetState();
        throw;
    }
    bof_ = true;
    eof_ = d->cur < 0;
    // The dataset closes with its transaction, unless only that transaction's own cursors end and
    // this select reads on another one.
    d->onEnding = connect(tr, &Transaction::ending, this, [this, tr] {
        if (tr->endsOwnCursorsOnly() && d->select && d->select->readOn() != tr)
            return;
        close();
    });
    // The rest of the select is read into memory while its cursor can still deliver. A select that
    // reads on another transaction is left alone.
    d->onFinishing = connect(tr, &Transaction::finishingCursors, this, [this, tr] {
        // Rows appended after those read stay last: the rest comes before them (the
        // current row and the insert's place move with it).
        if (d->select && d->select->readOn() == tr && !d->select->needsOwnTransaction())
            d->fetchAll();
    });
    // An error while closing, such as one from beforeClose, must not get in the way of the detach.
    // The dataset is then closed without further events.
    d->onDetaching = connect(db_, &Database::detaching, this, [this] {
        try {
            close();
        } catch (...) {
            d->resetState();
        }
    });
    d->emitStateChanged();
    d->emitLayoutChanged();
    d->fire(afterOpen);
    // The fields exist only once the statement ran: what afterOpen gives them (display
    // formats, labels) reaches the controls only if they read the row again.
    if (afterOpen)
        d->emitLayoutChanged();
    // Opening counts as arriving at a row: afterScroll fires although moveTo() took no part, even
    // when the result is empty.
    d->fire(afterScroll);
}

void DataSet::close()
{
    // Closing also gives up waiting for the master, even when the dataset is already closed, so
    // the master's next signal does not open it again.
    d->waitingForMaster = false;
    if (!active())
        return;
    // beforeClose can still read the rows; the signals and afterClose come when the state is
    // already Inactive.
    d->fire(beforeClose);
    d->resetState();
    d->emitStateChanged();
    d->emitLayoutChanged();
    d->fire(afterClose);
}

void DataSet::refresh()
{
    // Executes the select again without going through close() and open(), so their handlers do not
    // fire. The current record is looked for by its key first and by its position after that.
    d->checkActive();
    checkBrowseMode();
    d->fire(beforeRefresh);

    const QStringList keys = d->keys();
    const int oldRecNo = recNo();
    const bool hadAll = d->fetchedAll;
    const int hadRows = int(d->rows.size());
    QString currentKey;
    QHash<QString, qint64> ids;
    // Keys and ids have to be gathered before the rows are cleared; fetchOne() uses them to give
    // the rows their old ids.
    if (!keys.isEmpty()) {
        for (const Row& r : d->rows)
            ids.insert(d->keyOf(r), r.id);
        if (d->cur >= 0)
            currentKey = d->keyOf(d->rows[size_t(d->cur)]);
    }

    Params& own = params();
    Params& bound = d->select->params();
    for (int i = 0; i < own.count(); ++i)
        bound[own.at(i).name()].setValue(own.at(i).value());
    d->select->execute();
    d->keyIndex.drop();
    d->rows.clear();
    d->fetchedAll = false;
    d->appendedTail = 0;
    d->idOfKey = ids;
    d->cur = -1;
    // At least as many rows are read as were there before: with 300 read and a read-ahead of 50,
    // ensure(299) is asked. If everything had been read, everything is read again.
    if (hadAll)
        d->fetchAll();
    else
        d->ensure(std::max(hadRows, d->readAheadRows) - 1);
    d->orderRows();

    int target = -1;
    if (!currentKey.isEmpty()) {
        auto find = [&] {
            for (size_t i = 0; i < d->rows.size(); ++i) {
                if (d->keyOf(d->rows[i]) == currentKey)
                    return int(i);
            }
            return -1;
        };
        target = find();
        // A key that is not among the rows read so far may still come later, so the rest is read
        // before the row counts as gone. A row that the filter refuses counts as gone too.
        if (target < 0 && !d->fetchedAll) {
            d->fetchAll();
            target = find();
        }
        if (target >= 0 && !d->accept(target))
            target = -1;
    }
    if (target < 0) {
        // The row is gone (or has no key): the same position, or the last one.
        target = d->findNext(0);
        // The old number counted accepted rows, so the walk goes by findNext(). With an old number
        // of 5 and 3 rows left, it stops at the third.
        for (int n = 1; n < oldRecNo && target >= 0; ++n) {
            const int next = d->findNext(target + 1);
            if (next < 0)
                break;
            target = next;
        }
    }
    // The index is set directly, so beforeScroll and afterScroll do not fire; layoutChanged makes
    // the listeners read the row again. bof_ is true only if no accepted row comes before this
    // one.
    d->cur = target;
    bof_ = d->cur < 0 || d->findPrior(d->cur - 1) < 0;
    eof_ = d->cur < 0;
    d->emitLayoutChanged();
    d->fire(afterRefresh);
}

// ---------------------------------------------------------------- navigation

bool DataSet::Impl::accept(int index)
{
    if (!q.filtered_ || !q.onFilterRecord)
        return true;
    // The handler reads field values through the dataset, so the row in question becomes the
    // current one for the length of the call, in Browse state so that the edit buffer is not read
    // instead. Both are put back even if it throws, and no signal goes out.
    const int saved = cur;
    const State savedState = q.state_;
    cur = index;
    q.state_ = State::Browse;
    bool ok = false;
    try {
        ok = q.onFilterRecord(q);
    } catch (...) {
        cur = saved;
        q.state_ = savedState;
        throw;
    }
    cur = saved;
    q.state_ = savedState;
    return ok;
}

int DataSet::Impl::findNext(int from)
{
    // Rows are fetched as the search goes, so a filter that refuses many rows can make one step
    // read up to the end of the select. -1 means no further row passes.
    for (int i = qMax(0, from);; ++i) {
        ensure(i);
        if (i >= int(rows.size()))
            return -1;
        if (accept(i))
            return i;
    }
}

int DataSet::Impl::findPrior(int from)
{
    // Stepping back out of the appended rows passes the rows still unread.
    if (appendedTail > 0 && from == tailStart() - 1) {
        // The rows read now go between from and the appended ones. With 10 rows of which 2 were
        // appended, from is 7; after 30 more are read it becomes 37, the last row before those
        // two.
        const int before = int(rows.size());
        fetchAll();
        from += int(rows.size()) - before;
    }
    for (int i = qMin(from, int(rows.size()) - 1); i >= 0; --i) {
        if (accept(i))
            return i;
    }
    return -1;
}

bool DataSet::Impl::moveTo(int index)
{
    // Staying on the same row is no scroll, so neither handler fires and no signal is emitted.
    // beforeScroll still sees the old row, afterScroll the new one.
    if (index == cur)
        return false;
    fire(q.beforeScroll);
    cur = index;
    emitRecordChanged();
    fire(q.afterScroll);
    return true;
}

void DataSet::first()
{
    d->checkActive();
    checkBrowseMode();
    const int t = d->findNext(0);
    // When no row passes the filter the current index is left alone, and bof_ and eof_ are both
    // true.
    if (t >= 0)
        d->moveTo(t);
    bof_ = true;
    eof_ = t < 0;
}

void DataSet::last()
{
    d->checkActive();
    checkBrowseMode();
    // Rows appended after the rows read so far are the last ones: the rest of the select
    // comes before them.
    int t = -1;
    // If one of the appended rows passes the filter, the last row is found without reading the
    // rest of the select.
    for (int i = int(d->rows.size()) - 1; i >= d->tailStart() && t < 0; --i)
        if (d->accept(i))
            t = i;
    if (t < 0) {
        d->fetchAll();
        t = d->findPrior(int(d->rows.size()) - 1);
    }
    if (t >= 0)
        d->moveTo(t);
    eof_ = true;
    bof_ = t < 0;
}

void DataSet::next()
{
    d->checkActive();
    checkBrowseMode();
    const int t = d->cur < 0 ? -1 : d->findNext(d->cur + 1);
    // Stepping past the last row keeps the current row and only sets eof_, which is what ends a
    // loop over the rows.
    if (t < 0) {
        eof_ = true;
        return;
    }
    d->moveTo(t);
    bof_ = eof_ = false;
}

void DataSet::prior()
{
    d->checkActive();
    checkBrowseMode();
    const int t = d->cur < 0 ? -1 : d->findPrior(d->cur - 1);
    if (t < 0) {
        bof_ = true;
        return;
    }
    d->moveTo(t);
    bof_ = eof_ = false;
}

int DataSet::moveBy(int distance)
{
    d->checkActive();
    checkBrowseMode();
    // The steps are made on t, so the scroll handlers fire once for the whole jump. moveBy(5) with
    // 2 accepted rows ahead moves 2, sets eof_ and returns 2; moveBy(-3) with 1 row before returns
    // -1 and sets bof_.
    int moved = 0;
    int t = d->cur;
    while (t >= 0 && moved != distance) {
        const int n = distance > 0 ? d->findNext(t + 1) : d->findPrior(t - 1);
        if (n < 0)
            break;
        t = n;
        moved += distance > 0 ? 1 : -1;
    }
    if (moved != 0) {
        d->moveTo(t);
        bof_ = eof_ = false;
    }
    if (moved != distance) {
        if (distance > 0)
            eof_ = true;
        else
            bof_ = true;
    }
    return moved;
}

bool DataSet::isEmpty() const
{
    // A record being inserted counts, even when there are no other rows.
    if (state_ == State::Insert)
        return false;
    // This reads only as far as the first accepted row, whereas recordCount() reads the whole
    // select.
    return !active() || d->findNext(0) < 0;
}

int DataSet::recordCount() const
{
    if (!active())
        return 0;
    d->fetchAll();
    if (!filtered_ || !onFilterRecord)
        return int(d->rows.size());
    int n = 0;
    for (int i = 0; i < int(d->rows.size()); ++i)
        n += d->accept(i) ? 1 : 0;
    return n;
}

int DataSet::recordCountUpTo(int limit) const
{
    if (!active())
        return 0;
    // Reading stops once limit accepted rows were found: with limit 2, asking whether there is
    // more than one row reads no further than the second.
    int n = 0;
    for (int i = 0; n < limit; ++i) {
        d->ensure(i);
        if (i >= int(d->rows.size()))
            break;
        n += d->accept(i) ? 1 : 0;
    }
    return n;
}

int DataSet::recNo() const
{
    if (!active())
        return 0;
    // While a row's calculated fields are computed (during the fetch, too, when the
    // cursor has not reached it), the number is that row's: the rows that pass the
    // filter before it, plus itself. The filter is not asked about the row itself,
    // whose calculated fields are not complete yet.
    const bool calculating = state_ == State::CalcFields && d->calcRow;
    const int index = calculating ? d->calcIndex : d->cur;
    if (index < 0)
        return 0;
    if (!filtered_ || !onFilterRecord)
        return index + 1;
    // If the filter refuses the rows at indexes 1 and 3, the accepted row at index 4 has the
    // number 3: two rows before it, plus itself.
    int n = 0;
    for (int i = 0; i < index && i < int(d->rows.size()); ++i)
        n += d->accept(i) ? 1 : 0;
    if (calculating)
        return n + 1;
    return n + (index < int(d->rows.size()) && d->accept(index) ? 1 : 0);
}

void DataSet::setRecNo(int recNo)
{
    d->checkActive();
    checkBrowseMode();
    int t = -1;
    if (!filtered_ || !onFilterRecord) {
        // Every row counts: the number is the place (the rules return to an item of a
        // long account after each post).
        const int i = std::max(recNo, 1) - 1;
        // Numbers below 1 mean the first row. One past the end gives -1, and the current row stays
        // where it is.
        d->ensure(i);
        t = i < int(d->rows.size()) ? i : -1;
    } else {
        // With a filter the numbers count accepted rows only, as in recNo(), so the place has to
        // be found by walking from the first one.
        t = d->findNext(0);
        for (int n = 1; n < recNo && t >= 0; ++n)
            t = d->findNext(t + 1);
    }
    if (t >= 0) {
        d->moveTo(t);
        bof_ = eof_ = false;
    }
}

// ---------------------------------------------------------------- search

namespace {

bool rowMatches(const Row& r, const KeyMatch& m, bool ci, bool partial)
{
    for (qsizetype k = 0; k < m.fields.size(); ++k)
        if (!values::matches(r.values[size_t(m.fields[k])], m.wanted[k], ci, partial))
            return false;
    return true;
}

KeyMatch keyMatch(DataSet& ds, const QString& keyFields, const QVariant& keyValues)
{
    // wanted points either at the caller's keyValues or into several, so keyValues must live as
    // long as the result is used.
    KeyMatch m;
    // A form that finds row after row asks by one field: no list of names or values is
    // made for it.
    if (!keyFields.isEmpty() && !keyFields.contains(QLatin1Char(';'))) {
        m.fields.push_back(ds.field(keyFields.trimmed()).index());
        m.wanted = &keyValues;
        return m;
    }
    const QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& n : names)
        m.fields.push_back(ds.field(n.trimmed()).index());
    // "ID;" has a separator but names one field, so the value is taken as it is and not as a list.
    if (names.size() == 1) {
        m.wanted = &keyValues;
        return m;
    }
    // "ID;ITEM" needs a list of exactly two values. A plain number converts to an empty list and
    // is refused here.
    m.several = keyValues.toList();
    if (m.several.size() != m.fields.size())
        throw DataError(QStringLiteral("Busca por %1 com %2 valores").arg(keyFields).arg(m.several.size()));
    // The pointer stays good when m is returned, because copying or moving a QList keeps the same
    // storage.
    m.wanted = m.several.constData();
    return m;
}

}  // namespace

// Returns the first row, in the rows' order, that matches and passes the filter. It searches only
// what was read, so callers fetch everything first.
int DataSet::Impl::firstMatch(const KeyMatch& m, bool ci, bool partial)
{
    // The comparison comes first, so the filter handler runs only for rows that match.
    const auto check = [&](int i) { return rowMatches(rows[size_t(i)], m, ci, partial) && accept(i); };
    // Calculated and lookup values are written while rows are read and shown, so only a
    // stored field's values are indexed.
    if (m.fields.size() == 1 && !ci && !partial && q.fields_[size_t(m.fields.front())]->kind() == FieldKind::Data
        && DataSetKeyIndex::applies(*m.wanted)) {
        // When the index has no answer for this value, the search falls through to comparing row
        // by row.
        if (const auto some = keyIndex.candidates(rows, m.fields.front(), *m.wanted)) {
            // The rows holding the number need no comparison; the others get the usual one.
            // Both lists are in the rows' order: the first to pass of either is the answer.
            auto holding = some->holding.begin();
            auto other = some->others.begin();
            while (holding != some->holding.end() || other != some->others.end()) {
                // The two lists are merged by place: holding 4, 9 and others 2, 6 are visited as
                // 2, 4, 6, 9.
                if (other == some->others.end() || (holding != some->holding.end() && *holding < *other)) {
                    if (accept(*holding))
                        return *holding;
                    ++holding;
                } else {
                    if (check(*other))
                        return *other;
                    ++other;
                }
            }
            return -1;
        }
    }
    for (int i = 0; i < int(rows.size()); ++i)
        if (check(i))
            return i;
    return -1;
}

bool DataSet::locate(const QString& keyFields, const QVariant& keyValues, int options)
{
    d->checkActive();
    checkBrowseMode();
    // An unknown field or a wrong number of values throws here, before the whole select is read.
    const KeyMatch m = keyMatch(*this, keyFields, keyValues);
    const bool ci = options & CaseInsensitive;
    const bool partial = options & PartialKey;
    d->fetchAll();
    const int i = d->firstMatch(m, ci, partial);
    // When nothing is found, the current record, bof_ and eof_ stay as they were.
    if (i < 0)
        return false;
    d->moveTo(i);
    bof_ = eof_ = false;
    return true;
}

QVariant DataSet::lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    d->checkActive();
    // Unlike locate(), this neither moves the current row nor leaves an edit, and it matches
    // exactly. The result comes from the stored rows, so an edit that is still in the buffer does
    // not show in it.
    const KeyMatch m = keyMatch(*this, keyFields, keyValues);
    d->fetchAll();
    const int i = d->firstMatch(m, false, false);
    if (i >= 0) {
        const Row& r = d->rows[size_t(i)];
        const QStringList names = resultFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (names.size() == 1)
            return r.values[size_t(field(names.front().trimmed()).index())];
        QVariantList out;
        for (const QString& n : names)
            out << r.values[size_t(field(n.trimmed()).index())];
        return out;
    }
    return QVariant();
}

Bookmark DataSet::bookmark() const
{
    if (!active() || state_ == State::Insert || d->cur < 0)
        return std::nullopt;
    // The id is used and not the index, because indexes shift when rows are put in before this
    // one.
    return d->rows[size_t(d->cur)].id;
}

bool DataSet::bookmarkValid(const Bookmark& b) const
{
    if (!b || !active())
        return false;
    // Only the rows read so far are looked at, and the filter is not asked, while gotoBookmark()
    // does ask it.
    return std::any_of(d->rows.begin(), d->rows.end(), [&](const Row& r) { return r.id == *b; });
}

void DataSet::gotoBookmark(const Bookmark& b)
{
    d->checkActive();
    checkBrowseMode();
    if (b) {
        for (int i = 0; i < int(d->rows.size()); ++i) {
            if (d->rows[size_t(i)].id == *b && d->accept(i)) {
                d->moveTo(i);
                bof_ = eof_ = false;
                return;
            }
        }
    }
    // An empty bookmark, a row that is no longer there and a row the filter refuses all end here.
    throw DataError(Messages::recordNotFound);
}

void DataSet::setFiltered(bool filtered)
{
    // Setting true while it is already true runs the filter again, so a changed condition takes
    // effect. Setting false twice does nothing.
    if (filtered == filtered_ && !filtered)
        return;
    filtered_ = filtered;
    if (!active())
        return;
    checkBrowseMode();
    const int t = d->findNext(0);
    // If no row passes, moveTo(-1) leaves the dataset without a current row; first() would keep
    // the old one.
    if (t != d->cur)
        d->moveTo(t);
    bof_ = true;
    eof_ = t < 0;
    d->emitLayoutChanged();
}

// ---------------------------------------------------------------- controls and signals

void DataSet::disableControls()
{
    ++controlsDisabled_;
}

void DataSet::enableControls()
{
    if (controlsDisabled_ == 0)
        return;
    // Calls nest: two disableControls() need two enableControls(), and only the last one emits,
    // once, however many changes came in between.
    if (--controlsDisabled_ == 0 && d->changedWhileDisabled) {
        d->changedWhileDisabled = false;
        emit layoutChanged();
    }
}

void DataSet::Impl::emitRecordChanged()
{
    // The signal goes out even while controls are disabled. The flag makes enableControls() emit
    // layoutChanged() afterwards, and the other three emitters work the same way.
    changedWhileDisabled |= q.controlsDisabled_ > 0;
    emit q.recordChanged();
}

void DataSet::Impl::emitLayoutChanged()
{
    changedWhileDisabled |= q.controlsDisabled_ > 0;
    emit q.layoutChanged();
}

void DataSet::Impl::emitDataChanged(Field* f)
{
    changedWhileDisabled |= q.controlsDisabled_ > 0;
    emit q.dataChanged(f);
}

void DataSet::Impl::emitStateChanged()
{
    changedWhileDisabled |= q.controlsDisabled_ > 0;
    emit q.stateChanged();
}

// ---------------------------------------------------------------- master-detail

void DataSet::setMasterSource(DataSource* master)
{
    if (master == master_)
        return;
    // The old connections go first, or the dataset would follow two masters at once.
    for (auto& c : d->masterConnections)
        disconnect(c);
    d->masterConnections.clear();
    d->waitingForMaster = false;
    master_ = master;
    // Taking the master away only ends the following; an open dataset stays open with its rows.
    if (!master)
        return;
    // A detail follows its master's row. When the master closes because their
    // transaction ends, the detail is not reopened on the ending transaction (its cursor
    // would outlive the transaction committed under it): it closes and opens again with
    // its master.
    auto follow = [this] {
        // A detail that nobody opened stays closed. One that was closed because the master's
        // transaction ended is waiting, and goes on to open again.
        if (!active() && !d->waitingForMaster)
            return;
        if (active() && (state_ == State::Insert || state_ == State::Edit)) {
            // The master is read again because the work on this transaction was undone:
            // the row typed here is not posted outside that work (see Transaction::rereading).
            const Transaction* tr = transaction();
            // KeepingEdits leaves the detail and the row being typed untouched. CancellingEdits
            // drops that row, and the detail then closes and follows as usual.
            if (tr && tr->rereading() == Transaction::Rereading::KeepingEdits)
                return;
            if (tr && tr->rereading() == Transaction::Rereading::CancellingEdits)
                cancel();
        }
        if (active())
            checkBrowseMode();
        close();
        // The master closed because its database is letting go: the detail stays closed.
        if (db_ && db_->disconnecting())
            return;
        const DataSet* mestre = master_ ? master_->dataSet() : nullptr;
        const Transaction* tr = transaction();
        if (mestre && !mestre->active() && tr && tr->isEnding()) {
            // This has to come after close(), which clears the flag. The master's next signal runs
            // this function again, and the detail opens once the master is active.
            d->waitingForMaster = true;
            return;
        }
        // open() copies the values of the master's new row into the parameters of the same name,
        // which is what makes the detail follow.
        open();
    };
    d->masterConnections.push_back(connect(master, &DataSource::recordChanged, this, follow));
    d->masterConnections.push_back(connect(master, &DataSource::layoutChanged, this, follow));
    // A field changes alone while the master browses only when its row was read again: the
    // detail follows when it selects by that field.
    d->masterConnections.push_back(connect(master, &DataSource::dataChanged, this, [this, follow](Field* f) {
        // Values typed into the master are set in Edit or Insert state, so they do not reopen the
        // detail. A signal without a field makes it follow in any state.
        if (!f || (f->dataSet().state() == State::Browse && params().find(f->fieldName())))
            follow();
    }));
}

}  // namespace db
