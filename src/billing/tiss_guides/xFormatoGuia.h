// How the guide computations write what they read: a date "dd/MM/yyyy", an hour "hh:mm"
// (both empty for a null value), an amount "#,##0.00" or another picture, and a column's
// amount as money (zero for null).
#pragma once

#include <QString>
#include <QVariant>

#include "platform/util/Currency.h"

QString DiaDaGuia(const QVariant& v);
QString HoraDaGuia(const QVariant& v);
QString ReaisDaGuia(const util::Currency& valor, const char* formato = "#,##0.00");
util::Currency DinheiroDaGuia(const QVariant& v);
