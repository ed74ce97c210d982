// "Vl. Máximo p/ Atend." (LIMITE) is money kept in a timestamp column, as the other
// programs of the family read it: the amount is the number of days after 30/12/1899
// (the cents a fraction of the day).
#pragma once

#include <QDateTime>
#include <QVariant>

#include "platform/util/Currency.h"

// The stored moment of an amount.
QDateTime LimiteParaData(util::Currency valor);
// The amount of a stored moment, to the cent; zero for a null column.
util::Currency LimiteDeData(const QVariant& valor);
