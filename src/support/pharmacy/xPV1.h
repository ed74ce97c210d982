// "Solicitação de Produtos": the sheet that goes with a product request to the stock room:
// the requesting cost centre, the patient's attendance when there is one, every product
// and kit line with its unit and the balances, the notes, the kits' contents and the
// signature lines. The rows are read once per print and held in memory, so that the
// running number is shared by products and kits.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <memory>

#include "platform/report/Report.h"

namespace report {
class Barcode;
class Label;
class Memo;
}  // namespace report

class TRelPV : public report::Report {
public:
    // How the product lines are ordered: by unit and name unless the user chose otherwise.
    enum class Ordem { Unidade, Alfabetica, Codigo, Digitacao };

    TRelPV();
    ~TRelPV() override;

    // Reads request `numero` (stock database) and its lines; `condensado` gives one line
    // per product and per kit with the summed quantity. False when the request is not found.
    bool Prepara(qint64 numero, bool condensado, Ordem ordem = Ordem::Unidade);

    report::Label* QRLabelTitulo;     // "Solicitação de Produtos"
    report::Label* LabelNumero;
    report::Barcode* CodigoBarras;
    report::Label* LabelEstoque;
    report::Label* LabelColunas;
    report::Label *LabelCCusto, *LabelData, *LabelAtendimento, *LabelResponsavel, *LabelConvenio,
        *LabelAdmissao, *LabelPrincipal, *LabelTratamento, *LabelLeito;
    report::Label *Seq, *Codigo, *Descricao, *Unidade, *SaldoOrigem, *Saldo, *Quantidade;
    report::Memo* MemoObservacao;
    report::Memo* MemoItensKit;
    report::Label* LabelUsuario;      // the requester's name
    report::Label* LabelLogado;       // the logged user's name, in the footer

    // Read while printing.
    QString NaoExibirSaldoSolicitacao;

    struct Linha {
        bool kit = false;
        int codigo = 0;
        QString nome, unidade, saldoOrigem, saldo;
        double quantidade = 0;
    };
    const QVector<Linha>& Linhas() const { return linhas_; }

private:
    class Cursor;
    struct Cabecalho;
    void LeCabecalho(qint64 numero);
    void LeItens(qint64 numero, bool condensado, Ordem ordem);
    void LeKits(qint64 numero, bool condensado);
    QString MontaConteudoKits(qint64 numero) const;
    void PreencheLinha();

    std::unique_ptr<Cabecalho> cab_;
    QVector<Linha> linhas_;
    int atual_ = 0;
    int numeroLinha_ = 0;
    bool comAtendimento_ = false;
};

// The text of a balance on the sheet: three decimals at most, no trailing zeros.
QString TextoSaldoPV(double saldo);
