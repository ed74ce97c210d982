// A column of a shared dataset's current row as the prints read it: its text as stored,
// empty on a closed or empty dataset or a column the dataset lacks.
#pragma once

#include <QString>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace impresso {

inline QString valorDe(db::DataSet* ds, const char* coluna)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    db::Field* f = ds->findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

}  // namespace impresso
