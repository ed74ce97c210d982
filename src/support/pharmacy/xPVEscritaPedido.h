// The writing of a request generated from a prescription or the administration schedule:
// its header, its kit and item lines (each through the request form's checks when asked)
// and the prescription's solutions, all in one transaction over the main and the stock
// databases that the caller commits or that a refusal rolls back.
#pragma once

#include <QString>
#include <QTime>
#include <functional>

#include "platform/db/Transaction.h"
#include "support/pharmacy/xPVChecaProduto.h"

namespace db {
class Database;
}

namespace farmacia {

struct PedidoPrescricao;

// Ends a build: the transaction is rolled back and the message shown.
struct RecusaPedido {
    QString mensagem;
    bool aviso = false;
    bool alta = false;
};

struct CabecalhoGerado {
    int ccusto = 0;
    int codigocps = 0;
    int tratamento = 0;      // 0: none
    int prescricao = 0;
    QTime hora;              // null: now
};

class EscritaPedido {
public:
    // `config` gives the stock room, the user and the line checks to apply.
    EscritaPedido(db::Database& principal, db::Database& estoque, const PedidoPrescricao& config);

    db::Transaction& transacao() { return trans_; }
    // What the line checks know of the attendance: its kind and the plan of `tratamento`.
    void preparaChecagem(int codigocps, int tratamento);
    qint64 gravaCabecalho(const CabecalhoGerado& c);
    qint64 numero() const { return numero_; }
    void linhaKit(int kit, int quantidade, const QString& nome);
    // A quantity of 0 asks for nothing; a refused line throws after its message.
    void linhaItem(int produto, double quantidade);
    // The prescription's solutions, each through the company parameter `parametroDe`
    // names (empty: none) for its name and presentation.
    void solucoes(int prescricao, const std::function<QString(const QString&, const QString&)>& parametroDe);
    void commit() { trans_.commit(); }
    void rollback()
    {
        if (trans_.active())
            trans_.rollback();
    }

private:
    void checaItem(int produto, double quantidade);

    db::Database& principal_;
    db::Database& estoque_;
    const PedidoPrescricao& p_;
    db::Transaction trans_;
    DestinoDaLinha destino_;
    qint64 numero_ = 0;
};

}  // namespace farmacia
