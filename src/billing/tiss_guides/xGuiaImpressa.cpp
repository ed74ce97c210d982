/*
 * Records who first printed an attendance, gives the guides their common page set-up and chooses
 * between the two box layouts by the plan's TISS version.
 */
#include "billing/tiss_guides/xGuiaImpressa.h"

#include <QStringList>

#include "data/xDados.h"
#include "platform/report/Report.h"

void MarcaGuiaImpressa(TDados& d, int codigocps)
{
    // The guard sits in the WHERE clause, so a reprint matches no row, and TRIM lets a
    // blank-padded N count as not yet printed.
    d.ExecutaSQL(QStringLiteral("UPDATE CPS1 SET IMPRESSO = :IMPRESSO WHERE CODIGOCPS = :CODIGOCPS\n"
                                "AND (IMPRESSO IS NULL OR TRIM(IMPRESSO) IN ('', 'N'))"),
                 {{QStringLiteral("IMPRESSO"), QString::number(d.UsuarioLogado())},
                  {QStringLiteral("CODIGOCPS"), codigocps}});
}

void PaginaGuiaTiss(report::Report& guia, const report::Margins& margens)
{
    guia.page.setPaper(report::Paper::A4);
    guia.page.orientation = report::Orientation::Landscape;
    guia.page.margins = margens;
    guia.title = QStringLiteral("Relatório do TREVANO");
    guia.printIfEmpty = true;
}

bool LayoutTiss030001(GuiaLayout guia, const QString& versao)
{
    static const QStringList versoes{QStringLiteral("3.00.01"), QStringLiteral("3.02.00"), QStringLiteral("3.03.00"),
                                     QStringLiteral("3.03.01"), QStringLiteral("3.03.02"), QStringLiteral("3.03.03"),
                                     QStringLiteral("3.04.00"), QStringLiteral("3.05.00")};
    // The match is on exact text after trimming: 3.04.01 selects the newer layout for SADT alone,
    // and an unlisted version falls to the older one.
    const QString v = versao.trimmed();
    if (guia == GuiaLayout::SADT && v == QStringLiteral("3.04.01"))
        return true;
    return versoes.contains(v);
}
