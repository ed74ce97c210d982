// The values of a dataset's current row (its edit buffer while a row is edited), field by
// field: what a form keeps as a row opens to tell later whether the user changed it.
#pragma once

#include <QVariantList>

namespace db {

class DataSet;

QVariantList rowValues(const DataSet& dataSet);

}  // namespace db
