// "Dados do Pedido": one product request shown for review, its product lines' quantities
// and authorized quantities editable. In the authorization mode the changes stay in the
// transaction the caller gives, which the caller commits with the signature or rolls
// back; a manager who does not sign changes nothing.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
class Transaction;
}  // namespace db

namespace ui {
class DBGrid;
}

class TMostraPedido : public QDialog {
    Q_OBJECT
public:
    explicit TMostraPedido(QWidget* parent = nullptr);
    ~TMostraPedido() override;

    // Hides the attendance box, the treatment and "&Continuar Dispensando"; the sixth item
    // column shows the average in place of "Pode p/ Paciente?". Kept for the instance's life.
    void AutorizaSolicitacao();
    // Shows request `numero` modally, its changes written in `transacao`.
    int Revisa(qint64 numero, db::Transaction& transacao);
    // Closes the lists (posting a pending change into the transaction).
    void Fecha();

    db::DataSet* PV1;
    db::DataSet* PV2;
    db::DataSet* PV3;
    db::DataSource* xPV2;
    db::DataSource* xPV3;
    QWidget* GroupBoxProntuario;     // " Prontuário "
    QLabel* LabelPaciente;
    QLabel* LabelCabecalho;          // "Setor", "Data", "Hora", "Tipo"
    QLabel* LabelTratamento;
    ui::DBGrid* GradeItens;          // "Solicitação de Itens Individuais"
    ui::DBGrid* GradeKits;           // "Solicitação de Itens por Kits"
    QPushButton* BotaoContinuar;     // "&Continuar Dispensando"
    QPushButton* BotaoImprimir;
    QPushButton* BotaoFechar;

    bool Autorizando() const { return autorizando_; }

private:
    void Carrega(qint64 numero);
    void Carimba();
    void ImprimirClick();

    bool autorizando_ = false;
    qint64 numero_ = 0;
    int estoque_ = 0;
};
