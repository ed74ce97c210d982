// Reading the current row again, alone: after a post the rules re-read the attendance's
// row, which other workstations and triggers may have changed, without reading again the
// account under it.
#include "platform/db/DataSetImpl.h"

#include "platform/db/EngineError.h"
#include "platform/db/Identifier.h"
#include "platform/db/Values.h"

namespace db {

// The dataset's own select narrowed to the row's key, so that the columns it joins from
// other tables are read again too; empty when the select cannot be narrowed so (the server
// refused it once: columns of the same name, say).
QString DataSet::Impl::selectRowText()
{
    const QStringList k = keys();
    if (k.isEmpty() || refusedRowSelect == q.selectSql_.text())
        return {};
    QStringList where;
    for (const QString& name : k) {
        if (!q.findField(name))
            return {};
        where << QStringLiteral("%1 = :OLD_%2").arg(quotedIdentifier(name), name);
    }
    return QStringLiteral("SELECT * FROM (\n%1\n) WHERE %2").arg(q.selectSql_.text(), where.join(QStringLiteral(" AND ")));
}

QString DataSet::Impl::rowRefreshText()
{
    if (!q.refreshSql_.isEmpty())
        return q.refreshSql_.text();
    if (updateTable.isEmpty() || keys().isEmpty())
        return {};
    updateColumns();
    // Every column of the table the select shows, computed ones included (their value
    // follows the others); columns of joined tables keep what they were read with.
    QStringList cols;
    for (const auto& f : q.fields_) {
        if (f->kind() != FieldKind::Data || f->origin.isEmpty())
            continue;
        const qsizetype dot = f->origin.indexOf(QLatin1Char('.'));
        if (f->origin.left(dot).compare(updateTable, Qt::CaseInsensitive) != 0)
            continue;
        cols << quotedIdentifier(f->origin.mid(dot + 1)) + QStringLiteral(" AS ") + quotedIdentifier(f->fieldName());
    }
    QStringList where;
    for (const QString& k : keys()) {
        Field* f = q.findField(k);
        const QString c = f ? columnOf(*f) : QString();
        if (c.isEmpty())
            return {};
        where << QStringLiteral("%1 = :OLD_%2").arg(quotedIdentifier(c), f->fieldName());
    }
    if (cols.isEmpty())
        return {};
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(cols.join(QStringLiteral(", ")), quotedIdentifier(updateTable), where.join(QStringLiteral(" AND ")));
}

void DataSet::refreshRow()
{
    d->checkActive();
    checkBrowseMode();
    if (d->cur < 0)
        return;
    Row& row = d->rows[size_t(d->cur)];
    Row fresh = row;
    QString text = refreshSql_.isEmpty() ? d->selectRowText() : QString();
    Statement* statement = nullptr;
    if (!text.isEmpty()) {
        try {
            statement = &d->preparedStatement(text);
            statement->columns();   // prepares: a select the server cannot narrow is refused here
        } catch (const EngineError&) {
            d->prepared.erase(text);
            d->forgetRecentPrepared();
            d->paramSources.clear();
            d->refusedRowSelect = selectSql_.text();
            statement = nullptr;
        }
    }
    if (!statement) {
        text = d->rowRefreshText();
        if (text.isEmpty()) {
            refresh();
            return;
        }
        statement = &d->preparedStatement(text);
    }
    Statement& st = *statement;
    d->fillParams(st, row, &row);
    st.execute();
    if (!st.next()) {
        // Deleted meanwhile: the whole refresh decides where the cursor goes.
        st.close();
        refresh();
        return;
    }
    const auto& cols = st.columns();
    for (int c = 0; c < int(cols.size()); ++c) {
        if (const int f = d->fieldOfColumn(cols[size_t(c)].name); f >= 0)
            fresh.values[size_t(f)] = st.value(c);
    }
    st.close();
    if (d->hasCalculated)
        d->computeCalculated(fresh, d->cur);
    std::vector<Field*> changed;
    for (const auto& f : fields_) {
        const size_t i = size_t(f->index());
        if (fresh.values[i] != row.values[i] || values::isNull(fresh.values[i]) != values::isNull(row.values[i]))
            changed.push_back(f.get());
    }
    if (changed.empty())
        return;
    d->keyIndex.drop();
    row = std::move(fresh);
    // Field by field, so that controls show the new values and details reopen only when a
    // value they select by changed.
    for (Field* f : changed)
        d->emitDataChanged(f);
}

}  // namespace db
