// "Inclusão de Parcelas": card receipts added to the receipts control's list, one for a
// debit card or a chosen number of instalments for a credit card, each with the card's
// payment form, the transaction's verification code and the card's due date. The
// receipts go through the control's list, so its defaults and checks apply; all the
// instalments are saved together or none is.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TControleRecibos;

class TIncFormaPagto : public QDialog {
    Q_OBJECT
public:
    TIncFormaPagto(TControleRecibos& recibos, QWidget* parent = nullptr);

    QLineEdit* w_Numero;     // "nº de Parcelas"
    QComboBox* ComboBox1;    // "Forma de Pagamento"
    QLineEdit* w_CV;         // "CV"
    QPushButton* Confirmar;
    QPushButton* NaoConfirmar;

    void ConfirmarClick();
    void ComboBox1Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TControleRecibos& recibos_;
};
