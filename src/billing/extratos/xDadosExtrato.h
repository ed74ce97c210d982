// The rows an inpatient statement prints, read with one bound parameter per value: the
// ticked periods of the stay in their order and, per period, its fee and mat/med items
// under the dialog's filters.
#pragma once

#include <QDateTime>
#include <vector>

#include "billing/extratos/xLinhasExtrato.h"
#include "billing/extratos/xPedidoExtrato.h"

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace extrato {

struct Periodo {
    int inter2no = 0, tratamento = 0, convenio = 0, parcela = 0;
    QString nome, tipoTratamento, via, tipoGuia, rat, ratCod, motivoAlta;
    QDateTime inicio, fim;   // date with the time of day; fim invalid while open
    util::Currency desconto;
    // The justification of the re-submission: the period's, else the whole account's.
    QString justificativa;
    std::vector<ItemHonorario> honorarios;
    std::vector<ItemMatMed> matMed;
};

// How the statement filters: the charge state and business unit apply to the plain
// statement only; the disallowance statement prints only items disallowed or presented again.
struct FiltroItens {
    bool comCobranca = true;
    bool soGlosados = false;
};

std::vector<Periodo> LePeriodos(db::Database& banco, db::Transaction* tr, const PedidoExtrato& pedido,
                                const FiltroItens& filtro);

}  // namespace extrato
