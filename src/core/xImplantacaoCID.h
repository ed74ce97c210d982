// The CID-10 codes a hospital uses, loaded with the rest of its set-up file (the section
// "cid" of ws-implanta): the attendance record takes only a code its table holds, and a
// new installation's table is empty. One line a code: "J18 | PNEUMONIA ...".
#pragma once

#include <vector>

#include "core/xImplantacao.h"

namespace db {
class Database;
}

inline constexpr const char* SecaoImplantacaoCID = "cid";

std::vector<ResultadoImplantacao> ImplantaCID(db::Database& principal, const LinhaImplantacao& linha);
