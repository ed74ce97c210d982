// The postal-code search "Pesquisar . . .": the user finds a postal code by state, city,
// district and street in the postal-code database. Shown modally; 1 when a row was
// confirmed ("&Ok" or a double click), and the caller then reads the chosen row through
// qPesquisaCEP, qPesquisaCidade and qPesquisaUF. The dialog keeps its lists and its last
// results between uses.
#pragma once

#include "registry/xPesquisaTemporizada.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBGrid;
}

class TPesquisaCEP : public TPesquisaTemporizada {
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
    db::DataSet* qPesquisa;
    db::DataSource* DataSource1;
    // The fields of the result, as callers read the chosen row.
    db::Field* qPesquisaUF;
    db::Field* qPesquisaLogradouro;
    db::Field* qPesquisaBairro;
    db::Field* qPesquisaCidade;
    db::Field* qPesquisaCEP;

    void TempoTimer() override;
    // "Buscar", and the timer after a pause.
    void BuscarClick();
    // Another state: its cities.
    void ComboBox1Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate() override;
};

extern TPesquisaCEP* PesquisaCEP;
TPesquisaCEP* CriaPesquisaCEP(QWidget* parent = nullptr);
void DestroiPesquisaCEP();
