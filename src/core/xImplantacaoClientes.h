// The financial side's customers of the health plans, loaded with the rest of the set-up
// file (section "clientes" of ws-implanta) into the stock database's register of customers
// and suppliers, which the stock program keeps and this one only reads: a private
// attendance is exported to the financial program as a receivable of its plan's customer,
// under the customer's nature of operation, and a new installation has none.
//   código | nome | convênio | natureza de operação | departamento do financeiro | taxa administrativa (%)
#pragma once

#include <vector>

#include "core/xImplantacao.h"

namespace db {
class Database;
}

inline constexpr const char* SecaoImplantacaoClientes = "clientes";

// The plan is looked up in `principal`; refused without the stock database (`estoque` null).
std::vector<ResultadoImplantacao> ImplantaCliente(db::Database& principal, db::Database* estoque,
                                                  const LinhaImplantacao& linha);
