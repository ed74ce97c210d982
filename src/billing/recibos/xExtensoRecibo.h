// The amount in words under "a importância de" of the receipts screen: the system's words
// with "HUM" for a leading "UM" of the reais ("HUM REAL ", "HUM MIL REAIS "), not trimmed.
#pragma once

#include <QString>

#include "platform/util/Currency.h"

QString ValorExtensoRecibo(const QString& singular, const QString& plural, util::Currency valor);
