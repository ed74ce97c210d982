// The password change of the logged-in user (the row Dados->Vendedor stands on). The
// main window opens it modally after the login when the account asks for a new password;
// Accepted means the password was changed.
#pragma once

#include <QDialog>

#include "core/xSenhaHash.h"

class QLineEdit;
class QPushButton;

class TAlteraSenha : public QDialog {
    Q_OBJECT
public:
    explicit TAlteraSenha(QWidget* parent = nullptr);

    QLineEdit* Edit1;   // the old password
    QLineEdit* Edit2;   // the new one
    QLineEdit* Edit3;   // the new one again
    QPushButton* BitBtnAlterar;
    QPushButton* BitBtnCancela;

    void AlterarClick();
    void Edit3Change();

    // Shortest password accepted.
    static constexpr int TamanhoMinimo = senha::TamanhoMinimo;

protected:
    void done(int resultado) override;
};
