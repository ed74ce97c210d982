// The streets of the postal codes a hospital's patients live at, loaded with the rest of
// its set-up file (the section "ceps" of ws-implanta) into the postal-code database, from
// which the patient registry fills an address: a new installation's is empty. One line a
// street: "40110-060 | BA | SALVADOR | CENTRO | AVENIDA SETE DE SETEMBRO".
#pragma once

#include <vector>

#include "core/xImplantacao.h"

namespace db {
class Database;
}

inline constexpr const char* SecaoImplantacaoCEP = "ceps";

// Refused without the postal-code database (`ceps` null).
std::vector<ResultadoImplantacao> ImplantaCEP(db::Database* ceps, const LinhaImplantacao& linha);
