// The save of a shared dataset of the main data module by a form that posts it itself
// (its after-post handler commits and reopens): a lost connection on the way is told by
// the central handler, and the row is looked for again by the key it drew, through the
// data module's own positioning, before the form offers the save again.
#pragma once

#include <functional>

#include "platform/ui/LostConnectionSave.h"

namespace db {
class DataSet;
}

// `grava` posts the dataset (with the form's rules before it) and returns false when a
// rule stopped it. The dataset's key is the one the data module registered for it.
ui::SaveResult GravaConferindo(db::DataSet& dataSet, const std::function<bool()>& grava);
