// The six values of the companion's declaration, asked before it prints: the companion,
// the identity document, the start (date and time) and the end (empty: a single day).
#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class TTermo_AcomDiferenciada1;

class TDadosComparecimento : public QDialog {
    Q_OBJECT
public:
    explicit TDadosComparecimento(QWidget* parent = nullptr);

    // Fills the declaration's values from what was typed.
    void Preenche(TTermo_AcomDiferenciada1& termo) const;

    QLineEdit *w_Acompanhante, *w_Rg, *w_Data2, *w_Hora2;
    QDateEdit* w_Data;
    QTimeEdit* w_Hora;
    QPushButton *BtnOk, *BtnCancelar;

private:
    void Confirma();
};
