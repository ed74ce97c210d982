/*
 * Builds a workbook through libxlsxwriter: addSheet hands out sheets, their write methods fill
 * cells, and close writes the file. The library's workbook owns its worksheets and formats, so
 * Sheet objects and cached formats are good only until close or the destructor. Library error
 * codes are turned into texts for the user by errorText.
 */
#include "platform/xlsx/Workbook.h"

#include <QFile>
#include <xlsxwriter.h>

namespace xlsx {

Workbook::Workbook(const QString& path) : path_(path)
{
    const QByteArray file = path.toUtf8();
    book_ = workbook_new(file.constData());
}

Workbook::~Workbook()
{
    // An abandoned workbook is still closed, which frees it; its file is of no use.
    if (book_) {
        // close() sets book_ to null, so this runs only when it was not called. The library frees
        // a workbook only by closing it, which also writes the file, hence the removal afterwards.
        workbook_close(book_);
        QFile::remove(path_);
    }
}

Sheet* Workbook::addSheet(const QString& name)
{
    if (!book_)
        return nullptr;
    const QByteArray title = name.toUtf8();
    // A null name lets the library number the sheet itself. It returns null for a name it refuses,
    // such as a repeated one, and the caller then gets null as well.
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name.isEmpty() ? nullptr : title.constData());
    if (!sheet)
        return nullptr;
    // The constructor is private to Workbook, which make_unique could not call. Holding each Sheet
    // by pointer keeps the address given to the caller valid when the vector grows.
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*this, sheet)));
    return sheets_.back().get();
}

QString Workbook::close()
{
    if (!book_)
        return QStringLiteral("Não foi possível criar a planilha ") + path_;
    const lxw_error error = workbook_close(book_);
    // workbook_close frees the workbook even when it fails, so the pointer is dropped before the
    // result is looked at; otherwise the destructor would close it a second time.
    book_ = nullptr;
    // These hold pointers into the freed workbook. Sheets obtained from addSheet are destroyed
    // here and must not be used after close.
    sheets_.clear();
    formats_.clear();
    if (error == LXW_NO_ERROR)
        return {};
    QFile::remove(path_);
    if (error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE)
        return QStringLiteral("Não foi possível gravar a planilha ") + path_;
    return errorText(error);
}

lxw_format* Workbook::numberFormat(const QString& code)
{
    // The lookup inserts a null entry for a new code and the reference fills it in, so a thousand
    // dates with the same code share one format.
    lxw_format*& format = formats_[code];
    if (!format) {
        format = workbook_add_format(book_);
        format_set_num_format(format, code.toUtf8().constData());
    }
    return format;
}

// Takes an int so that the header need not include the library's own; the default case casts it
// back for lxw_strerror.
QString Workbook::errorText(int error)
{
    switch (error) {
    case LXW_NO_ERROR:
        return {};
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("Texto maior que os 32.767 caracteres que uma célula da planilha aceita");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("Linha ou coluna além dos limites da planilha");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("Memória insuficiente para a planilha");
    default:
        return QString::fromUtf8(lxw_strerror(lxw_error(error)));
    }
}

QString Sheet::writeText(int row, int column, const QString& text)
{
    // An empty text leaves the cell empty, as typing nothing into it would.
    if (text.isEmpty())
        return {};
    const QByteArray utf8 = text.toUtf8();
    return Workbook::errorText(worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), utf8.constData(), nullptr));
}

QString Sheet::writeNumber(int row, int column, double number)
{
    return Workbook::errorText(worksheet_write_number(sheet_, lxw_row_t(row), lxw_col_t(column), number, nullptr));
}

QString Sheet::writeDate(int row, int column, const QDateTime& when, const QString& numberFormat)
{
    // Spreadsheet dates start in 1900: an earlier one (a mistyped year) would show as
    // another date or as "#####", so it is refused with its own text.
    const QDate date = when.date();
    // An invalid date is refused here too, before its parts are copied to the library's structure.
    if (!date.isValid() || date < Workbook::firstDate() || date > Workbook::lastDate())
        return QStringLiteral("Data fora do intervalo que a planilha aceita (1900 a 9999): ") +
               when.toString(QStringLiteral("dd/MM/yyyy"));
    lxw_datetime value{};
    value.year = date.year();
    value.month = date.month();
    value.day = date.day();
    const QTime time = when.time();
    value.hour = time.hour();
    value.min = time.minute();
    // Milliseconds go in as a fraction of the second: 30 s and 250 ms become 30.25.
    value.sec = time.second() + time.msec() / 1000.0;
    // A spreadsheet stores a date as a serial number; without the number format the cell would
    // show that number.
    return Workbook::errorText(
        worksheet_write_datetime(sheet_, lxw_row_t(row), lxw_col_t(column), &value, book_.numberFormat(numberFormat)));
}

}  // namespace xlsx
