#include "core/xRotinasPDF.h"

#include "platform/report/Fonts.h"
#include "platform/report/Report.h"
#include "platform/net/WaitCursor.h"

bool ExportaPDF(report::Report& relatorio, const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty())
        return false;
    try {
        net::WaitCursor cursor;
        report::installFontSubstitutes();
        relatorio.exportPdf(arquivo);
        return true;
    } catch (...) {
        // The callers go on without the copy: a failed export is only reported by the result.
        return false;
    }
}
