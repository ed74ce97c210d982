// The phonetic key of a person's name, by which patients are found whatever letters
// were used for the same sound (SOUZA and SOUSA, LUIZ and LUIS, THEREZA and TEREZA).
// Keys are stored with the patients and compared with keys computed later, so the rules
// never change, the odd ones included.
#pragma once

#include <QString>

// Lower-case letters and digits without blanks; a text of one or two characters is its
// own key, unchanged. No state, no failure.
QString GeraFonetica(const QString& nome);
