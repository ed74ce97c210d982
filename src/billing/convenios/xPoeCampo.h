// Sets a column of the current row when the dataset has it (the defaults and stamps of
// the plan's tables name columns that a caller's select may leave out).
#pragma once

#include <QVariant>

#include "platform/db/DataSet.h"

inline void PoeCampo(db::DataSet& ds, const char* coluna, const QVariant& valor)
{
    if (db::Field* f = ds.findField(QString::fromLatin1(coluna)))
        f->setValue(valor);
}
