// Pricing an outpatient or emergency account again, as its "Recalcular" does: each item's
// own code is assigned once more, so that the item's normal pricing runs with today's
// tables, and the item keeps its quantity. The caller has refused a sent account and holds
// the attendance's lock; Dados.Recalculo is the caller's to set.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QVariant;
class TDados;

namespace db {
class DataSet;
}

namespace conta {

// `passo` on each row of `itens`, found again by its key: a step's post may reread the
// dataset. A failing step leaves no row half-edited and reaches the caller.
void ParaCadaItem(db::DataSet& itens, const QString& chave, const std::function<void()>& passo);

// The porte of a service; empty when the catalogue has no row for it.
std::optional<double> PorteDoServico(TDados& dados, const QVariant& codigoServ);

// The procedures (but companions 1712..., items with a porte, SUS group 04 and, on a SUS
// plan, items with a participation degree) and every mat/med item, priced again.
void RecalculaAmbulatorio(TDados& dados);

}  // namespace conta
