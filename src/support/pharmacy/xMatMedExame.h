// The exam desk's "Mat/Med" tab: the ward stock request (PV1 with its product lines PV2 and
// kit lines PV3, stock database) that goes with the current exam request, whose EXAMES1.PV
// holds its number. The request and the exam request's link to it are written in one
// transaction over both databases; the lines pass the catalogue, room and patient checks;
// the request prints on the request sheet, summed in text mode.
#pragma once

#include <QObject>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TCad_NotaExame;
class TRelPV;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBGrid;
}

class TMatMedExame : public QObject {
    Q_OBJECT
public:
    explicit TMatMedExame(TCad_NotaExame& mesa);
    ~TMatMedExame() override;

    // The desk's tab, when it has one.
    static TMatMedExame* DaMesa(TCad_NotaExame& mesa);

    void InserirPedidoClick();        // "Inserir Pedido"
    void ImprimirClick();             // the stock request's print
    // The product lookup of the item grid (`tecla`: the letter typed, empty for F1).
    void ConsultaProduto(const QString& tecla = {});
    void CodigoPublicoClick();        // F4: "Cód Público"
    void ConsultaKit(const QString& tecla = {});
    void EscolheEstoque(int indice);  // the stock list
    void SaiDoEstoque();              // leaving the stock number
    // Re-reads the stock request of the current exam request.
    void Abre();
    qint64 NumeroPedido() const;

    db::DataSet* PV1;
    db::DataSet* PV2;
    db::DataSet* PV3;
    db::DataSet* ConteudoKit;
    db::DataSource* xPV1;
    db::DataSource* xPV2;
    db::DataSource* xPV3;
    db::DataSource* xConteudoKit;

    QTabWidget* Paginas;              // "Itens Individuais", "Kits"
    QPushButton* BotaoInserirPedido;
    ui::DBGrid* GradeItens;
    ui::DBGrid* GradeKits;
    ui::DBGrid* GradeConteudo;
    QLabel* LabelEstoque;             // "Estoque:"
    QLabel* LabelSolicitacao;         // "Solicitação:"
    QLineEdit* EditEstoque;
    QComboBox* ComboEstoque;
    QPushButton* BotaoImprimir;
    QCheckBox* CondensarItens;        // "Condensar Itens": one line per product and kit

    // Stand-in for the print's output in tests: receives the built print instead of the
    // preview or the printer.
    std::function<void(TRelPV& relatorio, bool diretoImpressora)> SaidaImpressao;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriaDados();
    void CriaTela();
    void MostraControles(bool mostra);
    void ValidaProduto(db::Field& campo);
    void ValidaKit(db::Field& campo);
    void GravaEstoque(int estoque);

    TCad_NotaExame& mesa_;
};
