// What the two SP/SADT guide layouts do alike around their shared computation: the page,
// the run over the execution lines (the series dates and the page totals it gathers), the
// boxes of a line, the requested procedures of a page and the totals of the footer.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "billing/tiss_guides/xGuiaSADT.h"
#include "billing/tiss_guides/xRotulosGuiaSADT.h"
#include "platform/report/PageSetup.h"
#include "platform/util/Currency.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Report;
class SubDetailBand;
}  // namespace report

// A4 landscape, the report's title, every page's header and footer, no minimize button.
void PaginaGuiaSADT(report::Report& guia, const report::Margins& margens);

// A column of the shared dataset's row as a date "dd/MM/yyyy", an empty line of the
// series dates.
QString DataGuiaSADT(db::DataSet& ds, const char* campo);
QString SerieVaziaGuiaSADT(int n);

// The execution lines one after the other as the line band asks for them.
class CorridaGuiaSADT {
public:
    explicit CorridaGuiaSADT(const GuiaSADT& guia) : guia_(guia) {}

    void reinicia();
    // The line band's need-data: true when one more line stands ready.
    bool proxima();
    // The line the band stands on (-1: none) and the next one to come.
    int atual() const { return atual_; }
    int seguinte() const { return proxima_; }
    // A printed line: its series date into the next series box, its value into the page's total.
    void impressa(int pagina, const std::array<report::Label*, 10>& serie);
    util::Currency totalDaPagina(int pagina) const;

private:
    const GuiaSADT& guia_;
    int proxima_ = 0, atual_ = -1, serie_ = 0;
    std::vector<util::Currency> totalPagina_;
};

// Makes `band` walk `corrida`.
void LigaCorridaGuiaSADT(report::SubDetailBand& band, CorridaGuiaSADT& corrida);

// An execution line's cells from the line (the "a" between the hours stays).
void PreencheLinhaGuiaSADT(const std::array<report::Label*, 13>& linha, const LinhaExecucaoSADT& l);

// The five requested procedures of page `pagina` (from 1).
void PreencheSolicitadasGuiaSADT(const RotulosGuiaSADT& r, const GuiaSADT& guia, int pagina);

// The footer's totals; a layout without an OPME or a daily-rates box has it null. With
// the plan's total per page, the fees are the page's and the other kinds count on page 1
// only.
void PreencheTotaisGuiaSADT(const RotulosGuiaSADT& r, const GuiaSADT& guia, const CorridaGuiaSADT& corrida, int pagina);
