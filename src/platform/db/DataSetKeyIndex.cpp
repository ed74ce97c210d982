#include "platform/db/DataSetKeyIndex.h"

#include <algorithm>
#include <iterator>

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
    return wholeNumber(wanted) && !values::isNull(wanted);
}

const std::vector<int>* DataSetKeyIndex::candidates(const std::deque<Row>& rows, int field, const QVariant& wanted)
{
    if (field != field_) {
        drop();
        field_ = field;
    }
    if (!built_) {
        if (++asked_ < 2)
            return nullptr;
        build(rows);
    }
    const auto it = byValue_.find(wanted.toLongLong());
    if (others_.empty())
        return it == byValue_.end() ? &others_ : &it->second;
    if (it == byValue_.end())
        return &others_;
    merged_.clear();
    std::merge(it->second.begin(), it->second.end(), others_.begin(), others_.end(), std::back_inserter(merged_));
    return &merged_;
}

void DataSetKeyIndex::build(const std::deque<Row>& rows)
{
    byValue_.clear();
    others_.clear();
    byValue_.reserve(rows.size());
    for (int i = 0; i < int(rows.size()); ++i) {
        const QVariant& v = rows[size_t(i)].values[size_t(field_)];
        if (wholeNumber(v) && !values::isNull(v))
            byValue_[v.toLongLong()].push_back(i);
        else
            others_.push_back(i);
    }
    built_ = true;
}

void DataSetKeyIndex::drop()
{
    if (!built_ && asked_ == 0)
        return;
    built_ = false;
    asked_ = 0;
    byValue_.clear();
    others_.clear();
    merged_.clear();
}

}  // namespace db
