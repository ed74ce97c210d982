// Recovery of a forgotten password: the user proves who he is by CPF and birth date and
// receives a temporary password on the mobile phone through the instant-message gateway.
// The temporary password is stored only as a hash and must be changed at the next login;
// the old one is replaced only after the gateway accepted the message. The failed
// attempts are counted in the database per workstation, so closing and reopening the
// dialog does not give new ones.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class TRecuperarSenha : public QDialog {
    Q_OBJECT
public:
    explicit TRecuperarSenha(QWidget* parent = nullptr);

    QLineEdit* w_CPF;    // digits shown as 999.999.999-99
    QLineEdit* w_Nasc;   // a date shown as 99/99/9999
    QPushButton* BtnRecuperar;
    QPushButton* BtnCancelar;

    // The application named in the message (the main window's name for itself).
    QString NomeAplicativo = QStringLiteral("Redoda");

    void FormActivate();
    bool w_CPFExit();   // false when the focus must stay in the box
    void RecuperarClick();

    // The typed digits of each box, without the mask's separators.
    QString CPFDigitado() const;
    QString NascimentoDigitado() const;   // ddmmyyyy

    static constexpr int Tentativas = 3;
    // Failures older than this no longer count against the workstation.
    static constexpr int MinutosTentativas = 30;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int registraFalha();     // the attempts left after one more failure
    void limpaFalhas();
};

// Eight characters drawn uniformly from the 68 letters, digits and signs that cannot be
// mistaken for one another (no "I", "l" or "1"), from the system's cryptographic source.
QString GeraSenhaTemporaria();
