// "Listagem de Frases": the picker of the professionals' standard phrases (FRASESPROF).
// The user searches and chooses a phrase; on OK its text goes to the clipboard, for the
// caller to paste into the note being written. Created once by its caller and reused:
// the filter, the sort and the search column stay between openings.
#pragma once

#include <QDialog>

#include "data/consulta/xBuscaIncremental.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

namespace ui {
class DBGrid;
}

class TConsultaFrases2 : public QDialog {
    Q_OBJECT
public:
    explicit TConsultaFrases2(QWidget* parent = nullptr, db::Database* banco = nullptr,
                              db::Transaction* transacao = nullptr);
    ~TConsultaFrases2() override;

    // What the list shows: the logged user's phrases, or everybody's; `aPartirDeA` also
    // leaves out the phrases whose name, in capitals, comes before "A".
    void DefineFiltro(bool somenteMeus, bool aPartirDeA = false);
    // Opens the list and shows the picker modally; the modal result.
    int ShowModalParts();
    // The current row's FRASE read as a number (0 when it is none); writing does nothing.
    int CodigoServ() const;

    db::DataSet* Frases;
    db::DataSource* DataSource1;
    ui::DBGrid* DBGrid1;           // "Indice", "Nome", "Frase"
    QLabel* Label1;                // "Buscar por Nome..."
    QLineEdit* w_Busca;
    QCheckBox* MeusModelos;        // "Meus Modelos"
    QPushButton* BitBtn1;          // "&Ok"
    QPushButton* BitBtn2;          // "&Cancela"
    QPlainTextEdit* Memo1;         // hidden: the phrase on its way to the clipboard
    QTimer* Timer1;                // 100 ms

    // The typing pause; the form's timer ticks it, tests tick it themselves.
    TBuscaIncremental Busca;
    void Timer1Timer();
    // A click on a column title: that column becomes the search and sort column.
    void TituloClick(int coluna);
    // The column searched and sorted by, its title and the direction.
    const QString& ColunaBusca() const { return colunaBusca_; }
    bool Descendente() const { return descendente_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Abre();
    void aplicaFiltro();
    void Pesquisa();
    void OkPadrao(bool padrao);

    QString colunaBusca_ = QStringLiteral("NOME");
    bool descendente_ = false;
    bool aPartirDeA_ = false;
    QString busca_;   // the text of the last search, empty for none
};
