// "Questionário": one survey asked of the patient when a new attendance is saved: the
// question, its answers, an optional comment and identification; "&OK" stores one answer
// row. "&Voltar", Esc and "&Cancelar" close without storing and without OK, so the caller's
// mandatory-answer rule holds.
#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class TFormQuestao : public QDialog {
    Q_OBJECT
public:
    explicit TFormQuestao(QWidget* parent = nullptr);

    int Enquete = 0;     // the survey (ENQUETE.INDICE)
    int Usuario = 0;     // the patient who answers
    QString DataOpi;     // the attendance date, "dd/MM/yyyy"
    bool Voltar = false;
    bool Buscar = false;
    // The identification stored with the answer; empty without "Identificação".
    QString Nome, Email, Complemento;

    // The answers offered, in order; none chosen.
    void PoeRespostas(const QStringList& respostas);
    int Resposta() const;   // the chosen answer's index, -1 when none

    QLabel* Pergunta;
    QGroupBox* rgResposta;
    QButtonGroup* respostas;
    QPlainTextEdit* Observacao;
    QCheckBox* Identificacao;
    QGroupBox* PanelIdentificacao;
    QLineEdit *w_Nome, *w_Email, *w_Complemento, *w_Busca;
    QPushButton *BtnBuscar, *BtnOk, *BtnCancelar, *BtnVoltar;

    void OkClick();
    void VoltarClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void respostaMudou();
    QVBoxLayout* itens_;
};
