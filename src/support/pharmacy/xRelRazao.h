// "Razão de Produtos Estoque": the movements of one stock product in one stock room over a
// period, with the entries, exits and returns, the running balance, the destination (the
// customer or supplier of an exit, else the attendance's patient) and who took the goods.
#pragma once

#include <QDate>
#include <memory>

#include "platform/report/Report.h"

class QWidget;

namespace db {
class DataSet;
class Statement;
}  // namespace db
namespace report {
class Label;
class Picture;
}  // namespace report

class TRelRazao : public report::Report {
public:
    TRelRazao();
    ~TRelRazao() override;

    // The movements (stock database); the names of patients and users come from the main one.
    db::DataSet* Produtos;

    report::Label* QRLabelTitulo;
    report::Label* QRLabelPeriodo;
    report::Label* QRLabelProduto;
    report::Label *Tipo, *Numero, *Data, *Hora, *CCusto, *Destino, *Entrada, *Saida, *Devolucao, *Saldo, *SaidaPor,
        *Retirou;
    report::Label *TotalEntrada, *TotalSaida, *TotalDevolucao, *TotalSaldo;
    report::Label* Usuario;

    // Opens the movements of `produto` in room `estoque` from `inicio` to `fim`; the title
    // and the period labels follow.
    void Prepara(int produto, int estoque, const QDate& inicio, const QDate& fim);

private:
    struct Somas {
        double entrada = 0, saida = 0, devolucao = 0, saldo = 0;
    };
    QString numero(double valor, bool saldo) const;
    QString nomeUsuario(const QVariant& codigo);
    QString nomePaciente(const QVariant& cps);
    void preencheLinha();

    std::unique_ptr<QObject> dono_;
    db::DataSet* usuarios_;
    db::DataSet* pacientes_;
    Somas somas_;
    QString casaDecimal_;
    int linha_ = 0;
};

// The movement panel's print: the ledger previewed, nothing when the period has no rows.
struct PedidoRazao {
    int produto = 0;
    int estoque = 0;
    QDate inicio, fim;
};
void ImprimeRazao(QWidget* dono, const PedidoRazao& pedido);
