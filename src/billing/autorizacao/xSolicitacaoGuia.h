// The authorization requests to the health plans (SOLICITAGUIA, its items SOLICITAGUIA2)
// with their insert rules: a header takes the attendance's patient, plan, registration and
// CID, the stamps and, at post, its number; an item takes its header's number, quantity 1,
// status 0 and the stamps. Each post is committed with the caller's unit of work.
#pragma once

#include <QObject>
#include <QString>

class TDados;
struct PedidoAutorizacaoExame;

namespace db {
class DataSet;
}

class TSolicitacaoGuia : public QObject {
    Q_OBJECT
public:
    explicit TSolicitacaoGuia(TDados& dados);

    db::DataSet* Solicitacao;
    db::DataSet* Solicitacao2;

    // The prescription's request for one exam (type 3 "Exames Especializado", "Médica",
    // "Eletivo"): one header and one item; the header's number.
    int SolicitaExame(const PedidoAutorizacaoExame& pedido);

private:
    void SolicitacaoNewRecord(db::DataSet& ds, int codigocps);
    TDados& d;
};

// Assigns the prescription lock's authorization hook.
void LigaSolicitacaoGuia();
