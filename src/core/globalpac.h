// The second copies of a few shared routines, which the prints and the appointment
// rules call by this unit's name and which differ from the first in one point each.
#pragma once

#include <QDate>
#include <QString>

#include "platform/util/Currency.h"

namespace globalpac {

// Whole years without the guard for a missing birth date: an empty birth date counts
// as day 0 of the date system (30/12/1899), as the appointment rules expect when a new
// appointment has no patient yet.
int IdadeAnos(const QDate& referencia, const QDate& nascimento);

// The amount in words, untrimmed: with empty currency names the text ends with a blank
// ("DEZ "), which the sick-leave certificate relies on.
QString ValorExtenso(const QString& singular, const QString& plural, util::Currency valor);

// The six filter periods (0 to 5) of the first copy.
QDate InicioPeriodo(int codigo, const QDate& hoje = QDate::currentDate());
QDate FimPeriodo(int codigo, const QDate& hoje = QDate::currentDate());

}  // namespace globalpac
