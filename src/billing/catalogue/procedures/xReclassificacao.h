// The type, DHE flag and degree of participation a procedure code gets by the code ranges
// of the coding its fee table follows (AMB or CBHPM), and the print order of each type
// for the whole catalogue.
#pragma once

#include <QString>
#include <optional>

#include "billing/catalogue/procedures/xClasseDoCodigo.h"

namespace servicos {

// The first matching line for the table kind `padrao` ("2" AMB; "5", "6", "9", "T" CBHPM);
// nothing for a table of another kind. `codigo` is the eight-character code.
ClasseDoCodigo ReclassificaCodigo(const QString& padrao, const QString& codigo);

// The print order of a type for the whole-catalogue rewrite; nothing for X and other letters.
std::optional<int> OrdemDoTipo(const QString& tipo);

}  // namespace servicos
