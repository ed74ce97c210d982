// The arithmetic of the fee-table copy: rounding to n decimals and the CBHPM conversion of
// porte units into currency.
#pragma once

#include <QString>

namespace servicos {

// The nearest value with `casas` decimals, ties to the even digit, computed on the
// extended-precision value (12.3456 x 1.1 = 13.58016 gives 13.580).
double Arredonda(long double valor, int casas);

// The currency value of a CBHPM porte ("3A"; trailing blanks ignored), 0 for any other code.
double ValorDoPorte(const QString& porte);

// The operational-cost unit of the conversion, in currency.
constexpr double kUCO = 11.50;

// Porte value x CH brought to 2 decimals, plus UCO x CO at full precision when CO is not 0.
double CalculaValorCBHPM(const QString& porte, double ch, double co);

}  // namespace servicos
