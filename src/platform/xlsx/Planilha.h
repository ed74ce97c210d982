// The first sheet of a workbook the user chose, .xlsx or .xls, whichever it is: the
// imports read their cells through this and need not know the format.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace xlsx {

class XlsReader;
class XlsxReader;

// Rows and columns count from 0 (cell A1 is 0, 0).
class Planilha {
public:
    // The format is told by the file's contents (a zip is .xlsx), not by its name.
    explicit Planilha(const QString& path);
    ~Planilha();
    Planilha(const Planilha&) = delete;
    Planilha& operator=(const Planilha&) = delete;

    QString error() const;
    int rowCount() const;
    int columnCount() const;
    // Invalid when empty; a QString, a double, or a date (see XlsxReader::value).
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;

private:
    std::unique_ptr<XlsReader> xls_;
    std::unique_ptr<XlsxReader> xlsx_;
};

}  // namespace xlsx
