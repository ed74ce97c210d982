// A save whose rules fail once its row was written (a companion row, a total, a counter
// written after it) fails whole: what it wrote goes with the transaction, and the row the
// user typed goes back into its insert or edit, so that the rule's message can be answered
// and the row saved again. A rule that committed the row before it failed left it stored:
// only what it wrote after that commit goes. A delete whose rules fail is undone the same
// way, the row read back.
#include "platform/db/DataSetImpl.h"

namespace db {

int DataSet::Impl::indexOfId(qint64 id) const
{
    if (id == 0)
        return -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == id)
            return int(i);
    return -1;
}

int DataSet::Impl::indexOfKey(const QVariant& key)
{
    const QStringList names = keys();
    if (names.isEmpty() || !key.isValid())
        return -1;
    const QVariantList wanted = names.size() == 1 ? QVariantList{key} : key.toList();
    if (wanted.size() != names.size())
        return -1;
    std::vector<int> fields;
    for (const QString& name : names) {
        const Field* f = q.findField(name);
        if (!f)
            return -1;
        fields.push_back(f->index());
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        bool same = true;
        for (size_t k = 0; k < fields.size() && same; ++k)
            same = rows[i].values[size_t(fields[k])] == wanted[qsizetype(k)];
        if (same)
            return int(i);
    }
    return -1;
}

void DataSet::Impl::undoRefusedRules(const PostedRow& posted, Row typed, Row replaced, const std::exception_ptr& why)
{
    Transaction* tr = q.transaction();
    if (!tr)
        return;
    const bool stored = tr->commitCount() != posted.commits;
    tr->undoRefusedSave(why, [&] {
        if (!stored)
            putBackTyped(posted, std::move(typed), std::move(replaced));
    });
}

void DataSet::Impl::undoRefusedDelete(const std::exception_ptr& why)
{
    if (Transaction* tr = q.transaction())
        tr->undoRefusedSave(why);
}

void DataSet::Impl::putBackTyped(const PostedRow& posted, Row typed, Row replaced)
{
    // A rule that closed or reopened the dataset on its way (to show what the server holds
    // after undoing the save itself) leaves it as it chose.
    if (!q.active() || closings != posted.closings)
        return;
    int at = indexOfId(posted.id);
    // The row as the post left it, not read again since (a rule's reopen, the rollback's
    // re-reading): the rows still show it as stored.
    const bool asPosted = at >= 0 && rows[size_t(at)].values.begin() == posted.values;
    if (posted.inserting) {
        if (asPosted) {
            if (appendedTail > 0 && at >= tailStart())
                --appendedTail;
            rows.erase(rows.begin() + at);
        }
        keyIndex.drop();
        cur = indexOfId(posted.insertedAfter);
        savedCur = cur;
        if (cur < 0)
            insertAtEnd = true;
        insertAt = insertAtEnd ? int(rows.size()) : cur;
        typed.id = 0;
        q.state_ = State::Insert;
    } else {
        if (at < 0)
            at = indexOfKey(posted.key);
        if (at < 0)
            return;   // another workstation took the row away meanwhile: nothing to edit
        if (asPosted && replaced.values.size() == rows[size_t(at)].values.size())
            rows[size_t(at)] = std::move(replaced);
        keyIndex.drop();
        cur = at;
        typed.id = rows[size_t(at)].id;
        q.state_ = State::Edit;
    }
    buffer = std::move(typed);
    q.modified_ = true;
    q.bof_ = q.eof_ = false;
    // The refusal is what the user hears: a control that fails to show the row again
    // does not take its place.
    try {
        emitLayoutChanged();
        emitStateChanged();
        emitRecordChanged();
        emitDataChanged(nullptr);
    } catch (const std::exception&) {
    } catch (const Abort&) {
    }
}

}  // namespace db
