/*
 * Carries a row through the edit cycle and builds and runs the SQL that stores it. An insert or
 * edit works on a separate buffer while the fetched rows stay untouched; post checks the buffer,
 * writes it through a given or generated statement, takes back what the server returned, and only
 * then moves it into the rows. Generated statements depend on the table's columns being loaded
 * before fields are mapped to them. Prepared statements, parameter sources and insert texts are
 * cached, so repeated saves skip that work. A failed save either restores the earlier row or is
 * noted as in doubt when its outcome cannot be known.
 */
#include "platform/db/DataSetImpl.h"

#include "platform/db/EngineError.h"
#include "platform/db/Messages.h"
#include "platform/db/SaveInDoubt.h"
#include "platform/db/Values.h"
#include "platform/db/GeneratorSql.h"
#include "platform/db/Identifier.h"

namespace db {

// One hook serves every dataset. The function-local static is built on the first call, so
// assigning it during start-up does not depend on the order in which other globals are
// initialised.
std::function<void(DataSet&)>& updateRecordHook()
{
    static std::function<void(DataSet&)> f;
    return f;
}

// ---------------------------------------------------------------- the edit cycle

// The select's cursor may reach a row this transaction inserted after it opened. A row
// appended before the rest is read is told from the others by the key its insert returns
// (generated inserts return every column); without one, the rest is read first, so that
// posting into a large set does not cost the reading of the whole set.
bool DataSet::Impl::appendsUnread() const
{
    // All three conditions are needed: a hand-written insert may return nothing, and without an
    // update table or key there is nothing to recognise the appended row by.
    return q.insertSql_.isEmpty() && !updateTable.isEmpty() && !keys().isEmpty();
}

// Shared by insert and append. A pending edit is settled first, and the before events fire while
// the state is still Browse, so a handler that throws there leaves nothing to undo.
void DataSet::Impl::beginInsert(bool atEnd)
{
    checkActive();
    q.checkBrowseMode();
    fire(q.beforeInsert);
    fire(q.beforeScroll);
    if (atEnd && !appendsUnread())
        fetchAll();
    // Kept so that a cancel, or an onNewRecord that throws, can put the cursor back on the row it
    // left.
    savedCur = cur;
    // An insert into an empty set has no row to stand before, so it becomes an append.
    insertAtEnd = atEnd || cur < 0;
    // With 5 rows read and the cursor on index 2, insert gives 2, so the new row goes before the
    // current one, and append gives 5.
    insertAt = insertAtEnd ? int(rows.size()) : cur;
    // The buffer starts with one null per field. Its id stays 0 until post assigns a real one, so
    // the row has no identity of its own while it is being typed.
    buffer.values.assign(q.fields_.size(), QVariant());
    buffer.id = 0;
    q.state_ = State::Insert;
    try {
        if (hasCalculated)
            computeCalculated(buffer, insertPlace());
        fire(q.onNewRecord);
    } catch (...) {
        // No signal has gone out yet for the Insert state, so restoring the members is enough and
        // the controls never see the attempt.
        q.state_ = State::Browse;
        cur = savedCur;
        q.modified_ = false;
        throw;
    }
    // Defaults set by onNewRecord do not count as typing: checkBrowseMode then cancels a new row
    // the user never touched instead of posting it.
    q.modified_ = false;
    emitStateChanged();
    emitRecordChanged();
    fire(q.afterInsert);
    fire(q.afterScroll);
}

void DataSet::insert()
{
    d->beginInsert(false);
}

void DataSet::append()
{
    d->beginInsert(true);
}

void DataSet::edit()
{
    // Calling it again during an edit or insert does nothing and keeps what was typed. On an empty
    // set it starts an insert instead.
    d->checkActive();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (d->cur < 0) {
        insert();
        return;
    }
    d->fire(beforeEdit);
    // The edit works on a copy. The stored row keeps the old values, which cancel falls back on
    // and modifyStatement compares against.
    d->buffer = d->rows[size_t(d->cur)];
    state_ = State::Edit;
    modified_ = false;
    d->emitStateChanged();
    d->fire(afterEdit);
}

// Throws at the first data field that is required but null, or whose text is too long. Calculated
// and lookup fields are passed over, since they are not stored.
void DataSet::Impl::checkRow()
{
    const bool inserting = q.state_ == State::Insert;
    for (const auto& f : q.fields_) {
        if (f->kind() != FieldKind::Data)
            continue;
        const QVariant& v = buffer.values[size_t(f->index())];
        const bool fromGenerator = inserting && generator && generator->field == f->fieldName();   // drawn below
        if (f->required && values::isNull(v) && !fromGenerator)
            throw DataError(Messages::requiredField.arg(Messages::nameOf(*f)));
        // The length is counted in QString units, not bytes, and only for values that really hold
        // a string; a size of 0 means no limit.
        if ((f->dataType() == FieldType::String) && f->size > 0 && v.typeId() == QMetaType::QString &&
            v.toString().size() > f->size)
            throw DataError(QStringLiteral("O campo '%1' aceita no máximo %2 caracteres.").arg(Messages::nameOf(*f)).arg(f->size));
    }
}

namespace {
namespace WS_UNIDADE {

// True for failures after which the server's answer is unknown or its storage failed. Other engine
// errors are plain refusals, whose work can be released at once.
bool leavesSaveInDoubt(const EngineError& e)
{
    return e.connectionLost() || e.afterLostConnection() || e.writeFailure();
}

// The post that met the failure, as the look-up after the reattach needs it: the key is
// the one the insert drew (kept in the returned values), or the one typed.
SaveInDoubt doubtOf(DataSet& ds, const std::vector<QVariant>& typed, const QVariant& rowKey, bool inserting,
                    bool sent, const EngineError& e)
{
    SaveInDoubt doubt;
    doubt.dataSet = &ds;
    doubt.keyFields = ds.keyFields();
    doubt.inserting = inserting;
    doubt.sent = sent;
    // A lost connection takes precedence: an error that reports both is not treated as a disk
    // failure.
    doubt.diskFailure = e.writeFailure() && !e.connectionLost();
    doubt.typed = typed;
    // An edited row already had its key before the save, so the key captured by post is used as it
    // is.
    if (!inserting) {
        doubt.key = rowKey;
        return doubt;
    }
    QVariantList key;
    // Each key part comes from the returned values first, then from what was typed. For
    // "CODIGOCPS;ITEM", a drawn CODIGOCPS can be combined with an ITEM the user entered.
    for (const QString& name : ds.keyFields().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QVariant v = ds.returnedValues().value(name.trimmed().toUpper());
        if (!v.isValid() || v.isNull()) {
            const Field* f = ds.findField(name.trimmed());
            if (f && size_t(f->index()) < typed.size())
                v = typed[size_t(f->index())];
        }
        if (!v.isValid() || v.isNull())
            return doubt;   // no key to look for
        key << v;
    }
    // A single key is stored as a plain value and a compound one as a list, the same form
    // fieldValues gives for edited rows.
    if (!key.isEmpty())
        doubt.key = key.size() == 1 ? key.front() : QVariant(key);
    return doubt;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters: checks and beforePost come first, then the write into the buffer, then the
// move into the rows, then afterPost and the commit. Until the write has succeeded the dataset
// stays in Edit or Insert with the typed values.
void DataSet::post()
{
    d->checkActive();
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // Must run before checkRow, otherwise text still sitting in a control would be neither checked
    // nor saved.
    if (updateRecordHook())
        updateRecordHook()(*this);
    d->checkRow();
    try {
        // Still in Edit or Insert here, so a handler can change field values and they are written.
        d->fire(beforePost);
    } catch (const Abort&) {
        // Refused by the save's own checks (often under the locks they took).
        if (Transaction* tr = transaction())
            tr->releaseRefusedWork();
        throw;
    } catch (const EngineError& e) {
        // Or by the database (a row another workstation held past the lock wait, a rule
        // of the engine met by a check's own write): the locks taken before it go as well.
        // A connection lost meanwhile is the reconnection's to settle.
        if (Transaction* tr = transaction(); tr && !WS_UNIDADE::leavesSaveInDoubt(e))
            tr->releaseRefusedWork();
        throw;
    }

    // Remembered because the state turns to Browse halfway through, while the later steps still
    // need to know which kind of save this was.
    const bool inserting = state_ == State::Insert;
    // The write puts a drawn key and returned values into the buffer. This copy brings back
    // exactly what was typed, and also supplies the values recorded when a save is in doubt.
    const Row before = d->buffer;
    // Identifies the edited row if the save ends in doubt. It stays invalid for an insert, whose
    // key may be drawn only during the write.
    const QVariant rowKey = inserting || keyFields().isEmpty() || isEmpty() ? QVariant() : fieldValues(keyFields());
    takeSaveInDoubt();   // a new save: an earlier doubt is no longer the one to settle
    try {
        d->putReturnedAside(returned_);
        // Steps the generator separately only when the insert cannot draw the key itself, as with
        // a hand-written insert or a generator field that maps to no table column.
        if (inserting && d->generator && d->keyDrawnInInsert() < 0) {
            Field& key = field(d->generator->field);
            QVariant& v = d->buffer.values[size_t(key.index())];
            // Kept prepared like the writes: a form appending many rows steps its
            // generator once per row without preparing the read each time.
            v = d->preparedStatement(generatorStepSql(d->generator->name, d->generator->increment)).scalar().toLongLong();
            returned_.insert(key.fieldName(), v);
        }
        const Impl::Write w = inserting ? d->insertStatement() : d->modifyStatement();
        // An edit that changed no column yields an empty text. The write is skipped, but the
        // refresh and the afterPost rules still run.
        if (!w.text.isEmpty()) {
            const Row* old = inserting ? nullptr : &d->rows[size_t(d->cur)];
            d->runWrite(w, d->buffer, old, &d->buffer);
        }
        // Runs after the write so that values computed by triggers replace those in the buffer
        // before it becomes the stored row.
        if (!refreshSql_.isEmpty())
            d->runRefresh(d->buffer);
    } catch (const EngineError& e) {
        d->buffer = before;
        if (WS_UNIDADE::leavesSaveInDoubt(e)) {
            // The row's statement may have run before what followed it failed (the
            // refresh of what the server computed): nobody commits it now.
            if (Transaction* tr = transaction())
                tr->noteFailedWrite(e);
            // Recorded with sent as false, because the failure came while the statements
            // themselves were running, before the handlers that might commit.
            noteSaveInDoubt(WS_UNIDADE::doubtOf(*this, before.values.toVector(), rowKey, inserting, false, e));
        } else if (Transaction* tr = transaction()) {
            // Refused by the database (the row held by another workstation past the lock
            // wait, a trigger's exception, a constraint): what its checks locked and wrote
            // goes with it, and the row typed stays in its edit.
            tr->releaseRefusedWork();
        }
        throw;
    } catch (...) {
        // Other errors, such as an update that matched no row, also restore the typed values and
        // leave the edit open.
        d->buffer = before;
        throw;
    }

    Impl::PostedRow posted;
    posted.inserting = inserting;
    posted.key = rowKey;
    Row replaced;   // an edit's row as it stood: its rules may still refuse the save
    if (inserting) {
        const int at = d->insertPlace();
        // Decided before the row goes in. While part of the select is unread, appended rows are
        // counted as a tail so they can be told from the rows read in order.
        const bool intoTail = !d->fetchedAll && at >= d->tailStart();
        // Stored as a row id rather than an index, because the insertion below shifts the indexes.
        if (d->savedCur >= 0 && size_t(d->savedCur) < d->rows.size())
            posted.insertedAfter = d->rows[size_t(d->savedCur)].id;
        // The id is given only once the write has succeeded, so an insert that fails uses none up.
        d->buffer.id = d->nextId++;
        // Dropped before the rows shift, since an index built over the old arrangement would no
        // longer match them.
        d->keyIndex.drop();
        d->rows.insert(d->rows.begin() + at, std::move(d->buffer));
        if (intoTail)
            ++d->appendedTail;
        d->cur = at;
    } else {
        d->keyIndex.drop();
        // The old row is moved out rather than discarded, so a refusal by afterPost can put it
        // back.
        replaced = std::exchange(d->rows[size_t(d->cur)], std::move(d->buffer));
    }
    posted.id = d->rows[size_t(d->cur)].id;
    posted.values = d->rows[size_t(d->cur)].values.begin();
    d->buffer.values.assign(fields_.size(), QVariant());
    state_ = State::Browse;
    modified_ = false;
    bof_ = eof_ = false;
    // Computed again on the stored row, since the values returned by the server may differ from
    // those the buffer was calculated with.
    if (d->hasCalculated)
        d->computeCalculated(d->rows[size_t(d->cur)], d->cur);
    d->emitStateChanged();
    d->emitDataChanged(nullptr);
    // The row's statement ran; the handlers after it commonly commit and reopen. A
    // connection lost there, or a write the server's disk refused (a page the reopen
    // needed), may have come after the commit: the save may be stored.
    const auto inDoubt = [&](EngineError& e) {
        if (!WS_UNIDADE::leavesSaveInDoubt(e))
            return false;
        // The caller receives this same exception, so the mark travels with it when it is
        // rethrown.
        e.setSaveInFlight(true);
        // Whatever the rules left uncommitted goes: the save is either stored already or not at all.
        if (Transaction* tr = transaction())
            tr->noteFailedWrite(e);
        noteSaveInDoubt(WS_UNIDADE::doubtOf(*this, before.values.toVector(), rowKey, inserting, true, e));
        return true;
    };
    Transaction* tr = transaction();
    // Commits and closings are noted before the handlers run, so that a commit or a reopening done
    // inside afterPost can be told apart afterwards.
    posted.commits = tr ? tr->commitCount() : 0;
    posted.closings = d->closings;
    // A refusal already pending before afterPost is not blamed on this save; only one that appears
    // during the handlers makes it fail.
    const bool refusedBefore = tr && tr->refused();
    try {
        {
            // The inner block ends the rules' scope before the refusal check that follows it.
            Impl::SaveRules rules(tr);
            d->fire(afterPost);
        }
        // A save of the rules refused, and the rules went on: the save they belong to fails.
        if (tr && !refusedBefore)
            tr->throwIfRefused();
    } catch (EngineError& e) {
        // A row whose save is in doubt stays as posted, because it may already be stored; a plain
        // refusal is undone.
        if (!inDoubt(e))
            d->undoRefusedRules(posted, before, std::move(replaced), std::current_exception());
        throw;
    } catch (...) {
        d->undoRefusedRules(posted, before, std::move(replaced), std::current_exception());
        throw;
    }
    try {
        // Outside the earlier try on purpose: an error at commit may be noted as in doubt, but the
        // posted row is not rolled back in memory.
        d->commitSave();
    } catch (EngineError& e) {
        inDoubt(e);
        throw;
    }
}

// Does nothing unless an edit or insert is pending. A beforeCancel that throws keeps the edit
// open, since the state changes only after it. Nothing is written, because the stored rows were
// never altered.
void DataSet::cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    d->fire(beforeCancel);
    const bool wasInsert = state_ == State::Insert;
    state_ = State::Browse;
    modified_ = false;
    d->buffer.values.assign(fields_.size(), QVariant());
    if (wasInsert)
        d->cur = d->savedCur;
    // Both flags are set only when there is no current row, for example after cancelling the first
    // insert into an empty set.
    eof_ = bof_ = d->cur < 0;
    d->emitStateChanged();
    d->emitDataChanged(nullptr);
    if (wasInsert)
        d->emitRecordChanged();
    d->fire(afterCancel);
    if (wasInsert)
        d->fire(afterScroll);
}

// Deletes in the database first and in memory second, so a refused write leaves the rows as they
// were. The cursor then goes to the next accepted row, or to the previous one when none follows.
void DataSet::remove()
{
    d->checkActive();
    // A row still being inserted does not exist in the table, so deleting it is just a cancel.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (d->cur < 0)
        throw DataError(QStringLiteral("Não há registro para excluir"));
    d->fire(beforeDelete);
    d->fire(beforeScroll);
    // Refers to the stored row, not the edit buffer: a key changed in an unposted edit must not
    // decide which row is deleted.
    const Row& current = d->rows[size_t(d->cur)];
    const Impl::Write w = d->deleteStatement();
    d->runWrite(w, current, &current, nullptr);

    const bool wasEdit = state_ == State::Edit;
    d->keyIndex.drop();
    // Worked out while the row is still in place, because the erase changes the row count.
    const bool fromTail = d->appendedTail > 0 && d->cur >= d->tailStart();
    if (fromTail)
        --d->appendedTail;
    d->rows.erase(d->rows.begin() + d->cur);
    state_ = State::Browse;
    modified_ = false;
    // An appended row is followed by the rows appended after it, not by the unread ones.
    int t = -1;
    // The search stays within the rows in memory. After erasing index 3, the row that was at 4 is
    // now at 3, so it starts at the cursor's own index.
    if (fromTail)
        for (int i = d->cur; i < int(d->rows.size()) && t < 0; ++i)
            t = d->accept(i) ? i : -1;
    else
        t = d->findNext(d->cur);
    // With the whole select read, the cursor lands on the last accepted row, searched backwards
    // from the end.
    if (t < 0 && fromTail) {
        d->fetchAll();   // the last appended row went: the new last row may be unread still
        t = d->findPrior(int(d->rows.size()) - 1);
    } else if (t < 0) {
        // Nothing accepted follows, so the search goes back from the row before the erased one; -1
        // means the set is now empty to the user.
        t = d->findPrior(d->cur - 1);
    }
    d->cur = t;
    eof_ = bof_ = t < 0;
    if (wasEdit)
        d->emitStateChanged();
    d->emitRecordChanged();
    try {
        Impl::SaveRules rules(transaction());
        d->fire(afterDelete);
    } catch (const EngineError& e) {
        // A connection lost there is the reconnection's to settle.
        if (!WS_UNIDADE::leavesSaveInDoubt(e))
            d->undoRefusedDelete(std::current_exception());
        // The exception always reaches the caller; when the outcome is in doubt the row stays
        // removed in memory.
        throw;
    } catch (...) {
        d->undoRefusedDelete(std::current_exception());
        throw;
    }
    // Comes before afterScroll, so a scroll handler that throws can no longer undo the delete.
    d->commitSave();
    d->fire(afterScroll);
}

// Commits only outside a unit and only when the transaction has changes, so an edit that wrote
// nothing causes no empty commit.
void DataSet::Impl::commitSave()
{
    Transaction* tr = q.transaction();
    if (tr && tr->unitDepth() == 0 && tr->changed())
        tr->commitWork();
}

void DataSet::checkBrowseMode()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // Has to come before the modified test: storing what was typed in a control may be the only
    // thing that marks the row as modified.
    if (updateRecordHook())
        updateRecordHook()(*this);
    if (modified_)
        post();
    else
        cancel();
}

// Only a change to a data field during an edit or insert recomputes the calculated fields, and on
// the buffer. The controls are told in any case, after the recomputation, so they read fresh
// values.
void DataSet::notifyFieldChanged(Field& field)
{
    if ((state_ == State::Edit || state_ == State::Insert) && d->hasCalculated && field.kind() == FieldKind::Data)
        d->computeCalculated(d->buffer, state_ == State::Insert ? d->insertPlace() : d->cur);
    d->emitDataChanged(&field);
}

// ---------------------------------------------------------------- update statements

QString DataSet::keyFields() const
{
    return d->keys().join(QLatin1Char(';'));
}

// The key set with the update table wins; otherwise the fields flagged as part of the key are
// used, in field order. An empty list means rows cannot be addressed by key.
QStringList DataSet::Impl::keys() const
{
    if (!keyFields.isEmpty())
        return keyFields;
    QStringList out;
    for (const auto& f : q.fields_) {
        if (f->providerInKey)
            out << f->fieldName();
    }
    return out;
}

// Reads the table's column names once from the Firebird system tables and keeps them. Computed
// columns are left out because they cannot be written.
const QStringList& DataSet::Impl::updateColumns()
{
    if (!tableColumns.isEmpty() || updateTable.isEmpty())
        return tableColumns;
    Statement st(*q.db_, q.transaction());
    st.setSql(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :T AND F.RDB$COMPUTED_BLR IS NULL ORDER BY RF.RDB$FIELD_POSITION"));
    st.param(QStringLiteral("T")).setValue(updateTable);
    st.execute();
    while (st.next())
        tableColumns << st.value(0).toString();
    tableColumnSet = QSet<QString>(tableColumns.cbegin(), tableColumns.cend());
    // The field-to-column map was worked out against the previous column set, so it has to be
    // built again.
    forgetColumnsOfFields();
    if (tableColumns.isEmpty())
        throw DataError(QStringLiteral("Tabela %1 não encontrada").arg(updateTable));
    return tableColumns;
}

// Gives the table column a field writes to, or an empty string when it must stay out of generated
// statements. Requires updateColumns to have run, since a name missing from the loaded set is
// cleared.
QString DataSet::Impl::columnOf(const Field& f) const
{
    if (f.kind() != FieldKind::Data || !f.providerInUpdate)
        return {};
    // The whole map is rebuilt when it was invalidated or the number of fields changed, then
    // answered by index.
    if (!columnsOfFieldsKnown || columnOfField.size() != q.fields_.size()) {
        columnOfField.assign(q.fields_.size(), QString());
        for (const auto& field : q.fields_) {
            QString& column = columnOfField[size_t(field->index())];
            if (!field->origin.isEmpty()) {
                const qsizetype dot = field->origin.indexOf(QLatin1Char('.'));
                // For an update table CLIENTES, an origin of CLIENTES.NOME gives NOME, while
                // CIDADES.NOME from a join gives nothing and is never written.
                if (field->origin.left(dot).compare(updateTable, Qt::CaseInsensitive) == 0)
                    column = field->origin.mid(dot + 1);
            } else {
                column = field->fieldName();
            }
            if (!tableColumnSet.contains(column))
                column.clear();
        }
        columnsOfFieldsKnown = true;
    }
    return columnOfField[size_t(f.index())];
}

namespace {

}  // namespace

// Returns true when a hand-written statement was taken. Otherwise it prepares for a generated one
// by loading the columns, or throws the given refusal when there is no update table.
bool DataSet::Impl::useExplicit(const SqlText& sql, const QString& refusal, Write& w)
{
    if (!sql.isEmpty()) {
        w.text = sql.text();
        return true;
    }
    if (updateTable.isEmpty())
        throw DataError(refusal);
    updateColumns();
    // Tells runWrite to match returned columns by position and to treat zero affected rows as an
    // error.
    w.generated = true;
    return false;
}

// Column names and field indexes are added in the same step, so position n of RETURNING belongs to
// w.returning[n]; runWrite relies on that.
QStringList DataSet::Impl::returningColumns(Write& w, const std::function<void(const Field&, const QString&)>& each)
{
    QStringList ret;
    for (const auto& f : q.fields_) {
        const QString c = columnOf(*f);
        if (c.isEmpty())
            continue;
        ret << quotedIdentifier(c);
        w.returning.push_back(f->index());
        each(*f, c);
    }
    return ret;
}

// Returns the index of the key field that the generated insert fills from the generator, or -1
// when post must step the generator itself.
int DataSet::Impl::keyDrawnInInsert()
{
    if (!generator || !q.insertSql_.isEmpty() || updateTable.isEmpty())
        return -1;
    updateColumns();
    const Field* key = q.findField(generator->field);
    return key && !columnOf(*key).isEmpty() ? key->index() : -1;
}

// The text depends on which fields are filled, so that pattern forms a shape and the text is
// reused for rows with the same one. Values travel as parameters and never enter the text.
DataSet::Impl::Write DataSet::Impl::insertStatement()
{
    Write w;
    if (useExplicit(q.insertSql_, QStringLiteral("O conjunto de dados não pode incluir registros"), w))
        return w;
    InsertShape shape;
    shape.table = updateTable;
    const int drawn = keyDrawnInInsert();
    shape.drawn = drawn;
    if (drawn >= 0) {
        shape.generator = generator->name;
        shape.increment = generator->increment;
    }
    shape.fields.reserve(q.fields_.size());
    for (const auto& f : q.fields_) {
        if (columnOf(*f).isEmpty())
            continue;
        // An empty value is left out: the column's default or trigger fills it.
        shape.fields.emplace_back(f->index(), f->index() == drawn || !values::isNull(buffer.values[size_t(f->index())]));
    }
    // The column epoch and field count belong to the shape, so a text built for an earlier set of
    // columns or fields does not match.
    shape.columnsEpoch = columnsEpoch;
    shape.fieldCount = q.fields_.size();
    for (const GeneratedInsert& g : generatedInserts)
        if (g.shape == shape) {
            w.text = g.text;
            w.returning = g.returning;
            w.returned = g.returned;
            return w;
        }
    QStringList cols, vals, ret;
    auto returned = std::make_shared<Returned>();
    QHash<QString, int> columnOfName;
    for (const auto& [index, filled] : shape.fields) {
        const QString quoted = quotedIdentifier(columnOf(*q.fields_[size_t(index)]));
        // Taken before the append, so it is the position the column is about to get in RETURNING.
        columnOfName.insert(q.fields_[size_t(index)]->fieldName(), int(ret.size()));
        ret << quoted;
        w.returning.push_back(index);
        if (!filled)
            continue;
        cols << quoted;
        vals << (index == drawn ? generatorValueSql(generator->name, generator->increment)
                                : QLatin1Char(':') + q.fields_[size_t(index)]->fieldName());
    }
    for (auto it = columnOfName.cbegin(); it != columnOfName.cend(); ++it)
        returned->names.insert(it.key(), QVariant());
    // Lists, in the order names is walked, where each value sits in RETURNING. If NOME and CODIGO
    // are returned at 0 and 1 and names is walked as CODIGO, NOME, this holds 1, 0.
    for (auto it = returned->names.cbegin(); it != returned->names.cend(); ++it)
        returned->column.push_back(columnOfName.value(it.key()));
    w.returned = returned;
    w.text = QStringLiteral("INSERT INTO %1").arg(quotedIdentifier(updateTable));
    // With every field empty there is no column list to write, and DEFAULT VALUES still creates
    // the row.
    w.text += cols.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                             : QStringLiteral(" (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
    if (!ret.isEmpty())
        w.text += QStringLiteral(" RETURNING ") + ret.join(QStringLiteral(", "));
    constexpr size_t kMaximo = 8;
    // At eight shapes the whole cache is emptied and starts again, which bounds both memory and
    // the linear search above.
    if (generatedInserts.size() >= kMaximo)
        generatedInserts.clear();
    generatedInserts.push_back({std::move(shape), w.text, w.returning, w.returned});
    return w;
}

namespace {

// Compares every key column with its OLD_ parameter, so a row whose key was edited is still found
// by its former value. CODIGOCPS and ITEM become two conditions joined by AND. Without a key it
// throws rather than produce a statement that reaches every row.
QString whereKey(DataSet& q, const QStringList& keys, const std::function<QString(const Field&)>& columnOf)
{
    if (keys.isEmpty())
        throw DataError(QStringLiteral("O conjunto de dados não tem chave para gravar"));
    QStringList parts;
    for (const QString& k : keys) {
        Field& f = q.field(k);
        const QString c = columnOf(f);
        if (c.isEmpty())
            throw DataError(QStringLiteral("A chave %1 não é coluna da tabela").arg(k));
        parts << QStringLiteral("%1 = :OLD_%2").arg(quotedIdentifier(c), f.fieldName());
    }
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

}  // namespace

// Sets only the columns whose value changed, but returns every mapped column, so the buffer also
// picks up what triggers altered.
DataSet::Impl::Write DataSet::Impl::modifyStatement()
{
    Write w;
    if (useExplicit(q.modifySql_, QStringLiteral("O conjunto de dados não pode alterar registros"), w))
        return w;
    QStringList sets;
    const Row& old = rows[size_t(cur)];
    const QStringList ret = returningColumns(w, [&](const Field& f, const QString& c) {
        const size_t i = size_t(f.index());
        // The null test is separate because a null and an empty value can compare equal as
        // variants, and the change from one to the other would be lost.
        if (buffer.values[i] != old.values[i] || values::isNull(buffer.values[i]) != values::isNull(old.values[i]))
            sets << QStringLiteral("%1 = :%2").arg(quotedIdentifier(c), f.fieldName());
    });
    if (sets.isEmpty())
        return {};   // nothing changed: nothing to write
    w.text = QStringLiteral("UPDATE %1 SET %2").arg(quotedIdentifier(updateTable), sets.join(QStringLiteral(", ")));
    w.text += whereKey(q, keys(), [this](const Field& f) { return columnOf(f); });
    w.text += QStringLiteral(" RETURNING ") + ret.join(QStringLiteral(", "));
    return w;
}

DataSet::Impl::Write DataSet::Impl::deleteStatement()
{
    Write w;
    if (useExplicit(q.deleteSql_, QStringLiteral("O conjunto de dados não pode excluir registros"), w))
        return w;
    w.text = QStringLiteral("DELETE FROM %1").arg(quotedIdentifier(updateTable));
    w.text += whereKey(q, keys(), [this](const Field& f) { return columnOf(f); });
    return w;
}

// Finds a source for each parameter by name, once per prepared statement, and afterwards only
// copies values. A changed parameter count makes it work the sources out again.
void DataSet::Impl::fillParams(Statement& st, const Row& current, const Row* old)
{
    Params& ps = st.params();
    auto known = paramSources.find(&st);
    if (known == paramSources.end() || known->second.size() != size_t(ps.count())) {
        std::vector<ParamSource> sources;
        sources.reserve(size_t(ps.count()));
        for (int i = 0; i < ps.count(); ++i) {
            const QString& name = ps.at(i).name();
            const auto fieldOf = [&](const QString& fieldName) {
                auto it = fieldIndex.constFind(fieldName);
                return it == fieldIndex.constEnd() ? -1 : *it;
            };
            ParamSource source;
            // OLD_CODIGOCPS loses its four-character prefix and reads CODIGOCPS from the old row;
            // NEW_ does the same with the current row.
            if (name.startsWith(QLatin1String("OLD_")))
                source = {ParamSource::Kind::Old, fieldOf(name.mid(4))};
            else if (name.startsWith(QLatin1String("NEW_")))
                source.field = fieldOf(name.mid(4));
            // Falls back to the full name, which covers plain parameters and also a field whose
            // real name begins with OLD_ or NEW_.
            if (source.field < 0)
                source = {ParamSource::Kind::Current, fieldOf(name)};
            if (source.field < 0) {
                // A name that matches no field may still be a parameter of the select, such as one
                // filled from the master; failing that, the statement cannot be run.
                if (!q.params().find(name))
                    throw DataError(QStringLiteral("Parâmetro %1 sem campo correspondente").arg(name));
                source.kind = ParamSource::Kind::Own;
            }
            sources.push_back(source);
        }
        known = paramSources.insert_or_assign(&st, std::move(sources)).first;
    }
    const std::vector<ParamSource>& sources = known->second;
    for (int i = 0; i < ps.count(); ++i) {
        Param& p = ps.at(i);
        const ParamSource& source = sources[size_t(i)];
        switch (source.kind) {
        case ParamSource::Kind::Current:
            p.setValue(current.values[size_t(source.field)]);
            break;
        case ParamSource::Kind::Old:
            // An insert has no old row, so its OLD_ parameters are null.
            p.setValue(old ? old->values[size_t(source.field)] : QVariant());
            break;
        case ParamSource::Kind::Own: {
            // The dataset's own parameters are named anew with every select text.
            const Param* own = q.params().find(p.name());
            if (!own)
                throw DataError(QStringLiteral("Parâmetro %1 sem campo correspondente").arg(p.name()));
            p.setValue(own->value());
            break;
        }
        }
    }
}

// Reuses a statement for the same text, database and transaction. Use the reference before asking
// for another statement, since a later call may replace it or empty the cache.
Statement& DataSet::Impl::preparedStatement(const QString& text)
{
    Transaction* tr = q.transaction();
    // Compares the address and length of the text instead of its characters, so the cached text of
    // a repeated insert is found without hashing it.
    for (const RecentPrepared& r : recentPrepared)
        if (r.entry && r.text.constData() == text.constData() && r.text.size() == text.size() && r.entry->db == q.db_
            && r.entry->tr == tr)
            return *r.entry->statement;
    const auto remember = [&](Prepared& entry) -> Statement& {
        recentPrepared[nextRecentPrepared] = {text, &entry};
        // The slots form a ring: the oldest entry is overwritten once all are in use.
        nextRecentPrepared = (nextRecentPrepared + 1) % recentPrepared.size();
        return *entry.statement;
    };
    auto it = prepared.find(text);
    if (it != prepared.end() && it->second.db == q.db_ && it->second.tr == tr)
        return remember(it->second);
    constexpr size_t kMaximo = 16;
    // Only a new text can trigger the emptying; replacing the statement of a known text does not
    // make the cache grow.
    if (it == prepared.end() && prepared.size() >= kMaximo)
        forgetPrepared();
    auto st = std::make_unique<Statement>(*q.db_, tr);
    st->setSql(text);
    Prepared& p = prepared[text];
    // The sources are keyed by the statement's address, which a later statement could be given
    // again.
    if (p.statement)
        paramSources.erase(p.statement.get());   // replaced below: its parameters' sources go
    p.db = q.db_;
    p.tr = tr;
    p.statement = std::move(st);
    return remember(p);
}

// Runs one insert, update or delete and copies returned columns into target when there is one. For
// a post, current and target are the same buffer, so the parameters are filled before anything is
// overwritten.
void DataSet::Impl::runWrite(const Write& w, const Row& current, const Row* old, Row* target)
{
    Statement& st = preparedStatement(w.text);
    fillParams(st, current, old);
    q.transaction()->noteWrite(&q);
    st.execute();
    // A hand-written statement is not held to this, since it may legitimately report no affected
    // rows.
    if (w.generated && st.rowsAffected() == 0)
        throw DataError(QStringLiteral("O registro não foi encontrado na tabela %1; outro usuário pode tê-lo excluído.")
                            .arg(updateTable));
    if (!st.hasRow() || !target)
        return;
    const auto& cols = st.columns();
    // The short path builds the whole result map at once, so it needs an empty one; a key already
    // put there by a separate generator step sends the row through the loop below.
    if (w.returned && q.returned_.isEmpty() && cols.size() == w.returning.size()
        && w.returned->column.size() == w.returning.size()) {
        for (size_t c = 0; c < cols.size(); ++c)
            target->values[size_t(w.returning[c])] = st.value(int(c));
        QVariantMap filled = returnedMapFor(w.returned);
        size_t i = 0;
        // Map and column list are walked in step, which holds because the list was built in the
        // map's own order.
        for (auto it = filled.begin(); it != filled.end(); ++it, ++i)
            it.value() = target->values[size_t(w.returning[size_t(w.returned->column[i])])];
        q.returned_ = std::move(filled);
        returnedLayout = w.returned;
        return;
    }
    for (int c = 0; c < int(cols.size()); ++c) {
        int f = -1;
        // Generated columns are matched by position; those of a hand-written RETURNING are looked
        // up by name.
        if (w.generated && size_t(c) < w.returning.size())
            f = w.returning[size_t(c)];
        else
            f = fieldOfColumn(cols[size_t(c)].name);
        const QVariant v = st.value(c);
        if (f >= 0) {
            target->values[size_t(f)] = v;
            q.returned_.insert(q.fields_[size_t(f)]->fieldName(), v);
        } else {
            // A returned column without a field is still kept, in upper case, the form in which a
            // key is looked up when a save is in doubt.
            q.returned_.insert(cols[size_t(c)].name.toUpper(), v);
        }
    }
}

// Re-reads the row just written. The target serves as both current and old row, so an OLD_ key
// parameter already carries the new key. If no row comes back, the values stay as written.
void DataSet::Impl::runRefresh(Row& target)
{
    Statement& st = preparedStatement(q.refreshSql_.text());
    fillParams(st, target, &target);
    st.execute();
    if (!st.next())
        return;
    const auto& cols = st.columns();
    for (int c = 0; c < int(cols.size()); ++c) {
        if (const int f = fieldOfColumn(cols[size_t(c)].name); f >= 0)
            target.values[size_t(f)] = st.value(c);
    }
    // Closes the result but keeps the statement prepared for the next save.
    st.close();
}

}  // namespace db
