// The columns of a catalogue list as data: each column's title on the column band and its
// field on the detail band, at one place and width; a mask starting with "#" is a number,
// aligned right.
#pragma once

#include <QtGlobal>
#include <span>
#include <vector>

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
}  // namespace report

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
