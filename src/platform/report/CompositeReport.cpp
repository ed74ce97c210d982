/*
 * Joins the pages of several reports into one document that is then previewed, printed or
 * exported. Each of those actions renders again, so the reports added by pointer must still be
 * alive then.
 */
#include "platform/report/CompositeReport.h"

#include <QPrinter>

#include "platform/report/PdfExport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"

namespace report {

const Document& CompositeReport::render()
{
    if (onAddReports) {
        // Clearing first keeps a repeated render from listing the reports twice.
        reports_.clear();
        onAddReports(*this);
    }
    Document all;
    for (Report* r : reports_) {
        all.append(r->render());
        if (all.title.isEmpty())
            all.title = r->title;
    }
    // The composite's own title wins over the first non-empty report title.
    if (!title.isEmpty())
        all.title = title;
    all.duplex = duplex;
    all.copies = copies;
    document_ = std::move(all);
    return document_;
}

void CompositeReport::preview() { previewDocument(render(), previewMinimizeButton, previewSize); }

void CompositeReport::print() { printOnDefaultPrinter(render(), copies); }

void CompositeReport::print(QPrinter& printer) { printDocument(render(), printer); }

void CompositeReport::exportPdf(const QString& path) { writePdf(render(), path); }

}  // namespace report
