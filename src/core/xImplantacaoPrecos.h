// What a hospital charges, loaded with the rest of its set-up file (ws-implanta): the
// procedures of its fee tables (section "procedimentos"), each plan's fixed price of a
// procedure ("precos") and each plan's price of a mat/med product ("precos matmed"), so
// that an account is priced from the tables a new installation lacks. A price names a
// plan and a procedure or product already registered.
#pragma once

#include <QStringList>
#include <vector>

#include "core/xImplantacao.h"

namespace db {
class Database;
}

// The sections, in the order a file gives them.
QStringList SecoesImplantacaoPrecos();

// One line of one of those sections.
std::vector<ResultadoImplantacao> ImplantaPreco(db::Database& principal, const LinhaImplantacao& linha);
