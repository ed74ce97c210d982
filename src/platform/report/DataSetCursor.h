// Walks a db::DataSet for a report: opens it when closed and afterwards puts the
// cursor back on the row it stood on.
#pragma once

#include "platform/db/DataSet.h"
#include "platform/report/RowCursor.h"

namespace report {

class DataSetCursor : public RowCursor {
public:
    explicit DataSetCursor(db::DataSet& dataSet) : dataSet_(dataSet) {}

    void begin() override;
    void end() override;
    void first() override { dataSet_.first(); }
    void next() override { dataSet_.next(); }
    void prior() override { dataSet_.prior(); }
    bool eof() const override { return dataSet_.eof(); }
    bool isEmpty() const override { return dataSet_.isEmpty(); }

private:
    db::DataSet& dataSet_;
    db::Bookmark saved_;
    bool walking_ = false;
};

}  // namespace report
