/*
 * Collects the value of each field of the dataset's current row, in field order.
 */
#include "platform/db/CurrentRowValues.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace db {

QVariantList currentRowValues(const DataSet& dataSet)
{
    QVariantList values;
    for (const auto& f : dataSet.fields())
        values << f->value();
    return values;
}

}  // namespace db
