/*
 * Turns a laid-out document into PDF, one PDF page per document page. The path overload opens a
 * temporary file, hands it to the device overload for the drawing, and commits it at the end.
 */
#include "platform/report/PdfExport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/report/DocumentPainter.h"
#include "platform/report/OutputError.h"

namespace report {

namespace {

constexpr int kPdfDpi = 1200;

}  // namespace

void writePdf(const Document& document, QIODevice& device)
{
    QPdfWriter writer(&device);
    writer.setResolution(kPdfDpi);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Workstation"));
    // The first page's layout must be set before the painter begins, because beginning opens that
    // page.
    if (!document.pages.empty())
        writer.setPageLayout(pageLayoutOf(document.pages.front(), true));
    QPainter painter;
    if (!painter.begin(&writer))
        throw OutputError(QStringLiteral("Não foi possível gerar o PDF."));
    // Device units per millimetre: 1200 / 25.4 is about 47.24, so 210 mm spans about 9921 units.
    const qreal k = kPdfDpi / 25.4;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        const Page& page = document.pages[i];
        if (i > 0) {
            // The layout goes first so that newPage() opens the page with its own size.
            writer.setPageLayout(pageLayoutOf(page, true));
            writer.newPage();
        }
        paintPage(painter, page, k, k);
    }
    painter.end();
}

void writePdf(const Document& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw OutputError(QStringLiteral("Não foi possível gravar o arquivo PDF:\r%1\r%2").arg(path, file.errorString()));
    // If this throws, the file is destroyed uncommitted and the target is left untouched.
    writePdf(document, file);
    if (!file.commit())
        throw OutputError(QStringLiteral("Não foi possível gravar o arquivo PDF:\r%1\r%2").arg(path, file.errorString()));
}

}  // namespace report
