// What the tests and benches above the record press and read on its own controls beyond
// RegistroAtendimento: the navigation and totals, the treatment-period keys, the receipt
// entry, the patient's button, the authorization tab and the patient's attendances page.
// Production code goes through RegistroAtendimento and the hooks instead.
#pragma once

class QAction;
class QPushButton;
class QTabWidget;
class QWidget;
class RegistroAtendimento;
class TCad_CPS;
namespace ui {
class DBEdit;
}

class RegistroAtendimentoTeste {
public:
    explicit RegistroAtendimentoTeste(RegistroAtendimento& registro);

    // The four moves, by the bottom bar's buttons and by the key box ("Ir Para", F6).
    QPushButton *Button2, *Button3;
    void BotaoCodigoClick();
    // The totals of "Conta-F7" (DBEdit1 the attendance's key).
    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit5;
    // "Recalcular valores do CPS".
    QPushButton* SpeedButton30;
    // Ctrl+N and Ctrl+E on "Conta-F10" and the item grids' "Dados do Procedimento".
    void NovoTratamento();
    void EditaTratamento();
    QAction *IrparaCadastrodeProcedimento1, *irparaCadastrodeProcedimentos1;
    // The receipt entry of the print menu and the menu's financial check.
    QAction* N7Recibo1;
    bool PopupMenu2Popup();
    // The patient's field and "Informações Básicas do Paciente - F5"; F1 in the plan.
    ui::DBEdit* w_Paciente;
    QPushButton* SB6;
    bool w_ConvenioKeyDown(int tecla);
    // "Conta-F7" and the authorization request tab of "Outras Informações".
    QWidget *Tela2, *tsCPSAutSol;
    // "Todos CPS": the patient's attendances.
    QWidget* TodosCPS;
    QTabWidget* PageControl3;

private:
    TCad_CPS& cadastro_;
};
