// What the catalogue's reports share: the company's report colour (EMPRESAS.CORRELATORIO,
// a colour number as text; black when it holds none), the A4 landscape page with the
// title in its header and footer, and the columns of a list as data.
#pragma once

#include <QColor>
#include <QString>
#include <span>
#include <vector>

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

// A column of a list: its title on the column band and its field on the detail band, at
// one place and width; a mask starting with "#" is a number, aligned right.
struct ColunaCatalogo {
    const char* campo;
    const char* titulo;
    qreal x, largura;   // px
    const char* mascara;
};

// The titles, in bold Arial 8, in the order of `colunas`.
std::vector<report::Label*> TitulosColunasCatalogo(report::Band* banda, std::span<const ColunaCatalogo> colunas);
// The fields of `dados` under their titles.
void DadosColunasCatalogo(report::Band* banda, db::DataSet* dados, std::span<const ColunaCatalogo> colunas);
