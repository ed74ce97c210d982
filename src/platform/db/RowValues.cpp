/*
 * Copies the values of the dataset's fields, in field order, into a list of its own.
 */
#include "platform/db/RowValues.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace db {

QVariantList rowValues(const DataSet& dataSet)
{
    QVariantList values;
    for (const auto& f : dataSet.fields())
        values << f->value();
    return values;
}

}  // namespace db
