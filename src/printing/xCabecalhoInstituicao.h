// What the prints of the attendance and the ward share: the institution block (name, CNPJ, logo,
// telephone, e-mail, city, address) over the document's title, and the age a sheet
// prints.
#pragma once

#include <QDate>
#include <QString>

namespace report {
class Report;
class Band;
}  // namespace report

// A title band with the institution block and `titulo`; returns the band.
report::Band* CabecalhoEscalas(report::Report& relatorio, const QString& titulo);
// A column of the current institution ("" without one).
QString DaEmpresaEscalas(const char* coluna);
