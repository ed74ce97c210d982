// The rows of a fetched set by the value of one whole-number field, so that a form that
// locates row after row by its key does not walk the set each time. A row whose value is a
// plain whole number is offered only for that number, and holds it (the index goes at every
// change of the rows' values); rows whose value is anything else (null, text, decimals) are
// offered for every number, for the caller to compare as usual.
#pragma once

#include <QVariant>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace db {

struct Row;

class DataSetKeyIndex {
public:
    // Whether a lookup of `wanted` on a single field can use an index at all.
    static bool applies(const QVariant& wanted);

    struct Candidates {
        std::span<const int> holding;   // the rows whose whole number is `wanted`, in order
        std::span<const int> others;    // the rows whose value is not a whole number, in order
    };

    // The rows that may hold `wanted` in `field`: built on the second lookup of the same
    // field since the rows last changed (one lookup is cheaper as a walk). None when the
    // caller should walk every row.
    std::optional<Candidates> candidates(const std::deque<Row>& rows, int field, const QVariant& wanted);

    // Any change of the rows or of their values makes the index stale.
    void drop();

private:
    void build(const std::deque<Row>& rows);
    // The slot holding `key`, or the empty one where it would go.
    size_t slotOf(qint64 key) const;

    // One per distinct value, in an open table probed in line: a search by a key held by
    // one row reads one slot and that row, however large the set.
    struct Slot {
        qint64 key = 0;
        int32_t first = -1;   // the first row holding it; -1: an empty slot
        int32_t count = 0;    // rows holding it; more than one go on in `next_`
    };

    int field_ = -1;
    int asked_ = 0;
    bool built_ = false;
    std::vector<Slot> slots_;   // a power of two, at most half of them used
    int shift_ = 60;   // the top bits of a mixed key pick its slot
    std::vector<int32_t> next_;   // for a row sharing its value: the next row holding it, or -1
    std::vector<int> others_;
    std::vector<int> found_;
};

}  // namespace db
