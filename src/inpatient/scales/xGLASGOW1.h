// The compact Glasgow form of the patient-record frame: one screen, the scoring of the
// attendance kept in PROTOCOLOSMEDICOS1, apart from the chart's scorings.
#pragma once

#include <QDialog>
#include <QList>

class QPushButton;

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

namespace ui {
class DBRadioGroup;
class DBText;
}  // namespace ui

class TGLASGOW1 : public QDialog {
    Q_OBJECT
public:
    explicit TGLASGOW1(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
    ~TGLASGOW1() override;

    int CodigoCPS = 0;
    int CodigoPAC = 0;
    int AvaliacaoEnf = 0;

    // Reads the attendance's scoring, then shows the form modally.
    int Mostra();
    void Abre();

    db::DataSet* ProtocolosMedicos;
    db::DataSource* XProtocolosMedicos;
    QList<ui::DBRadioGroup*> Itens;
    ui::DBText* Resultado;
    QPushButton* Incluir;
    QPushButton* Alterar;
    QPushButton* Excluir;      // shown, and does nothing
    QPushButton* Confirmar;
    QPushButton* NaoConfirmar;

    void IncluirClick();
    void AlterarClick();
    void ConfirmarClick();
    void NaoConfirmarClick();

private:
    void EstadoMudou();
};
