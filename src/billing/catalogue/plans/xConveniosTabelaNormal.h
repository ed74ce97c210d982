// "Copiar para Tabela Normal": a plain fee table in reais generated into the procedure
// catalogue from the code ranges of a mixed-table plan (TABELA): every catalogue row of a
// range's table within its codes is appended to the target table, priced in reais by the
// range's currency on its end date, or by the plan's portes for a hierarchical range.
#pragma once

#include "platform/util/Currency.h"

namespace db {
class Database;
class Transaction;
}  // namespace db

// The source value times a factor, rounded to cents with halves to even (no binary
// floating point on the way).
util::Currency VezesEmCentavos(util::Currency valor, util::Currency fator);

// Appends the rows for plan `convenio` into fee table `tabela` (stamped with `usuario`),
// committing after each row as the catalogue does; returns how many rows were appended.
int GeraTabelaNormal(db::Database& banco, db::Transaction* transacao, int convenio, int tabela, int usuario);
