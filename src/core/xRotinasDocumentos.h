// Brazilian document numbers entered in the registries (CPF, CNPJ, the national health
// card CNS, the postal code against the state) and the code tables of the TISS guides.
// Numbers are texts of digits without punctuation: callers strip masks first.
#pragma once

#include <QString>

// True when the text is not empty and every character is a decimal digit.
bool SoNumeros(const QString& texto);

// Check digits (modulus 11). A number of the wrong length, with a character that is not
// a digit, or made of one repeated digit ("11111111111") is refused.
bool ValidaCPF(const QString& cpf);
bool ValidaCNPJ(const QString& cnpj);
// Definitive cards (starting with 1 or 2) and provisional cards (7, 8, 9); the same
// refusals as above.
bool ValidaCNSDefinitivo(const QString& cns);
bool ValidaCNSProvisorio(const QString& cns);

// True when the postal code's first three digits fall in a range of the state; an empty
// code passes. A code not above 01000-000 shows "C.E.P. tem que ser maior que [01000-000]".
bool ValidaCEPUF(const QString& cep, const QString& uf);
// The state whose range holds the postal code; empty when none does or when the range is
// shared by two states (Distrito Federal and Goiás).
QString UFDoCEP(const QString& cep);

// The two-digit state code of the national statistics office ("BA" gives "29"); a state
// not in the table leaves `codigo` as it was.
void CodigoUF(const QString& uf, QString& codigo);
// The council code of the TISS guides ("CRM" gives "6"); an unknown council type leaves
// `codigo` as it was.
void CodigoConselho(const QString& tipoConselho, QString& codigo);
