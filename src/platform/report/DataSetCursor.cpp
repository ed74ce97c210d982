#include "platform/report/DataSetCursor.h"

#include "platform/report/Report.h"

namespace report {

void DataSetCursor::begin()
{
    if (!dataSet_.active())
        dataSet_.open();
    // Controls stay enabled: detail datasets follow their master through the same
    // notifications, and the sub-details of the report depend on that.
    saved_ = dataSet_.bookmark();
    walking_ = true;
}

void DataSetCursor::end()
{
    if (!walking_)
        return;
    walking_ = false;
    // What a print moves it puts back, also when the print stopped early.
    if (dataSet_.active() && saved_ && dataSet_.bookmarkValid(saved_))
        dataSet_.gotoBookmark(saved_);
}

void Report::setDataSet(db::DataSet* dataSet)
{
    dataSet_ = dataSet;
    rows_ = dataSet ? std::make_unique<DataSetCursor>(*dataSet) : nullptr;
}

void SubDetailBand::setDataSet(db::DataSet* dataSet)
{
    setRows(dataSet ? std::make_unique<DataSetCursor>(*dataSet) : nullptr);
    dataSet_ = dataSet;
}

std::function<QVariant()> fieldValue(db::DataSet* dataSet, const QString& fieldName)
{
    return [dataSet, fieldName]() -> QVariant {
        if (!dataSet || !dataSet->active() || dataSet->isEmpty())
            return {};
        return dataSet->field(fieldName).value();
    };
}

}  // namespace report
