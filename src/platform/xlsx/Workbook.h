// Spreadsheets written as .xlsx files (libxlsxwriter): sheets of text, numbers and dates
// that the desktop's spreadsheet program opens.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace xlsx {

class Workbook;

// Rows and columns count from 0 (cell A1 is 0, 0). A write returns an empty text when the
// cell took the value, else why the spreadsheet refused it (in the users' words); a
// refused cell stays empty.
class Sheet {
public:
    QString writeText(int row, int column, const QString& text);
    QString writeNumber(int row, int column, double number);
    // A date (and time) shown with the given number format ("yyyy-mm-dd").
    QString writeDate(int row, int column, const QDateTime& when, const QString& numberFormat);

private:
    friend class Workbook;
    Sheet(Workbook& book, lxw_worksheet* sheet) : book_(book), sheet_(sheet) {}
    Workbook& book_;
    lxw_worksheet* sheet_;
};

class Workbook {
public:
    // Nothing is written until close().
    explicit Workbook(const QString& path);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Empty when the workbook could not be started (see close() for why).
    Sheet* addSheet(const QString& name = {});
    // Writes the file; empty on success, else the reason.
    QString close();

    // The earliest and latest dates a spreadsheet holds.
    static QDate firstDate() { return QDate(1900, 1, 1); }
    static QDate lastDate() { return QDate(9999, 12, 31); }

private:
    friend class Sheet;
    lxw_format* numberFormat(const QString& code);
    static QString errorText(int error);

    QString path_;
    lxw_workbook* book_ = nullptr;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    QHash<QString, lxw_format*> formats_;
};

}  // namespace xlsx
