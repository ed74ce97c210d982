// Requests from the administration schedule: the scheduled doses of one day not yet
// requested, in the chosen two-hour slots and wards, and the requests their selection
// makes, one per attendance and prescription, each with its doses' stamps (the request's
// number and the dose's hour flag) in one transaction over the main and stock databases.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <vector>

namespace db {
class Database;
}

namespace farmacia {

struct PedidoPrescricao;

struct FiltroAprazamento {
    QDate dia;
    std::vector<int> faixas;   // the checked slots by their first hour (0, 2 ... 22)
    std::vector<int> alas;     // empty: every ward
};

struct ConsultaAprazamento {
    QString sql;
    QVariantMap parametros;
    QString ordem;   // the fields the rows are listed in order by (DataSet::setRowOrder)
};

// The doses of the day: its hour flag still empty, its slot state set, its moment in a
// checked slot (hh:00 to hh+1:59); listed by attendance and moment. No slot: nothing.
ConsultaAprazamento SqlAprazamento(const FiltroAprazamento& filtro);

struct DoseAprazada {
    int sequencia = 0;        // NOTAMED2.SEQUENCIA
    int codigocps = 0;
    int prescricao = 0;
    int kit = 0;
    int quantidade = 1;
    QDateTime datahora;
    bool suspenso = false;
    bool alta = false;        // the attendance has a discharge date
    int ccustoLeito = 0;      // the cost centre of the attendance's bed now, 0 when none
    QString nomeKit;
};

struct ResultadoAprazamento {
    std::vector<qint64> numeros;   // the requests made, in order
    QString mensagem;              // why the run stopped (empty: a line check showed its own)
    bool recusado = false;
};

// Checks every dose first (suspended, discharged: nothing written), then makes one request
// per attendance and prescription among them; a refusal stops the run, the requests
// already made stay. `ccustoPadrao` serves a bed without a cost centre.
ResultadoAprazamento GeraPedidosAprazamento(db::Database& principal, db::Database& estoque,
                                            const std::vector<DoseAprazada>& doses, int ccustoPadrao,
                                            const PedidoPrescricao& config);

}  // namespace farmacia
