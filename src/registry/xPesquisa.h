// The general search dialog "Pesquisar . . .", loaded by kind before each use:
//   1  the SUS services a SUS procedure allows (latest competence),
//   2  the service classifications of a SUS procedure,
//   3  postal codes by state and city (the postal-code database).
//
//   TPesquisa* p = CriaPesquisa();
//   p->Load(1, gruposus + codigoamb);
//   if (p->exec() through ui::Modal == 1)
//       servico = p->Codigo();
//
// "&Ok" (or Enter on it, or a double click) gives 1; "&Fechar" 3; Esc in the search box
// 2. Codigo is the chosen row's code: CODIGO for kinds 1 and 2, the postal code as a
// whole number for kind 3; 0 on an empty grid.
#pragma once

#include <QString>

#include "registry/xPesquisaTemporizada.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TPesquisa : public TPesquisaTemporizada {
    Q_OBJECT
public:
    explicit TPesquisa(QWidget* parent = nullptr);
    ~TPesquisa() override;

    QFrame* Panel1;           // "Procurar por:"
    QLineEdit* w_Busca;
    QFrame* PanelCEP;         // kind 3 only
    QComboBox* ComboBox1;     // "UF"
    QComboBox* ComboBox2;     // "Cidade"
    QPushButton* Buscar;
    ui::DBGrid* DBGrid1;
    QPushButton* BitBtn1;     // "&Ok"
    QPushButton* BitBtn2;     // "&Fechar"
    db::DataSet* qPesquisa;
    db::DataSource* DataSource1;

    int Tipo = 0;             // the kind of the last Load

    // Prepares the list and the grid of a kind; `procedimento` is the SUS procedure code
    // (GRUPOSUS followed by CODIGOAMB) for kinds 1 and 2.
    void Load(int tipo, const QString& procedimento = {});
    int Codigo() const;

    void TempoTimer() override;
    // The kind's search with the box's text (and, kind 3, the chosen state and city).
    void Pesquisa();
    void ComboBox2Refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate() override;
    // The kind's select with its conditions, opened with the grid's repainting stopped.
    void abre(const QStringList& condicoes, QVariantMap valores);
    void colunasDoTipo();

    QString procedimento_;
    QString competencia_;
};

extern TPesquisa* Pesquisa;
TPesquisa* CriaPesquisa(QWidget* parent = nullptr);
void DestroiPesquisa();
