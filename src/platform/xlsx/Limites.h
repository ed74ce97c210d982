// The bounds every workbook read must keep, whatever its format: the sheet's own limits
// (rows 1..1048576, columns A..XFD) and what one part of a package may take once inflated,
// so that a small file cannot take all of the machine's memory.
#pragma once

#include <QString>

namespace xlsx::limites {

constexpr int kLinhas = 1048576;
constexpr int kColunas = 16384;
constexpr int kParteMB = 64;
// The cells an .xls sheet may declare: its reader keeps room for every one of them.
constexpr qint64 kCelulasXls = qint64(kParteMB) * 1024 * 1024 / 16;

// What the imports show of a workbook out of bounds.
inline QString invalida(const QString& path, const QString& motivo)
{
    return QStringLiteral("A planilha %1 é inválida: %2.").arg(path, motivo);
}

}  // namespace xlsx::limites
