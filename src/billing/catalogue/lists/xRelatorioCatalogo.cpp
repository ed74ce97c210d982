#include "billing/catalogue/lists/xRelatorioCatalogo.h"
#include "data/xCorEmpresa.h"

#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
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
    relatorio.page.orientation = report::Orientation::Landscape;
    relatorio.setDataSet(dados);
    PaginaCatalogo p{};
    p.cabecalho = relatorio.addBand(report::BandType::PageHeader, px(44));
    p.titulo = p.cabecalho->addLabel(QRectF(0, 0, px(700), px(20)), titulo);
    p.titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    p.rodape = relatorio.addBand(report::BandType::PageFooter, px(16));
    p.rodape->addLabel(QRectF(0, px(2), px(300), px(12)), titulo);
    return p;
}
