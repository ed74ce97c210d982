// The ranges of TISS guide numbers each health plan grants the hospital, loaded with the
// rest of its set-up file (the section "guias" of ws-implanta): a plan's guides are
// numbered only once its range of that kind of guide is given. One line a range:
// "90950 | SP/SADT | 42 | 500" (plan, kind of guide, first and last number).
#pragma once

#include <vector>

#include "core/xImplantacao.h"

namespace db {
class Database;
}

inline constexpr const char* SecaoImplantacaoGuias = "guias";

std::vector<ResultadoImplantacao> ImplantaGuias(db::Database& principal, const LinhaImplantacao& linha);
