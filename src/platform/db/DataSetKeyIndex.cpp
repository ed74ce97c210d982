/*
 * Finds the rows holding a whole number through a hash table that chains rows of equal value by
 * index. A lookup counts towards building the table, then reads one slot and follows its chain;
 * rows without a plain whole number come back in a separate list. Callers check `applies` first
 * and call `drop` once rows change.
 */
#include "platform/db/DataSetKeyIndex.h"

#include <algorithm>
#include <bit>

#include "platform/db/DataSetImpl.h"
#include "platform/db/Values.h"

namespace db {
namespace {

bool wholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool DataSetKeyIndex::applies(const QVariant& wanted)
{
    // A null of an integer type would convert to 0 and match rows that hold 0.
    return wholeNumber(wanted) && !values::isNull(wanted);
}

size_t DataSetKeyIndex::slotOf(qint64 key) const
{
    // Keys in a run (1, 2, 3...) or in steps of a power of two spread over the whole table.
    const auto mixed = quint64(key) * 0x9E3779B97F4A7C15ull;
    const size_t mask = slots_.size() - 1;
    // The probe ends because the table is at least twice the row count, so an empty slot exists.
    for (size_t s = size_t(mixed >> shift_);; s = (s + 1) & mask) {
        const Slot& slot = slots_[s];
        if (slot.first < 0 || slot.key == key)
            return s;
    }
}

std::optional<DataSetKeyIndex::Candidates> DataSetKeyIndex::candidates(const std::deque<Row>& rows, int field,
                                                                       const QVariant& wanted)
{
    if (field != field_) {
        drop();
        field_ = field;
    }
    if (!built_) {
        if (++asked_ < 2)
            return std::nullopt;
        build(rows);
    }
    found_.clear();
    const Slot& slot = slots_[slotOf(wanted.toLongLong())];
    if (slot.first >= 0) {
        found_.push_back(slot.first);
        // Counting rather than looking for -1 keeps `next_` unread for a single row, when it may
        // be empty.
        for (int32_t i = slot.first, n = 1; n < slot.count; ++n) {
            i = next_[size_t(i)];
            found_.push_back(i);
        }
    }
    // Both spans view members, so they last only until the next lookup or drop.
    return Candidates{found_, others_};
}

void DataSetKeyIndex::build(const std::deque<Row>& rows)
{
    others_.clear();
    next_.clear();
    const size_t wanted = std::bit_ceil(std::max<size_t>(16, rows.size() * 2));
    slots_.assign(wanted, Slot{});
    // 100 rows give 256 slots and a shift of 56, leaving an 8-bit slot number.
    shift_ = 64 - std::countr_zero(wanted);
    // From the last row back, so that each row put in front of the others of its value
    // leaves them in the rows' order.
    for (int i = int(rows.size()); i-- > 0;) {
        const QVariant& v = rows[size_t(i)].values[size_t(field_)];
        if (!wholeNumber(v) || values::isNull(v)) {
            others_.push_back(i);
            continue;
        }
        const qint64 key = v.toLongLong();
        Slot& slot = slots_[slotOf(key)];
        if (slot.first >= 0) {
            if (next_.empty())
                next_.assign(rows.size(), -1);
            // Values 5, 7, 5: row 2 enters first, then row 0 links to it, so the chain reads 0, 2.
            next_[size_t(i)] = slot.first;
        }
        slot.key = key;
        slot.first = i;
        ++slot.count;
    }
    std::reverse(others_.begin(), others_.end());
    built_ = true;
}

void DataSetKeyIndex::drop()
{
    if (!built_ && asked_ == 0)
        return;
    built_ = false;
    asked_ = 0;
    slots_.clear();
    next_.clear();
    others_.clear();
    found_.clear();
}

}  // namespace db
