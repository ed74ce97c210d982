/*
 * Sends a document to a printer, chosen by the user or the system default, or to a numbered PDF
 * when a folder is set in the environment. Both printer routes prepare a QPrinter and pass it to
 * printDocument(), which applies the document's settings and paints page by page. Failures surface
 * as OutputError for the caller to show.
 */
#include "platform/report/Printing.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/DocumentPainter.h"
#include "platform/report/OutputError.h"
#include "platform/report/PdfExport.h"
#include "platform/ui/Modal.h"

namespace report {

void printDocument(const Document& document, QPrinter& printer)
{
    if (document.pages.empty())
        return;
    printer.setFullPage(true);
    printer.setDocName(document.title.isEmpty() ? QStringLiteral("Relatório") : document.title);
    // A copy count above one already set on the printer wins: with 2 there and 3 in the document,
    // 2 are printed.
    if (printer.copyCount() <= 1 && document.copies > 1)
        printer.setCopyCount(document.copies);
    if (document.duplex)
        printer.setDuplex(QPrinter::DuplexLongSide);
    // Like the full-page mode, the first layout must be in place before the painter begins, since
    // that starts the first page.
    printer.setPageLayout(pageLayoutOf(document.pages.front(), false));

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
            throw OutputError(QStringLiteral("Nenhuma impressora instalada."));
        throw OutputError(QStringLiteral("Não foi possível iniciar a impressão em %1.").arg(printer.printerName()));
    }
    for (size_t i = 0; i < document.pages.size(); ++i) {
        const Page& page = document.pages[i];
        if (i > 0) {
            // Applied before newPage(), so the coming page takes its own size and orientation.
            printer.setPageLayout(pageLayoutOf(page, false));
            if (!printer.newPage())
                throw OutputError(QStringLiteral("A impressora recusou a página %1.").arg(i + 1));
        }
        // Units per millimetre, taken per axis because a printer's horizontal and vertical
        // resolution may differ. At 600 dpi this is about 23.6.
        const qreal kx = printer.logicalDpiX() / 25.4;
        const qreal ky = printer.logicalDpiY() / 25.4;
        paintPage(painter, page, kx, ky);
    }
    painter.end();
}

namespace {

// The first free name of the folder's sequence: a print never replaces an earlier one.
QString nextPrintFile(const QString& folder)
{
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        // Numbers are padded to four digits, as in impressao-0001.pdf. The search starts at 1 each
        // time, so a gap left by a deleted file is filled first.
        const QString path = dir.filePath(QStringLiteral("impressao-%1.pdf").arg(n, 4, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(path))
            return path;
    }
}

}  // namespace

void printOnDefaultPrinter(const Document& document, int copies)
{
    const QString folder = qEnvironmentVariable("WS_IMPRESSAO_PDF");
    if (!folder.isEmpty()) {
        // An empty document writes no file and uses up no number. The copies argument plays no
        // part on this route.
        if (!document.pages.empty())
            writePdf(document, nextPrintFile(folder));
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    // Zero or negative counts become one copy.
    printer.setCopyCount(std::max(1, copies));
    printDocument(document, printer);
}

bool printWithDialog(const Document& document, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(std::max(1, document.copies));
    // The dialog works on this same printer object, so the user's choices are already in it when
    // printDocument() runs.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (ui::Modal::exec(dialog) != QDialog::Accepted)
        return false;
    printDocument(document, printer);
    return true;
}

}  // namespace report
