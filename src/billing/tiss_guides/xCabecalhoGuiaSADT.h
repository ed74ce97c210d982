// The boxes both SP/SADT guide layouts fill alike from the attendance, the plan, the
// company and the shared computation, and the line band they lay alike with their own
// column widths.
#pragma once

#include <QRectF>
#include <array>
#include <optional>

#include "billing/tiss_guides/xCaixaGuiaSADT.h"
#include "billing/tiss_guides/xRotulosGuiaSADT.h"

class TDados;
struct CaixasSADT;

namespace db {
class DataSet;
}

namespace report {
class Band;
class Label;
class Picture;
}  // namespace report

// The attendance's patient and plan current before the guide computes.
void PosicionaGuiaSADT(TDados& d);

// The items of one professional (`medico`), or of all without: the items query's line-4
// filter, closed to open again, and the professional the computation keeps to.
void FiltraProfissionalGuiaSADT(db::DataSet& itens, std::optional<int>& filtro, std::optional<int> medico);

// The plan's logo, and the company's unless the plan hides it.
void LogosGuiaSADT(TDados& d, const CaixasSADT& c, report::Picture& convenio, report::Picture& empresa);

// What both layouts set alike once per run beyond their boxes' data: the empty series
// boxes and whether the user's box shows (the boxes that print a column or a computed
// value straight are the layout's data).
void PreencheComunsGuiaSADT(const RotulosGuiaSADT& r, const CaixasSADT& c);

// The guide number of page `pagina` and the requesting party, filled on every page header.
void PreencheSolicitanteGuiaSADT(const RotulosGuiaSADT& r, const CaixasSADT& c, int pagina);

// The execution line's thirteen cells, left to right: date, start hour, the "a" between
// the hours, end hour, table, code, description, quantity, route, technique, factor, unit
// value and total; x and width of each in mm.
struct ColunaLinhaSADT {
    qreal x, largura;
};
using ColunasLinhaSADT = std::array<ColunaLinhaSADT, 13>;
std::array<report::Label*, 13> ConstroiLinhaGuiaSADT(report::Band& b, const FonteGuiaSADT& fonte, const ColunasLinhaSADT& colunas);
