// The exam kind of a requested procedure (CPS6.TIPOPROC) from the range its code is in.
#pragma once

#include <QString>
#include <optional>

namespace agenda {

// 1 to 4 for the codes of the known ranges (compared as 8-digit texts, bounds
// included); nothing for any other code, which leaves the kind as it was.
std::optional<int> TipoDoExame(const QString& codigo);

}  // namespace agenda
