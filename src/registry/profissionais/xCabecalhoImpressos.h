// The header, footer and preparation the professional registry's lists share: the company's name,
// CNPJ, address, city, phone, e-mail and logo with the document's title; at the foot
// the time, the date, the page, the company, the logged-in user and the report's name.
#pragma once

#include <QColor>
#include <QString>

namespace db {
class DataSet;
}
namespace report {
class Report;
class Band;
}  // namespace report

// A page-header band with the company block and the title; returns the band.
report::Band* CabecalhoImpressoProfissional(report::Report& relatorio, const QString& titulo);
// A page-footer band; `identificador` is the report's name ("ListaUserNasc" ...).
report::Band* RodapeImpressoProfissional(report::Report& relatorio, const QString& identificador);
// The company's report colour (EMPRESAS.CORRELATORIO), invalid when it has none.
QColor CorRelatorioEmpresa();
// Reads the list's rows again and lays the document out; false when there is none.
bool PreparaImpressoProfissional(db::DataSet& consulta, report::Report& relatorio);
