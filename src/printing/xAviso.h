// "Aviso Importante": the standing clinical note of the current patient (Dados.Paciente),
// shown once to the professional who opens that patient; the last warned patient's code
// is kept in the notice's hint.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TDados;

namespace ui {
class DBRichEdit;
}

class TAviso : public QDialog {
    Q_OBJECT
public:
    TAviso(TDados& dados, QWidget* dono);

    QLabel* NomePaciente;
    ui::DBRichEdit* Observacao;   // OBSERVACAOMED, read only
    QPushButton* Ciente;

    // Shows the notice, modally, when the current patient has a note and is not the one
    // warned last; true when it was shown.
    bool MostraSeNovo();

private:
    TDados& dados_;
};
