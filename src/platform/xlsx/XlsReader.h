// Reads the sheets of an .xls workbook (the binary format of the older spreadsheet
// programs) through FreeXL: every cell as the text the user sees, numbers and dates in the
// Brazilian forms ("12,5", "31/12/2026").
#pragma once

#include <QString>
#include <QVariant>

namespace xlsx {

// Rows and columns count from 0 (cell A1 is 0, 0). The first sheet is selected on opening.
class XlsReader {
public:
    explicit XlsReader(const QString& path);
    ~XlsReader();
    XlsReader(const XlsReader&) = delete;
    XlsReader& operator=(const XlsReader&) = delete;

    // Empty when the workbook and its selected sheet could be read, else why not: a sheet
    // out of the bounds of Limites.h is "A planilha ... é inválida: ...", refused before
    // FreeXL keeps room for its cells.
    QString error() const { return error_; }

    int sheetCount() const { return sheets_; }
    QString sheetName(int sheet) const;
    // False (with the reason in error()) when the sheet does not exist or cannot be read.
    bool selectSheet(int sheet);

    // The used rows and columns of the selected sheet.
    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }

    // An empty cell, or one outside the sheet, is an empty text. Whole numbers have no
    // decimals; others the decimal comma and no thousands separator; dates "dd/MM/yyyy",
    // dates with time "dd/MM/yyyy hh:mm:ss", times "hh:mm:ss".
    QString text(int row, int column) const;
    // What the cell holds: invalid when empty, a double for a number, a QString, a QDate,
    // a QDateTime or a QTime.
    QVariant value(int row, int column) const;

private:
    static QString reason(int code);

    const void* handle_ = nullptr;
    QString error_;
    int sheets_ = 0;
    int rows_ = 0;
    int columns_ = 0;
};

}  // namespace xlsx
