// What the catalogue's reports share: the company's report colour (EMPRESAS.CORRELATORIO,
// a colour number as text; black when it holds none) and the A4 landscape page with the
// title in its header and footer.
#pragma once

#include <QColor>
#include <QString>

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
class Report;
}  // namespace report

QColor CorRelatorioCatalogo();

struct PaginaCatalogo {
    report::Band* cabecalho;   // 44 px: the title on top, the column titles from 26 px
    report::Label* titulo;
    report::Band* rodape;
};
PaginaCatalogo PaginaRelatorioCatalogo(report::Report& relatorio, const QString& titulo, db::DataSet* dados);
