/*
 * Gives the catalogue's reports a common page and column layout. PaginaRelatorioCatalogo sets up
 * paper, data set, header and footer and hands back the parts a report goes on to fill or colour;
 * the two column functions take the same list of columns, one for titles and one for fields, so
 * both line up. CorRelatorioCatalogo supplies the colour, which the page function does not apply
 * itself.
 */
#include "billing/catalogue/lists/xRelatorioCatalogo.h"
#include "data/xCorEmpresa.h"

#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"

QColor CorRelatorioCatalogo()
{
    return LeCorDaEmpresa("CORRELATORIO").ou(Qt::black);
}

PaginaCatalogo PaginaRelatorioCatalogo(report::Report& relatorio, const QString& titulo, db::DataSet* dados)
{
    using report::px;
    relatorio.title = titulo;
    relatorio.page.setPaper(report::Paper::A4);
    // A starting value: a report that wants portrait changes it after this call.
    relatorio.page.orientation = report::Orientation::Landscape;
    relatorio.setDataSet(dados);
    PaginaCatalogo p{};
    // The title takes the top 20 px, which leaves the band's lower part free for the column titles
    // of the caller.
    p.cabecalho = relatorio.addBand(report::BandType::PageHeader, px(44));
    p.titulo = p.cabecalho->addLabel(QRectF(0, 0, px(700), px(20)), titulo);
    p.titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    p.rodape = relatorio.addBand(report::BandType::PageFooter, px(16));
    p.rodape->addLabel(QRectF(0, px(2), px(300), px(12)), titulo);
    return p;
}

std::vector<report::Label*> TitulosColunasCatalogo(report::Band* banda, std::span<const ColunaCatalogo> colunas)
{
    using report::px;
    std::vector<report::Label*> rotulos;
    for (const ColunaCatalogo& c : colunas) {
        auto* l = banda->addLabel(QRectF(px(c.x), px(2), px(c.largura), px(12)), QString::fromUtf8(c.titulo));
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        // The first character is read without a null test, so a text column needs an empty mask
        // rather than a null one. "#,##0" aligns right; "0.00" does not.
        if (*c.mascara == '#')
            l->alignment = Qt::AlignRight;
        rotulos.push_back(l);
    }
    return rotulos;
}

void DadosColunasCatalogo(report::Band* banda, db::DataSet* dados, std::span<const ColunaCatalogo> colunas)
{
    using report::px;
    for (const ColunaCatalogo& c : colunas) {
        // Same x and width as the title, taken from the same entry. The mask goes to the control
        // as well, so it both formats the value and decides its alignment.
        auto* t = banda->add<report::DataText>(QRectF(px(c.x), 0, px(c.largura), px(12)), dados,
                                               QString::fromLatin1(c.campo), QString::fromLatin1(c.mascara));
        if (*c.mascara == '#')
            t->alignment = Qt::AlignRight;
    }
}
