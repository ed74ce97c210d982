// Sends a document to a printer: page by page in the document's page sizes, the
// printer's copies and duplex as the document asks.
#pragma once

#include "platform/report/Document.h"

class QPrinter;
class QWidget;

namespace report {

void printDocument(const Document& document, QPrinter& printer);
// The default printer, `copies` copies. A machine without a printer (a test run, a
// workstation that files its prints) names a folder in WS_IMPRESSAO_PDF: each print is
// then written there as the next numbered PDF file instead.
void printOnDefaultPrinter(const Document& document, int copies);
// Asks for the printer and copies first (through the modal runner); false when the
// user cancelled.
bool printWithDialog(const Document& document, QWidget* parent = nullptr);

}  // namespace report
