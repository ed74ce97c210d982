// The stored totals of an attendance's account (CPS1.VALORTOTAL and TOTALMATMED): from
// the treatment periods of an inpatient account, otherwise from the charged procedure
// and mat/med items, each item to the cent (halves to even). A sent outpatient account
// keeps the totals it was sent with. A failing update reaches the caller.
#pragma once

class QVariant;
class TDados;

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace conta {

void CalculaTotalCPS(TDados& dados);

// An outpatient account's totals from its items as stored, written in `tr` (not committed).
void GravaTotaisDosItens(db::Database& banco, db::Transaction* tr, const QVariant& atendimento);

}  // namespace conta
