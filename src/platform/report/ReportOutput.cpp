/*
 * Each way out calls render() for itself and passes the result straight on with the report's own
 * settings, such as copies or the preview size.
 */
#include <QPrinter>

#include "platform/report/PdfExport.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"

namespace report {

void Report::preview() { previewDocument(render(), previewMinimizeButton, previewSize); }

void Report::print() { printOnDefaultPrinter(render(), copies); }

void Report::print(QPrinter& printer) { printDocument(render(), printer); }

void Report::exportPdf(const QString& path) { writePdf(render(), path); }

}  // namespace report
