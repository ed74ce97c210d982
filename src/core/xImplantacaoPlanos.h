// The health plans of a hospital, loaded with the rest of its set-up file (ws-implanta):
// the currencies its fee tables count in (section "moedas") and each plan with the fee
// tables it charges by, the currency of its fees and the kinds of attendance it covers
// ("planos"), so that an attendance of a new installation's plan is priced and accepted.
#pragma once

#include <QStringList>
#include <vector>

#include "core/xImplantacao.h"

namespace db {
class Database;
}

// The sections, in the order a file gives them.
QStringList SecoesImplantacaoPlanos();

// One line of one of those sections.
std::vector<ResultadoImplantacao> ImplantaPlano(db::Database& principal, const LinhaImplantacao& linha);
