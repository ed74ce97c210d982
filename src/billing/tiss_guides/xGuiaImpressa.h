// The printed flag of an attendance, the page of a guide and the layout of a guide by the plan's TISS version.
#pragma once

#include <QString>

class TDados;

namespace report {
class Report;
struct Margins;
}  // namespace report

// IMPRESSO of the attendance becomes the logged user's code when no guide was printed
// before ("N" or empty); a reprint keeps the first printer's code. One direct update,
// committed at once; its failure is raised.
void MarcaGuiaImpressa(TDados& d, int codigocps);

// A4 landscape with the margins, the report's title, printed even without rows.
void PaginaGuiaTiss(report::Report& guia, const report::Margins& margens);

enum class GuiaLayout { Consulta, SADT, OutrasDespesas };

// Whether the plan's version (CONVENIO.VERSAO_SCHEMA) prints the guide in the 3.00.01
// layout; any other version, or none, prints the older layout.
bool LayoutTiss030001(GuiaLayout guia, const QString& versao);
