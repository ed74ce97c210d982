// What the installation layouts of the attendance sheet compute from the attendance
// beyond the shared patient block: the day's sequence number, the age as the
// installation prints it, the address line with or without trimming and postal code,
// the public-funds line, the accident cross and the patient's recent attendances.
#pragma once

#include <QString>
#include <QStringList>

#include "printing/sheets/xDadosFicha.h"

// The attendances of the attendance's day created up to its own creation moment
// (itself included), so the day's first attendance is 1.
int SequenciaDoDiaFicha(const DadosFicha& d);

// "idadecompleta" "S": the age in words; otherwise the whole years, at the attendance's date.
QString IdadeFichaPosto(const DadosFicha& d);

// ENDERECO, NUMERO, BAIRRO COMPLEMENTO - CIDADE/UF; `apara` trims each part, `cep`
// appends " - " and the postal code.
QString EnderecoFichaPosto(const DadosFicha& d, bool apara = true, bool cep = false);

// "Esta conta deverá ser paga com recursos públicos" for a public-funds plan (kind 10).
QString RecursosPublicosFicha(const DadosFicha& d);

// The accident kind a coded INDICAACIDENTE names: "1" "Acidente Transito", "0"
// "Acidente Trabalho", "2" "Outros"; "" for any other value.
QString AcidenteFicha(const QString& indicaAcidente);

// The patient's other attendances since 31 days before this one's date, at most three,
// one line each: "Data:" date "-Esp." specialty "-Cid:" CID description ", ".
QStringList UltimosAtendimentosFicha(const DadosFicha& d);
