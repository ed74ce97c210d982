// Reads the first sheet of an .xlsx workbook (a zip of XML parts: libzip and libxml2):
// each cell as what it holds, a text, a number or a date, and as the text the user sees.
#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace xlsx {

// Rows and columns count from 0 (cell A1 is 0, 0).
class XlsxReader {
public:
    explicit XlsxReader(const QString& path);

    // Empty when the first sheet could be read, else why not: a sheet out of the bounds of
    // Limites.h (a row past 1048576, a column past XFD, a reference of more than three
    // letters, a part that inflates past its cap) is "A planilha ... é inválida: ...".
    QString error() const { return error_; }

    // The used rows and columns (up to the last cell that holds something).
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return columns_; }

    // Invalid for an empty cell or one outside the sheet; else a QString, a double (numbers
    // and logical values), a QDate, a QDateTime or a QTime, by the cell's number format.
    QVariant value(int row, int column) const;
    // The value in the forms of XlsReader::text: whole numbers without decimals, others
    // with the decimal comma and no thousands separator, "dd/MM/yyyy" dates.
    QString text(int row, int column) const;

    // The text the user sees of a cell value (the forms above).
    static QString textOf(const QVariant& value);

private:
    using Celula = std::pair<int, QVariant>;   // column, value; a row's cells by column
    QString error_;
    std::vector<std::vector<Celula>> rows_;
    int columns_ = 0;
};

}  // namespace xlsx
