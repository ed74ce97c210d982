/*
 * Stores bound controls first, then open grid edits; the hook fills only an empty slot, so an
 * earlier one stays.
 */
#include "platform/ui/RecordUpdate.h"

#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControl.h"

namespace ui {

void updateRecord(db::DataSet& dataSet)
{
    DataControl::updateRecords(dataSet);
    DBGrid::commitPendingEdits(dataSet);
}

void installRecordUpdateHook()
{
    if (!db::updateRecordHook())
        db::updateRecordHook() = [](db::DataSet& ds) { updateRecord(ds); };
}

}  // namespace ui
