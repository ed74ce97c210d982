// A SUS fee table made from the SIGTAP procedure file: a new TABELAHON row copying the
// header of a source table, one SERVICOS row per line, and each procedure new to the SUS
// register PROCEDIMENTO. The caller holds the unit of work: all of it or none.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace sigtap {

// A line whose catalogue row could not be written; `procedimento` names it as the
// message does ("03 01010072 CONSULTA ...").
struct ProcedimentoRecusado : std::runtime_error {
    explicit ProcedimentoRecusado(const QString& p) : std::runtime_error("procedimento recusado"), procedimento(p) {}
    QString procedimento;
};

// The new table's NUMERO.
int CriaTabelaHon(db::Database& banco, db::Transaction& tr, int origem, const QString& descricao, int usuario);

struct ProcedimentosCarregados {
    int servicos = 0;
    int registros = 0;   // new PROCEDIMENTO rows
};

ProcedimentosCarregados CarregaProcedimentos(db::Database& banco, db::Transaction& tr, int tabela, int origem,
                                             const QStringList& linhas,
                                             const std::function<void(int)>& passo = {});

}  // namespace sigtap
