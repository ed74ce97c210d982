/*
 * Puts FreeXL's handle behind a small class that answers for one selected sheet at a time. The
 * constructor goes through its checks in order, existence, declared sizes, opening and sheet
 * count, and stops at the first failure with the reason in error_. selectSheet then sets the row
 * and column counts that text() and value() test before asking FreeXL for a cell. Both read the
 * same cell, one as Brazilian text and the other as a typed value.
 */
#include "platform/xlsx/XlsReader.h"

#include <QDateTime>
#include <QFile>
#include <freexl.h>

#include "platform/xlsx/Limites.h"
#include "platform/xlsx/XlsDimensoes.h"

namespace xlsx {

namespace {

// Two renderings compete and the shorter wins. 1234.1 with 15 decimals is 1234.099999999999909,
// while 15 significant digits give 1234.1, which is taken. A form with an exponent is passed over,
// so 0.0000001 stays written out instead of becoming 1e-07.
QString numero(double v)
{
    // Up to 15 significant digits: what the spreadsheet program shows of a stored double.
    QString t = QString::number(v, 'f', 15);
    // The zeros are cut only after a decimal point, and the loop stops at the point itself:
    // "100.000000000000000" becomes "100", not "1".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    const QString g = QString::number(v, 'g', 15);
    if (!g.contains(QLatin1Char('e')) && g.size() < t.size())
        t = g;
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Reorders the ISO text that FreeXL gives: "2026-12-31" becomes "31/12/2026". A text that does not
// parse is returned as it came, so the user still sees something.
QString data(const char* texto, unsigned char tipo)
{
    const QString t = QString::fromUtf8(texto);
    if (tipo == FREEXL_CELL_DATE) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
    }
    if (tipo == FREEXL_CELL_DATETIME) {
        const QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : t;
    }
    return t;   // a time is already "hh:mm:ss"
}

}  // namespace

XlsReader::XlsReader(const QString& path)
{
    if (!QFile::exists(path)) {
        error_ = QStringLiteral("Arquivo não encontrado: %1").arg(path);
        return;
    }
    // Has to come before freexl_open, since opening is already what makes FreeXL reserve the
    // cells.
    if (const QString recusa = RecusaDimensoesXls(path); !recusa.isEmpty()) {
        error_ = limites::invalida(path, recusa);
        return;
    }
    const int r = freexl_open(QFile::encodeName(path).constData(), &handle_);
    if (r != FREEXL_OK) {
        error_ = QStringLiteral("Não foi possível ler a planilha %1: %2").arg(path, reason(r));
        return;
    }
    unsigned int folhas = 0;
    // A workbook without sheets is an error here, so selectSheet(0) below has a sheet to select.
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &folhas) != FREEXL_OK || folhas == 0) {
        error_ = QStringLiteral("A planilha %1 não tem folhas.").arg(path);
        return;
    }
    sheets_ = int(folhas);
    selectSheet(0);
}

XlsReader::~XlsReader()
{
    if (handle_)
        freexl_close(handle_);   // also after a failed open, as FreeXL asks
}

QString XlsReader::sheetName(int sheet) const
{
    // The name belongs to FreeXL; the QString returned is a copy of it.
    const char* nome = nullptr;
    if (!handle_ || sheet < 0 || sheet >= sheets_ ||
        freexl_get_worksheet_name(handle_, static_cast<unsigned short>(sheet), &nome) != FREEXL_OK || !nome)
        return {};
    return QString::fromUtf8(nome);
}

bool XlsReader::selectSheet(int sheet)
{
    // Zeroed before anything can fail, so after a failed selection text() and value() find every
    // cell out of range instead of reading the sheet selected before.
    rows_ = columns_ = 0;
    if (!handle_ || sheet < 0 || sheet >= sheets_) {
        error_ = QStringLiteral("A planilha não tem a folha %1.").arg(sheet + 1);
        return false;
    }
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    // The order matters: FreeXL reports the dimensions of the active worksheet, and the cells read
    // later come from it too.
    int r = freexl_select_active_worksheet(handle_, static_cast<unsigned short>(sheet));
    if (r == FREEXL_OK)
        r = freexl_worksheet_dimensions(handle_, &linhas, &colunas);
    if (r != FREEXL_OK) {
        error_ = QStringLiteral("Não foi possível ler a folha %1: %2").arg(sheet + 1).arg(reason(r));
        return false;
    }
    rows_ = int(linhas);
    columns_ = int(colunas);
    // A good selection wipes the reason left by an earlier bad one.
    error_.clear();
    return true;
}

QString XlsReader::text(int row, int column) const
{
    // The range is tested before the column is narrowed to unsigned short, where a large number
    // would wrap round to another column.
    if (!handle_ || row < 0 || column < 0 || row >= rows_ || column >= columns_)
        return {};
    FreeXL_CellValue v;
    if (freexl_get_cell_value(handle_, unsigned(row), static_cast<unsigned short>(column), &v) != FREEXL_OK)
        return {};
    switch (v.type) {
    case FREEXL_CELL_INT:
        return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numero(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(v.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return data(v.value.text_value, v.type);
    default:
        return {};
    }
}

// Same guards and same cell as text(), but typed: whole numbers are widened to double so that
// callers meet one numeric type, and an empty text becomes an invalid QVariant, like an empty
// cell.
QVariant XlsReader::value(int row, int column) const
{
    if (!handle_ || row < 0 || column < 0 || row >= rows_ || column >= columns_)
        return {};
    FreeXL_CellValue v;
    if (freexl_get_cell_value(handle_, unsigned(row), static_cast<unsigned short>(column), &v) != FREEXL_OK)
        return {};
    switch (v.type) {
    case FREEXL_CELL_INT:
        return double(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return v.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const QString t = QString::fromUtf8(v.value.text_value);
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case FREEXL_CELL_DATE:
        return QDate::fromString(QString::fromUtf8(v.value.text_value), QStringLiteral("yyyy-MM-dd"));
    case FREEXL_CELL_DATETIME:
        return QDateTime::fromString(QString::fromUtf8(v.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME:
        return QTime::fromString(QString::fromUtf8(v.value.text_value), QStringLiteral("HH:mm:ss"));
    default:
        return {};
    }
}

// The container errors share one message, since to the user they all mean that the file is no
// .xls. Codes not listed keep their number in the message.
QString XlsReader::reason(int code)
{
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("memória insuficiente");
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("arquivo não encontrado");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        return QStringLiteral("folha inexistente");
    case FREEXL_CRAFTED_FILE:
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
        return QStringLiteral("o arquivo não é uma planilha .xls válida");
    default:
        return QStringLiteral("planilha danificada ou de formato não suportado (código %1)").arg(code);
    }
}

}  // namespace xlsx
