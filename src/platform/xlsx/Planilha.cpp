/*
 * Opens a workbook with the reader its first bytes call for and passes each question on to that
 * reader. The constructor sets exactly one of the two pointers, and the other methods depend on
 * this: when xlsx_ is null they use xls_ without a check.
 */
#include "platform/xlsx/Planilha.h"

#include <QFile>

#include "platform/xlsx/XlsReader.h"
#include "platform/xlsx/XlsxReader.h"

namespace xlsx {

namespace {
namespace WS_UNIDADE {

// An .xlsx is a zip package: its first bytes are the zip signature.
bool ehPacoteZip(const QString& path)
{
    // A file that cannot be opened counts as not zip, so it goes to XlsReader and error() answers
    // from there.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than four bytes gives a shorter array, which compares unequal.
    return f.read(4) == QByteArray("PK\x03\x04", 4);
}

}  // namespace WS_UNIDADE
}  // namespace

Planilha::Planilha(const QString& path)
{
    if (WS_UNIDADE::ehPacoteZip(path))
        xlsx_ = std::make_unique<XlsxReader>(path);
    else
        xls_ = std::make_unique<XlsReader>(path);
}

// Defined here, where both readers are complete types: the header only declares them, and
// unique_ptr cannot delete an incomplete type.
Planilha::~Planilha() = default;

QString Planilha::error() const
{
    return xlsx_ ? xlsx_->error() : xls_->error();
}

int Planilha::rowCount() const
{
    return xlsx_ ? xlsx_->rowCount() : xls_->rowCount();
}

int Planilha::columnCount() const
{
    return xlsx_ ? xlsx_->columnCount() : xls_->columnCount();
}

QVariant Planilha::value(int row, int column) const
{
    return xlsx_ ? xlsx_->value(row, column) : xls_->value(row, column);
}

QString Planilha::text(int row, int column) const
{
    return xlsx_ ? xlsx_->text(row, column) : xls_->text(row, column);
}

}  // namespace xlsx
