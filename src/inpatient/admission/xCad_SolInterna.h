// "Solicitação de Internação": what the plan's authorization guide of an admission or a
// stay extension needs beyond the attendance record, and the guide's print. Nothing is
// stored; what was typed stays for the next opening.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DBLookupComboBox;
}

class TGuiaAutoriza2;

class TCad_SolInterna : public QDialog {
    Q_OBJECT
public:
    explicit TCad_SolInterna(QWidget* parent = nullptr);
    ~TCad_SolInterna() override;

    QLineEdit* w_CodMedico;             // "Redoda": the professional's code
    ui::DBLookupComboBox* w_Medico;     // ... and its name over Dados->PesquisaMed
    QLineEdit *w_Diarias, *w_CID, *w_Proc1, *w_Proc2, *w_Proc3;
    QPlainTextEdit* w_Historico;        // " Historico "
    QRadioButton *w_Internacao, *w_Prorrogacao;   // "Tipo de Relatório"
    QPushButton *BuscaCID, *Relatorio;
    QCheckBox* w_Direto;                // "Direto p/ Impressora"

    // Fills the guide from the dialog and the shared attendance (without printing it).
    TGuiaAutoriza2& PreencheGuia();
    void RelatorioClick();
    void BuscaCIDClick();
    TGuiaAutoriza2* guia() const { return guia_.get(); }

private:
    void CodMedicoExit();
    std::unique_ptr<TGuiaAutoriza2> guia_;
};

// The attendance record's "Guia de Autorização para Internação": the header on the plan's
// company while the dialog (made once and kept) is shown; company 1 afterwards, on every
// path.
void MostraSolInterna();
TCad_SolInterna& SolInterna();
