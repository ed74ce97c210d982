// Writes a document as a PDF file. The file appears only when complete: a failure
// leaves any earlier file of that name as it was and throws OutputError.
#pragma once

#include <QString>

#include "platform/report/Document.h"

class QIODevice;

namespace report {

void writePdf(const Document& document, const QString& path);
void writePdf(const Document& document, QIODevice& device);

}  // namespace report
