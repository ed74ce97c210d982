// A product request built from one part of a finished prescription: the header, the kit and
// item lines its drug items, solutions and glycaemia control ask for, and the items' stamps
// with the request's number. All of it is one transaction over the main and the stock
// databases: an item taken meanwhile by another workstation, or a line refused, leaves
// nothing behind.
#pragma once

#include <QString>
#include <functional>

namespace db {
class Database;
}

namespace farmacia {

struct PedidoPrescricao {
    int prescricao = 0;
    int parcela = 0;
    int ccusto = 0;
    int estoque = 1;
    int usuario = 0;
    // The request form's line checks (product, plan, quantity, balance, kit) on every
    // generated line, with their messages; SaldoNegPedido and BloqueiaMedicacaoTecEnfermagem.
    bool checaLinhas = false;
    QString saldoNegativo;
    bool bloqueiaTecEnfermagem = false;
    // Refusal message of a line (product, quantity), empty when accepted.
    std::function<QString(int, double)> checaLinha;
};

struct ResultadoPedido {
    qint64 numero = 0;        // the request made; 0 when refused
    QString mensagem;         // why not, in the system's words (empty: a line check showed its own)
    bool aviso = false;       // a warning rather than information
    bool alta = false;        // the patient was discharged before today
};

ResultadoPedido GeraPedidoPrescricao(db::Database& principal, db::Database& estoque, const PedidoPrescricao& pedido);

// The refusals that need no line: the part already taken, the prescription not finished,
// the patient discharged before today. Writes nothing; `numero` is 1 when the part may go.
ResultadoPedido ChecaPartePrescricao(db::Database& principal, db::Database& estoque, const PedidoPrescricao& pedido);

}  // namespace farmacia
