// What the catalogue's prints read of the current company: a column as it is shown (its
// display format applied, the CNPJ with its dots and bars).
#pragma once

#include <QString>

// Empty while no company is current or when the company has no such column.
QString TextoDaEmpresa(const char* coluna);
