// The user's own address, phones and e-mail, confirmed before the access expires: saving
// extends the account by 180 days from its stored expiry. Works on Dados->Vendedor.
#pragma once

#include <QDialog>

class QFrame;
class QPushButton;
class QToolButton;

namespace ui {
class DBEdit;
}

class TAtualizarDados : public QDialog {
    Q_OBJECT
public:
    explicit TAtualizarDados(QWidget* parent = nullptr);

    QToolButton* Image1;   // users without a professional
    QToolButton* Image2;   // users linked to a professional
    QFrame* Panel1;
    ui::DBEdit *CIDADE, *BAIRRO, *ENDERECO, *TELEFONE1, *CELULAR, *CEP, *UF, *EMAIL;
    QFrame* PanelBottom;
    QPushButton* BitBtnGravar;
    QPushButton* BitBtnCancelar;

    void FormActivate();
    void ImagemClick();
    void GravarClick();
    void CancelarClick();

    static constexpr int DiasValidade = 180;

protected:
    void showEvent(QShowEvent* event) override;
};
