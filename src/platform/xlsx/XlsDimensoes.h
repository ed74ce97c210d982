// The sizes the sheets of an .xls workbook declare, read before FreeXL opens it: FreeXL
// keeps room for every cell a sheet's DIMENSIONS record declares (also when it opens
// the file only for its metadata), so a small file could claim millions of them.
#pragma once

#include <QString>

namespace xlsx {

// Empty when every sheet of the workbook keeps the bounds of Limites.h, else why not (in
// the words of "A planilha ... é inválida: ..."). A file that is no compound document or
// holds no workbook stream passes: FreeXL then says what is wrong with it.
QString RecusaDimensoesXls(const QString& path);

}  // namespace xlsx
