// What the two "Pesquisar . . ." dialogs (xPesquisa.h, xPesquisaCEP.h) share: the timer
// that runs the search after a pause of the typing, the activation each time the dialog
// is shown, the timer stopped on every way out, and the window's own close answering 2.
#pragma once

#include <QDialog>

#include "data/consulta/xBuscaIncremental.h"

class QKeyEvent;
class QTimer;

class TPesquisaTemporizada : public QDialog {
public:
    QTimer* Tempo;
    // The pause of the typing: the tick count and the pending flag.
    TBuscaIncremental Busca;
    int& w_Tempo = Busca.ContadorBusca;
    bool& w_Stado = Busca.BuscaPendente;

    // One tick of the timer.
    virtual void TempoTimer() = 0;
    void done(int result) override;

protected:
    explicit TPesquisaTemporizada(QWidget* parent);
    // Each time the dialog is shown by the program: the timer started, then the dialog's own.
    virtual void FormActivate() = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A key pressed in one of the search boxes: Esc closes with 2, Enter hastens the search;
    // true when the key was taken. Any key restarts the pause.
    bool teclaNaBusca(const QKeyEvent& tecla);
};
