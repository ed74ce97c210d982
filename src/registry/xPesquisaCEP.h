// The postal-code search "Pesquisar . . .": the user finds a postal code by state, city,
// district and street in the postal-code database. Shown modally; 1 when a row was
// confirmed ("&Ok" or a double click), and the caller then reads the chosen row through
// qPesquisaCEP, qPesquisaCidade and qPesquisaUF. The dialog keeps its lists and its last
// results between uses.
#pragma once

#include <QDialog>

#include "data/consulta/xBuscaIncremental.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBGrid;
}

class TPesquisaCEP : public QDialog {
    Q_OBJECT
public:
    explicit TPesquisaCEP(QWidget* parent = nullptr);
    ~TPesquisaCEP() override;

    QComboBox* ComboBox1;    // "UF"
    QComboBox* ComboBox2;    // "Cidade"
    QLineEdit* w_Endereco;   // "Endereço"
    QLineEdit* w_Bairro;     // "Bairro"
    QPushButton* Buscar;
    ui::DBGrid* DBGrid1;
    QPushButton* BitBtn1;    // "&Ok", result 1
    QPushButton* BitBtn2;    // "&Fechar", result 3
    QTimer* Tempo;
    db::DataSet* qPesquisa;
    db::DataSource* DataSource1;
    // The fields of the result, as callers read the chosen row.
    db::Field* qPesquisaUF;
    db::Field* qPesquisaLogradouro;
    db::Field* qPesquisaBairro;
    db::Field* qPesquisaCidade;
    db::Field* qPesquisaCEP;

    // The pause of the typing: the tick count and the pending flag.
    TBuscaIncremental Busca;
    int& w_Tempo = Busca.ContadorBusca;
    bool& w_Stado = Busca.BuscaPendente;

    // One tick of the timer.
    void TempoTimer();
    // "Buscar", and the timer after a pause.
    void BuscarClick();
    // Another state: its cities.
    void ComboBox1Change();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
};

extern TPesquisaCEP* PesquisaCEP;
TPesquisaCEP* CriaPesquisaCEP(QWidget* parent = nullptr);
void DestroiPesquisaCEP();
