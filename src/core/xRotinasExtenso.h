// Amounts in upper-case Portuguese words, as receipts, promissory notes and
// certificates print them: "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS".
#pragma once

#include <QString>

#include "platform/util/Currency.h"

// The words of one group of three digits (0 to 999), each word followed by a blank:
// 123 gives "CENTO E VINTE E TRES ", 0 gives nothing.
QString ExtensoGrupo(int grupo);

// The amount (rounded to the cent, halves to even) in words with the given currency
// names ("REAL", "REAIS"); trimmed. Empty names write a bare number ("DEZ" days).
// The sign is not written: callers pass amounts to be paid, never negative ones.
QString ValorExtenso(const QString& singular, const QString& plural, util::Currency valor);

// The same text before trimming: with empty currency names it ends with a blank.
QString ValorExtensoSemAparar(const QString& singular, const QString& plural, util::Currency valor);
