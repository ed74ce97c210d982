// The text of a print as the tests read it back: the report written to a PDF in a
// folder of its own and laid out by pdftotext.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "fixtures/PdfText.h"
#include "platform/report/Report.h"

namespace catalogotest {

inline QString textoImpresso(report::Report& r)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    r.exportPdf(arquivo);
    return support::pdfText(arquivo);
}

}  // namespace catalogotest
