// The rows of a fetched set by the value of one whole-number field, so that a form that
// locates row after row by its key does not walk the set each time. The index answers
// only which rows may match; the caller still checks each with the usual comparison, so
// rows whose value is not a plain whole number (null, text, decimals) are always offered.
#pragma once

#include <QVariant>
#include <deque>
#include <unordered_map>
#include <vector>

namespace db {

struct Row;

class DataSetKeyIndex {
public:
    // Whether a lookup of `wanted` on a single field can use an index at all.
    static bool applies(const QVariant& wanted);

    // The rows, in their order, that may hold `wanted` in `field`: built on the second
    // lookup of the same field since the rows last changed (one lookup is cheaper as a walk).
    // Null when the caller should walk every row.
    const std::vector<int>* candidates(const std::deque<Row>& rows, int field, const QVariant& wanted);

    // Any change of the rows or of their values makes the index stale.
    void drop();

private:
    void build(const std::deque<Row>& rows);

    int field_ = -1;
    int asked_ = 0;
    bool built_ = false;
    std::unordered_map<qint64, std::vector<int>> byValue_;
    std::vector<int> others_;
    std::vector<int> merged_;
};

}  // namespace db
