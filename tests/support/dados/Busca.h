// What the lookup and picker tests do over and over: type into a search box and read a
// column of the list it fills.
#pragma once

#include <QLineEdit>
#include <QStringList>

#include "platform/db/DataSet.h"

namespace dadostest {

// Types a text into the search box and lets the pause pass, as the timer would.
template <class Busca>
void digita(Busca& f, const QString& texto)
{
    f.w_Busca->setText(texto);
    for (int i = 0; i < 11; ++i)
        f.Timer1Timer();
}

// The values of one column over the rows of a dataset, in order; back on the first row.
inline QStringList coluna(db::DataSet& ds, const QString& campo)
{
    QStringList valores;
    for (ds.first(); !ds.eof(); ds.next())
        valores << ds.field(campo).asString();
    ds.first();
    return valores;
}

}  // namespace dadostest
