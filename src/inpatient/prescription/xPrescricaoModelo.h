// "Prescrição Medica Modelo": the templates of the logged user's professional (or, for a
// user without one, the shared templates), edited in place; a new one points at the
// prescription the prescription window shows.
#pragma once

#include <QDialog>

class QPushButton;
class TCad_NotaMed;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TPrescricaoModelo : public QDialog {
    Q_OBJECT
public:
    explicit TPrescricaoModelo(TDados& dados, QWidget* parent = nullptr);
    ~TPrescricaoModelo() override;

    // The prescription a new template points at; set by the caller before showing.
    int w_Prescricao = 0;

    db::DataSet* ModeloPrescricao;
    db::DataSource* DataSource1;
    ui::DBGrid* DBGrid1;           // TITULO, PRESCRICAO, TODOS (the last for user 1 only)
    QPushButton* BotaoNovo;        // "Click aqui para criar Novo Modelo"
    QPushButton *Confirmar, *NaoConfirmar, *BotaoAuditoria, *Fechar;

    // The list for the logged user, by title, and the buttons for its state.
    void FormActivate();
    void NovoClick();
    void AuditoriaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AtualizaBotoes();
    TDados& dados_;
};

// "Gostou? Coloca c/ Modelo": the register, kept with the prescription window, for the
// prescription it shows.
void GuardaModeloNotaMed(TCad_NotaMed& form);
