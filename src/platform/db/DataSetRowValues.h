// The values of one row of a DataSet, and the blocks the rows read from a select keep
// their values in. A set of 100,000 rows read one by one would otherwise ask the
// allocator for 100,000 arrays and give them back one by one at its close; read rows take
// their values from a few large blocks instead, kept for the next read. Internal.
#pragma once

#include <QVariant>
#include <cstdint>
#include <vector>

namespace db {

class RowBlocks;

// A fixed number of values, as a vector of them but without its growth: a row's values
// change in place and its width changes only when fields are added or dropped.
class RowValues {
public:
    RowValues() = default;
    explicit RowValues(size_t count, const QVariant& value = QVariant());
    // A row about to be read from a select: `count` null values in a place taken from
    // `blocks`, for the select to write its columns into where they stay.
    RowValues(RowBlocks& blocks, size_t count);
    RowValues(const RowValues& other);
    RowValues(RowValues&& other) noexcept;
    RowValues& operator=(const RowValues& other);
    RowValues& operator=(RowValues&& other) noexcept;
    ~RowValues() { destroy(); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    QVariant& operator[](size_t i) { return data_[i]; }
    const QVariant& operator[](size_t i) const { return data_[i]; }
    QVariant* begin() { return data_; }
    QVariant* end() { return data_ + size_; }
    const QVariant* begin() const { return data_; }
    const QVariant* end() const { return data_ + size_; }

    // Keeps the first values; new ones are null.
    void resize(size_t count);
    void assign(size_t count, const QVariant& value);
    void clear() { destroy(); }
    std::vector<QVariant> toVector() const { return std::vector<QVariant>(begin(), end()); }

private:
    void destroy() noexcept;

    QVariant* data_ = nullptr;
    uint32_t size_ = 0;
    RowBlocks* blocks_ = nullptr;   // null: the values have storage of their own
};

// Places for the values of rows, taken one after another from blocks that grow in size;
// a place is never given back alone: when the last row holding one is gone, the blocks are
// used again from the first, their pages lent to the system meanwhile.
class RowBlocks {
public:
    RowBlocks() = default;
    RowBlocks(const RowBlocks&) = delete;
    RowBlocks& operator=(const RowBlocks&) = delete;
    ~RowBlocks();

    size_t rowsHeld() const { return held_; }

private:
    friend class RowValues;
    QVariant* take(size_t count);   // raw memory for `count` values
    void given();                   // a row holding a place is gone

    struct Block {
        QVariant* memory = nullptr;
        size_t capacity = 0;
        size_t used = 0;
        bool mapped = false;   // pages of its own rather than the allocator's
    };
    static void release(const Block& b);
    std::vector<Block> blocks_;
    size_t current_ = 0;   // the block places are taken from
    size_t held_ = 0;
};

}  // namespace db
