// The laboratory's codes of a hospital's exams, loaded with the rest of its set-up file
// (the section "laboratorio" of ws-implanta): the laboratory takes a requested exam by the
// code it knows it by, which a procedure of the fee tables lacks on a new installation.
// One line an exam of [procedimentos]: "40304361 | 10 | HMG" (its code, its table, the
// laboratory's code).
#pragma once

#include <vector>

#include "core/xImplantacao.h"

namespace db {
class Database;
}

inline constexpr const char* SecaoImplantacaoLaboratorio = "laboratorio";

std::vector<ResultadoImplantacao> ImplantaLaboratorio(db::Database& principal, const LinhaImplantacao& linha);
