#include "platform/db/DataSetRowValues.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace db {
namespace {
namespace WS_UNIDADE {

// The first block serves a small set without more (it stays for the next read), the
// largest stays under the size the allocator maps on its own.
constexpr size_t kFirstBlock = 256;
constexpr size_t kLargestBlock = 1024;

QVariant* rawValues(size_t count)
{
    return static_cast<QVariant*>(::operator new(count * sizeof(QVariant)));
}

void freeValues(QVariant* memory)
{
    ::operator delete(static_cast<void*>(memory));
}

}  // namespace WS_UNIDADE
}  // namespace

RowValues::RowValues(size_t count, const QVariant& value)
{
    if (count == 0)
        return;
    data_ = WS_UNIDADE::rawValues(count);
    try {
        std::uninitialized_fill_n(data_, count, value);
    } catch (...) {
        WS_UNIDADE::freeValues(std::exchange(data_, nullptr));
        throw;
    }
    size_ = uint32_t(count);
}

RowValues::RowValues(RowBlocks& blocks, std::vector<QVariant>& from)
{
    if (from.empty())
        return;
    data_ = blocks.take(from.size());
    blocks_ = &blocks;
    size_ = uint32_t(from.size());
    for (size_t i = 0; i < from.size(); ++i)
        new (data_ + i) QVariant(std::move(from[i]));
}

RowValues::RowValues(const RowValues& other)
{
    if (other.size_ == 0)
        return;
    data_ = WS_UNIDADE::rawValues(other.size_);
    try {
        std::uninitialized_copy(other.begin(), other.end(), data_);
    } catch (...) {
        WS_UNIDADE::freeValues(std::exchange(data_, nullptr));
        throw;
    }
    size_ = other.size_;
}

RowValues::RowValues(RowValues&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      blocks_(std::exchange(other.blocks_, nullptr))
{
}

RowValues& RowValues::operator=(const RowValues& other)
{
    if (this == &other)
        return *this;
    if (size_ == other.size_) {
        std::copy(other.begin(), other.end(), data_);
        return *this;
    }
    return *this = RowValues(other);
}

RowValues& RowValues::operator=(RowValues&& other) noexcept
{
    if (this == &other)
        return *this;
    destroy();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    blocks_ = std::exchange(other.blocks_, nullptr);
    return *this;
}

void RowValues::resize(size_t count)
{
    if (count == size_)
        return;
    RowValues wider(count);
    std::move(begin(), begin() + std::min<size_t>(count, size_), wider.begin());
    *this = std::move(wider);
}

void RowValues::assign(size_t count, const QVariant& value)
{
    if (count == size_) {
        std::fill(begin(), end(), value);
        return;
    }
    *this = RowValues(count, value);
}

void RowValues::destroy() noexcept
{
    if (!data_)
        return;
    std::destroy_n(data_, size_);
    if (blocks_)
        blocks_->given();
    else
        WS_UNIDADE::freeValues(data_);
    data_ = nullptr;
    size_ = 0;
    blocks_ = nullptr;
}

RowBlocks::~RowBlocks()
{
    for (const Block& b : blocks_)
        WS_UNIDADE::freeValues(b.memory);
}

QVariant* RowBlocks::take(size_t count)
{
    if (blocks_.empty() || blocks_.back().used + count > blocks_.back().capacity) {
        const size_t wanted = blocks_.empty() ? WS_UNIDADE::kFirstBlock
                                              : std::min(blocks_.back().capacity * 2, WS_UNIDADE::kLargestBlock);
        const size_t capacity = std::max(wanted, count);
        blocks_.push_back({WS_UNIDADE::rawValues(capacity), capacity, 0});
    }
    Block& b = blocks_.back();
    QVariant* place = b.memory + b.used;
    b.used += count;
    ++held_;
    return place;
}

void RowBlocks::given()
{
    if (--held_ > 0)
        return;
    for (size_t i = 1; i < blocks_.size(); ++i)
        WS_UNIDADE::freeValues(blocks_[i].memory);
    blocks_.resize(std::min<size_t>(blocks_.size(), 1));
    if (!blocks_.empty())
        blocks_.front().used = 0;
}

}  // namespace db
