// The frame every specialised picker shares: a title panel with "Procurar por" and the
// search box, the list grid, the OK button (result 1) and the close button (result 2),
// and the search timer with its pause. Each picker fills in its list, its search and the
// keys of its own; the caller keeps one process-wide instance, tests for result 1 and
// then reads the picker's result property.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "data/consulta/xBuscaIncremental.h"

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace db {
class Database;
class DataSet;
class DataSource;
class Field;
class Transaction;
}  // namespace db

namespace ui {
class DBGrid;
}

class TConsultaEspecializada : public QDialog {
    Q_OBJECT
public:
    ~TConsultaEspecializada() override;

    QFrame* PanelTopo;
    QLabel* LabelProcurar;
    QLineEdit* w_Busca;
    ui::DBGrid* DBGrid1;
    db::DataSource* DataSource;
    QPushButton* BitBtn1;   // OK
    QPushButton* BitBtn2;   // closes with result 2
    QTimer* Timer1;

    // The pause of the typing (the tick counter and the pending-search flag).
    TBuscaIncremental Busca;

    // One tick of the timer: searches when the pause has passed.
    virtual void Timer1Timer();
    // The picker's search with the box's text, now.
    virtual void Pesquisa() = 0;

    void BitBtn1Click() { done(1); }
    void BitBtn2Click() { done(2); }

protected:
    // `grade`: the grid the picker shows its list in (a card grid, or null for a plain one).
    TConsultaEspecializada(QWidget* parent, ui::DBGrid* grade = nullptr, int intervalo = 75);

    // Activation, each time the picker is shown (after the timer started and the pause
    // was reset, with the focus in the search box).
    virtual void FormActivate() {}
    // After the picker closed (the timer is stopped by then).
    virtual void aoFechar() {}
    // A key in the search box the picker handles itself; true when it was consumed.
    // Esc, Enter and the pause are handled here before and after.
    virtual bool teclaBusca(QKeyEvent* event);
    // A key in the grid; true when consumed.
    virtual bool teclaGrade(QKeyEvent* event);

    // Esc in the search box closes with result 2 unless the picker says otherwise.
    bool EscFecha = true;
    // The search box turns what is typed into capitals.
    bool CaixaAlta = false;

    // The layouts a picker adds its own controls to.
    QHBoxLayout* linhaTopo;
    QVBoxLayout* corpo;      // the grid sits here; pickers may add below it
    QHBoxLayout* rodape;

    // The start text of a caller (TeclaInicial): written into the box with the caret
    // after it, else the box is emptied.
    void textoInicial(const QString& texto);
    // Writes a row's name into the search box (which restarts the pause).
    void escreveBusca(const QString& texto);
    // Pickers whose rows follow the search box unless "Busca Parcial" (`parcial`) is
    // ticked: the current row's A_NOME goes into the box; Up on the first row (on any row
    // while partial) asks for the name before the typed one instead of moving.
    void linhaSegueBusca(db::DataSet& lista, bool parcial);
    static bool pedeNomeAnterior(const QKeyEvent& event, db::DataSet& lista, bool parcial);
    // Opens `anterior` (its parameters set by the picker), writes the A_NOME of its first
    // row into the box when there is one, and closes it again.
    void escreveNomeAnterior(db::DataSet& anterior);
    // Replaces the list's statement lines and parameters and opens it again, with the
    // grid's repainting stopped meanwhile. Typed terms are bound as CAST(:X AS VARCHAR(200)):
    // a text longer than the column is then compared instead of refused by the engine.
    void trocaLista(db::DataSet& lista, const QStringList& linhas, const QVariantMap& parametros);

    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
