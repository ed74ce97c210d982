// The page footer every committee print carries: time, date and page, the logged user and,
// at the right, the print's own name.
#pragma once

#include <QString>

class TDados;

namespace report {
class Band;
class Report;
}  // namespace report

// Adds the footer band to `r`, `usuario` in its label named "Usuario".
report::Band* RodapeCCIH(report::Report& r, const QString& identificacao, const QString& usuario = {});
// The logged user's name, empty before the login.
QString UsuarioCCIH(const TDados& dados);
