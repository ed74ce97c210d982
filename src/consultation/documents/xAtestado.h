// "Atestado Médico": the dialog of the certificate's values and its print, stating the
// days off work of the current attendance's insured patient, in figures and in words.
#pragma once

#include <QDialog>
#include <memory>

#include "consultation/documents/xFichaDeclaracao.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class TDados;

class TFichaAtestado : public TFichaDeclaracao {
public:
    explicit TFichaAtestado(TDados& dados);
};

class TAtestado : public QDialog {
public:
    explicit TAtestado(TDados& dados, QWidget* parent = nullptr);
    ~TAtestado() override;

    QLineEdit *Carteira, *Serie;
    QSpinBox* Dias;
    QPushButton *OK, *Cancelar;

    QString TextoAtestado() const;
    void OKClick();

    std::unique_ptr<TFichaAtestado> Ficha;   // made at the first print, kept

private:
    TDados& dados_;
};

// ",necessita de 5 (CINCO ) dias de afastamento ...": the days in figures and in words.
QString DiasAfastamentoAtestado(int dias);
