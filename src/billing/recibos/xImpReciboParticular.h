// "Recibo de Particular": a simple receipt for the whole net amount of the current
// attendance, printed without keeping receipt rows, in two copies (TRelRecibo) or three
// (TRelRecibo3, parameter ViasdoRecibo "S").
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class RegistroAtendimento;
class TRelRecibo;
class TRelRecibo3;

class TImpReciboParticular : public QDialog {
    Q_OBJECT
public:
    explicit TImpReciboParticular(QWidget* parent = nullptr);
    ~TImpReciboParticular() override;

    // The attendance record that opened the dialog: its guide numbering gives the number.
    RegistroAtendimento* Cadastro = nullptr;

    QPlainTextEdit* w_Referente;
    QLineEdit* w_Titular;
    QRadioButton* rbPaciente;   // " Tipo do Titular ": "Paciente"
    QRadioButton* rbTitular;    // "Titular"
    QPushButton* BitBtn1;       // "&Tela"
    QPushButton* BitBtn2;       // "&Impressora"
    QPushButton* Fechar;
    QCheckBox* cbAmbulatorio;
    QCheckBox* cbCardio;

    std::unique_ptr<TRelRecibo> RelRecibo;
    std::unique_ptr<TRelRecibo3> RelRecibo3;

    void RadioGroup1Click();
    // Tag 0 previews, tag 1 prints.
    void Imprime(int tag);

protected:
    void showEvent(QShowEvent* event) override;
};
