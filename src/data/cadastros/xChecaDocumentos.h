// The field checks the registries share: CPF, CNPJ and the postal code against the state.
// Each shows its message and aborts silently when it refuses.
#pragma once

#include <QString>

namespace db {
class Field;
}

enum class FalhaCPF { Nenhuma, Tamanho, Digitos };
// Empty is accepted; otherwise exactly 11 characters with valid check digits, or one
// repeated digit where `aceitaRepetido`.
FalhaCPF ConfereCPF(const QString& cpf, bool aceitaRepetido);

// Empty is accepted; otherwise exactly 11 characters with valid check digits (numbers of
// one repeated digit pass, as the registries have always accepted them).
void ChecaCPF(const db::Field& campo);

// The CPF and CNPJ checks worded as warnings ("AtençãoDeve-se Digitar CPF Valido..."), as
// the professional registry and the password recovery show them; a CPF of one repeated
// digit must have valid check digits. False after the warning.
bool AvisaCPF(const QString& cpf);
bool AvisaCNPJ(const QString& cnpj);
// The same as field rules: after the warning, a silent abort.
void ChecaCPFComAviso(const db::Field& campo);
void ChecaCNPJComAviso(const db::Field& campo);
// Empty is accepted; otherwise exactly 14 characters with valid check digits.
void ChecaCNPJ(const db::Field& campo);
// Error "C.E.P. não Existe" and abort when the postal code does not belong to the state.
void ChecaCEPUF(const QString& cep, const QString& uf);

// A date column that holds a date (neither null nor the zero date 30/12/1899).
bool DataPreenchida(const db::Field& campo);
