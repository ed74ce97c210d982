// Reading rows for display without moving the cursor (grids paint every visible row).
#include "platform/db/DataSetImpl.h"

#include <algorithm>

namespace db {

int DataSet::displayRowCount() const
{
    if (!active())
        return 0;
    return recordCount() + (state_ == State::Insert ? 1 : 0);
}

int DataSet::fetchedDisplayRowCount() const
{
    if (!active())
        return 0;
    int n = 0;
    if (!filtered_ || !onFilterRecord)
        n = int(d->rows.size());
    else
        for (int i = 0; i < int(d->rows.size()); ++i)
            n += d->accept(i) ? 1 : 0;
    return n + (state_ == State::Insert ? 1 : 0);
}

bool DataSet::canFetchMore() const
{
    return active() && !d->fetchedAll;
}

void DataSet::setReadAhead(int rows)
{
    d->readAheadRows = std::max(rows, 1);
}

int DataSet::readAhead() const
{
    return d->readAheadRows;
}

int DataSet::fetchMore(int count)
{
    if (!active())
        return 0;
    const int antes = int(d->rows.size());
    for (int i = 0; i < count && d->fetchOne(); ++i) {
    }
    return int(d->rows.size()) - antes;
}

int DataSet::displayRow() const
{
    if (!active())
        return -1;
    if (state_ == State::Insert) {
        int n = 0;
        for (int i = 0; i < d->insertPlace() && i < int(d->rows.size()); ++i)
            n += d->accept(i) ? 1 : 0;
        return n;
    }
    return d->cur < 0 ? -1 : recNo() - 1;
}

void DataSet::readDisplayRow(int row, const std::function<void()>& read)
{
    if (!active() || row < 0)
        return;
    const int current = displayRow();
    // The cursor's row reads as usual: its edit buffer while editing or inserting.
    if (row == current) {
        read();
        return;
    }
    int wanted = state_ == State::Insert && row > current ? row - 1 : row;
    // Only the rows up to the one wanted are fetched: a grid that paints its first screen
    // does not read the whole select.
    int index = -1;
    for (int i = 0;; ++i) {
        d->ensure(i);
        if (i >= int(d->rows.size()))
            break;
        if (!d->accept(i))
            continue;
        if (wanted-- == 0) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    // Fields read a given row while the dataset computes calculated fields: the same
    // path serves here, without events.
    const State savedState = state_;
    Row* savedRow = d->calcRow;
    const int savedIndex = d->calcIndex;
    state_ = State::CalcFields;
    d->calcRow = &d->rows[size_t(index)];
    d->calcIndex = index;
    try {
        read();
    } catch (...) {
        state_ = savedState;
        d->calcRow = savedRow;
        d->calcIndex = savedIndex;
        throw;
    }
    state_ = savedState;
    d->calcRow = savedRow;
    d->calcIndex = savedIndex;
}

}  // namespace db
