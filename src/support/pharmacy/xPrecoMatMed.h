// The price of a material or drug of the billing catalogue for a health plan on a date:
// the plan's agreed price (MATMEDCONV) when it has one; else the latest dated price
// (MATMEDP) on or before the date, times the SIMPRO factor where the plan applies it to
// the material's class. Cents are rounded half to even.
#pragma once

#include <QDate>

#include "platform/util/Currency.h"

namespace db {
class Database;
class Transaction;
}  // namespace db

// The class of the catalogue that the plans' SIMPRO factor applies to.
inline constexpr const char* kClasseSimpro = "72140046";

// A dated price of 0 means "not to be sold": it is shown as this value.
inline constexpr int64_t kPrecoBloqueado = 99999999;

// None of the plan's agreed price and no dated price: 0.
util::Currency CalculaPrecoMatMed(db::Database& banco, db::Transaction* transacao, int codigomm, int convenio,
                                  const QDate& data);
