// Before a dataset posts (or checks its browse mode), every control bound to it stores
// what the user typed: data-aware controls and open grid cell editors.
#pragma once

namespace db {
class DataSet;
}

namespace ui {

// Stores the pending input of every control bound to the dataset; throws what the
// fields' rules throw (the post then does not happen).
void updateRecord(db::DataSet& dataSet);

// Installs updateRecord as the datasets' hook (done by the first control made).
void installRecordUpdateHook();

}  // namespace ui
