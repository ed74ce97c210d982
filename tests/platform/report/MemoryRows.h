// Rows in memory for report tests: a cursor that behaves as a dataset does at its ends
// (next past the last row sets eof and stays on the last row).
#pragma once

#include <QVariantMap>
#include <functional>
#include <vector>

#include "platform/report/RowCursor.h"

namespace reporttest {

class MemoryRows : public report::RowCursor {
public:
    explicit MemoryRows(std::vector<QVariantMap> rows) : rows_(std::move(rows)) {}

    void begin() override { ++begins; }
    void end() override { ++ends; }
    void first() override
    {
        index_ = 0;
        eof_ = rows_.empty();
    }
    void next() override
    {
        if (index_ + 1 < int(rows_.size()))
            ++index_;
        else
            eof_ = true;
    }
    void prior() override
    {
        eof_ = false;
        if (index_ > 0)
            --index_;
    }
    bool eof() const override { return eof_; }
    bool isEmpty() const override { return rows_.empty(); }

    QVariant value(const QString& name) const
    {
        return rows_.empty() ? QVariant() : rows_.at(index_).value(name);
    }
    std::function<QVariant()> field(const QString& name) const
    {
        return [this, name] { return value(name); };
    }
    int index() const { return index_; }

    int begins = 0;
    int ends = 0;

private:
    std::vector<QVariantMap> rows_;
    int index_ = 0;
    bool eof_ = true;
};

}  // namespace reporttest
