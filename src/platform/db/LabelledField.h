// A data field with its caption in one step, for the field lists a form declares column
// by column (the captions are written as UTF-8 literals beside the column names).
#pragma once

#include "platform/db/DataSet.h"

namespace db {

inline Field& addLabelledField(DataSet& ds, const char* name, FieldType type, int size, const char* label)
{
    Field& f = ds.addField(QLatin1String(name), type, size);
    f.displayLabel = QString::fromUtf8(label);
    return f;
}

}  // namespace db
