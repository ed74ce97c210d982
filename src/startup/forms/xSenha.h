// The login dialog: a user is identified by code, registration number, name or
// fingerprint, the password and the account's validity rules are checked, and on
// success the dialog closes with Accepted and Dados->Vendedor standing on that user.
// The user list never carries the password column: the password is read for the one
// user being checked, and a password still kept in clear is rewritten as a hash once it
// has matched.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TSenha : public QDialog {
    Q_OBJECT
public:
    explicit TSenha(QWidget* parent = nullptr);
    ~TSenha() override;

    // ------------------------------------------------------------ controls
    QFrame* PanelFundo;             // the body of the dialog, inside its own colour
    QLabel* LabelTopo;
    QLineEdit* w_Codigo;
    QComboBox* DBLookupComboBox1;   // names of the listed users, the code as item data
    QLineEdit* Password;
    QToolButton* SpeedButton1;      // shows the password while held down
    QToolButton* sbDigital;
    QToolButton* SpeedButton2;      // the photo form
    QPushButton* Label9;            // "Esqueci minha senha"
    QPushButton* PanelLogar;
    QPushButton* PanelLimparSenha;
    QPushButton* PanelSair;


    // The ways of confirming.
    enum class Via { Codigo, Enter, TeclaLogar, Clique };

    // ------------------------------------------------------------ handlers
    void FormShow();
    void FormActivate();
    void ChecaCodigo();                 // the focus left the code box
    void DBLookupComboBox1Click(int indice);   // a name was picked
    void ConfirmaEnter();               // Enter in any control
    void ConfirmaTeclaLogar();          // a key while "Logar" has the focus
    void PanelLogarClick();             // click on "Logar"
    void PanelLimparSenhaClick();
    void sbDigitalClick();
    void Label9Click();
    void FormClose();

    // Clocks, replaceable by the tests: the server's and the workstation's.
    std::function<QDateTime()> relogioServidor;
    std::function<QDateTime()> relogioLocal;

    // Failed passwords are counted in the user's row (USUARIOS.FALHASSENHA), per user,
    // across restarts and workstations; the tenth blocks the user. Before a password is
    // checked for a user with failures stored, this waits, longer as they grow
    // (EsperaPorFalhas); the tests replace it.
    std::function<void(int falhas)> esperaAposFalha;

    // The password-recovery form, shown not modally, and the photo form of the face
    // button, shown modally (assigned by LigaSenha). Unassigned: the button is disabled.
    static inline std::function<void(QWidget* dono)> MostraRecuperarSenha;
    static inline std::function<void(QWidget* dono)> MostraFotografar;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int resultado) override;

private:
    enum class Validade { Ok, Recusado };
    void criaTela();
    void poeIcones();   // xSenhaIcones.cpp
    void abreLista();
    bool localizaUsuario(int codigo);
    void selecionaNaLista(int codigo);
    int codigoAtual() const;
    bool ehMestre() const;
    Validade valida(Via via);
    bool confereSenha(Via via);
    bool bloqueado();
    void encerraPrograma();
    void entra(Via via);
    void confirma(Via via, bool senhaConferida);
    void habilitaGanchos();
};

// The wait before checking a password after `falhas` failures: 1, 2, 4, 8, 16 and then
// 30 seconds.
int EsperaPorFalhas(int falhas);

// Makes the login dialog's "Esqueci minha senha" show the password recovery and its face
// button the webcam photo, each form made once per dialog and kept while it lives.
void LigaSenha();
