#include "platform/db/DataSetRowValues.h"

#include <algorithm>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <utility>

namespace db {
namespace {
namespace WS_UNIDADE {

// The first block serves a small set without more. The others are pages mapped for them
// alone: when the rows go they are lent back to the system rather than freed, so that the
// allocator does not gather every text the rows freed into its heap's top and return it,
// and the next read does not fault every page in again.
constexpr size_t kFirstBlock = 256;
constexpr size_t kSecondBlock = 2048;      // 64 KB
constexpr size_t kLargestBlock = 32768;    // 1 MB

QVariant* rawValues(size_t count)
{
    return static_cast<QVariant*>(::operator new(count * sizeof(QVariant)));
}

void freeValues(QVariant* memory)
{
    ::operator delete(static_cast<void*>(memory));
}

QVariant* mappedValues(size_t count)
{
    void* pages = ::mmap(nullptr, count * sizeof(QVariant), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    return static_cast<QVariant*>(pages);
}

void unmapValues(QVariant* memory, size_t count)
{
    ::munmap(memory, count * sizeof(QVariant));
}

// Pages no longer in use that the system may take back when it needs them.
void lendValues(QVariant* memory, size_t count)
{
    if (::madvise(memory, count * sizeof(QVariant), MADV_FREE) != 0)
        ::madvise(memory, count * sizeof(QVariant), MADV_DONTNEED);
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

RowValues::RowValues(RowBlocks& blocks, size_t count)
{
    if (count == 0)
        return;
    data_ = blocks.take(count);
    blocks_ = &blocks;
    size_ = uint32_t(count);
    std::uninitialized_default_construct_n(data_, count);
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
        release(b);
}

void RowBlocks::release(const Block& b)
{
    if (b.mapped)
        WS_UNIDADE::unmapValues(b.memory, b.capacity);
    else
        WS_UNIDADE::freeValues(b.memory);
}

QVariant* RowBlocks::take(size_t count)
{
    while (current_ < blocks_.size() && blocks_[current_].used + count > blocks_[current_].capacity)
        ++current_;
    if (current_ == blocks_.size()) {
        if (blocks_.empty()) {
            const size_t capacity = std::max(WS_UNIDADE::kFirstBlock, count);
            blocks_.push_back({WS_UNIDADE::rawValues(capacity), capacity, 0, false});
        } else {
            const size_t wanted = blocks_.size() == 1 ? WS_UNIDADE::kSecondBlock
                                                      : std::min(blocks_.back().capacity * 2, WS_UNIDADE::kLargestBlock);
            const size_t capacity = std::max(wanted, count);
            blocks_.push_back({WS_UNIDADE::mappedValues(capacity), capacity, 0, true});
        }
    }
    Block& b = blocks_[current_];
    QVariant* place = b.memory + b.used;
    b.used += count;
    ++held_;
    return place;
}

void RowBlocks::given()
{
    if (--held_ > 0)
        return;
    // The blocks stay for the next read (a set is mostly read again and again); the pages of
    // the mapped ones are the system's to take back whenever it needs them, and read back as
    // zeros then.
    current_ = 0;
    for (Block& b : blocks_) {
        b.used = 0;
        if (b.mapped)
            WS_UNIDADE::lendValues(b.memory, b.capacity);
    }
}

}  // namespace db
