// "Declaração de Comparecimento": the dialog of the declaration's values and its print,
// stating that the insured patient of the current attendance stayed in the unit on a day
// and hour for a purpose.
#pragma once

#include <QDialog>
#include <memory>

#include "consultation/documents/xFichaDeclaracao.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDados;

class TFichaComparecer : public TFichaDeclaracao {
public:
    explicit TFichaComparecer(TDados& dados);
};

class TComparecer : public QDialog {
public:
    explicit TComparecer(TDados& dados, QWidget* parent = nullptr);
    ~TComparecer() override;

    QLineEdit *Carteira, *Serie, *Dia, *Hora;
    QComboBox* Mes;
    QPlainTextEdit* Texto;
    QPushButton *OK, *Cancelar;

    // The paragraph of the print, from the attendance's patient and the dialog's values.
    QString TextoDeclaracao() const;
    void OKClick();

    std::unique_ptr<TFichaComparecer> Ficha;   // made at the first print, kept

private:
    TDados& dados_;
};

// The month names the dialog offers, January first.
QStringList MesesComparecer();
