// The fixed-width files of the SUS procedure table (SIGTAP): reading them as lines and
// cutting their fields. Positions are 1-based; a line shorter than a field gives the part
// that exists, possibly empty.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/util/Currency.h"

namespace sigtap {

// The lines of a file: Windows-1252 unless a byte-order mark says UTF-8 or UTF-16. False
// when the file cannot be read.
bool LeLinhas(const QString& caminho, QStringList& linhas);

// The substring at (inicio, tamanho), blanks included.
QString Campo(const QString& linha, int inicio, int tamanho);
inline QString Aparado(const QString& linha, int inicio, int tamanho) { return Campo(linha, inicio, tamanho).trimmed(); }

// An amount of ten digits at `inicio`: eight of integer part and two of cents. Empty digits
// read as zero; anything but digits gives nothing.
std::optional<util::Currency> Valor(const QString& linha, int inicio);
// The same digits as the register stores them: "00000123.45".
QString ValorTexto(const QString& linha, int inicio);
// The same digits as the preview shows them: "1234,05".
QString ValorTela(const QString& linha, int inicio);

// An age given in months, in whole years, halves up: "9999" (no limit) gives 0.
std::optional<int> IdadeAnos(const QString& meses);
// The preview's age: the months divided by 12, halves up, 9999 included ("833").
QString IdadeTela(const QString& meses);

// The sex letter of the catalogue ("I" and "N" become "A") and of the register ("F/M").
QString SexoCatalogo(const QString& letra);
QString SexoRegistro(const QString& letra);
QString Complexidade(const QString& digito);

// An integer field ("0012" gives 12); empty gives 0; anything but digits gives nothing.
std::optional<int> Inteiro(const QString& texto);

// Text folded to plain upper-case letters as the catalogue keeps names.
QString NomeCatalogo(const QString& texto);

// One grid row of the previews: tb_procedimento.txt (15 columns) and
// rl_procedimento_compativel.txt (7 columns), with their titles.
QStringList TitulosProcedimento();
QStringList LinhaProcedimento(const QString& linha);
QStringList TitulosCompatibilidade();
QStringList LinhaCompatibilidade(const QString& linha);

}  // namespace sigtap
