// Pricing an outpatient or emergency account again, as its "Recalcular" does: each item's
// own code is assigned once more, so that the item's normal pricing runs with today's
// tables, and the item keeps its quantity. The caller has refused the account as loaded
// when it was sent; Dados.Recalculo is the caller's to set.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QVariant;
class TDados;

namespace db {
class DataSet;
class Transaction;
}  // namespace db

namespace conta {

// `passo` on each row of `itens`, found again by its key: a step's post may reread the
// dataset. A failing step leaves no row half-edited and reaches the caller.
void ParaCadaItem(db::DataSet& itens, const QString& chave, const std::function<void()>& passo);

// The porte of a service; empty when the catalogue has no row for it. Read in `tr`, the
// items' own transaction when none is given.
std::optional<double> PorteDoServico(TDados& dados, const QVariant& codigoServ, db::Transaction* tr = nullptr);

// The procedures (but companions 1712..., items with a porte, SUS group 04 and, on a SUS
// plan, items with a participation degree) and every mat/med item, priced again on the
// items as stored, without a lock, and written together with the account's totals in one
// short transaction under the attendance's lock (TGravaRecalculo): a sent account shows
// "Conta já enviada. Impossível alteração", an account changed meanwhile says so, and
// neither writes anything. The item datasets and the attendance are read again after it.
void RecalculaAmbulatorio(TDados& dados);

}  // namespace conta
