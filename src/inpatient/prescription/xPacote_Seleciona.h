// "Check os seus itens . . . ": the procedures of the selectable packages as a check
// list; the caller reads the codes ticked (Lista_PK) after an OK. Ticks live in the
// list's memory only: nothing is written.
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class TCheckDBGrid;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

class TPacote_Seleciona : public QDialog {
    Q_OBJECT
public:
    // `tipoAtendimento` and `convenio`: of the caller's attendance.
    TPacote_Seleciona(TDados& dados, int tipoAtendimento, int convenio, QWidget* parent = nullptr);
    ~TPacote_Seleciona() override;

    int Tipo_Pesquisa = 3;
    QStringList Lista_PK;

    QComboBox* w_PCT;            // "Pacote"
    QLineEdit* Edit1;            // "Selecione..."
    QPushButton* BotaoTodos;     // "Selecionar Todos"
    QPushButton* BotaoNenhum;    // "Desmarcar Todos"
    QLineEdit* edMedico;         // "Profissional"
    QPushButton* BotaoOk;
    QPushButton* BotaoFechar;    // "Fechar"
    TCheckDBGrid* DBGrid1;
    db::DataSet* Lista_Itens;
    db::DataSource* DataSource1;

    void FormActivate();
    // The procedures of one package (0: of every selectable package).
    void CarregaItens(int pacote);
    void MarcaTodos(const QString& valor);
    void Edit1Change(const QString& texto);
    void OkClick();

private:
    bool porConvenio() const;
    TDados& dados_;
    int tipo_;
    int convenio_;
};
