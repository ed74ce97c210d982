// "Inclusão de Pacote": posts a kit into the current attendance's account (Dados->CPS2
// procedures, Dados->CPS3 materials), priced by the account item rules. The desk, the
// attendance record and the surgery bulletin open it.
#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDados;

class TIncluirPacote : public QDialog {
    Q_OBJECT
public:
    explicit TIncluirPacote(TDados& dados, QWidget* parent = nullptr);

    QLineEdit* w_Pacote;        // "Codigo do Pacote"
    QLineEdit* w_NomePacote;
    QSpinBox* w_Quantidade;     // "Quantidade"
    QLabel* LabelData;          // "Data"
    QDateEdit* w_Data;
    QLabel* LabelMedico;        // "Redoda"
    QLineEdit* w_Medico;
    QLineEdit* w_NomeMedico;
    QLabel* w_Mensagem;         // the status bar
    QPushButton *BitBtn1, *BitBtn2;   // "&Ok", "&Fim"
    // Items already in the account are asked about before a second posting.
    bool consensapacote = true;

    void FormCreate();
    void FormShow();
    void w_PacoteEnter();
    void w_MedicoEnter();
    bool w_PacoteExit();   // false when the focus went back to the box
    bool w_MedicoExit();
    void w_QuantidadeChange();
    void BitBtn1Click();
    void BitBtn2Click();
    void LancaPacote();
    void atualizacps1vazio(const QString& grupo, const QString& codigo);

    // What the kit lookup behind F1 is opened with: its launch date and the plan whose
    // kit values it shows (0: none).
    QDate LancamentoKit;
    int ConvenioKit = 0;

    // The pickers behind F1 (the kit lookup and the professionals' lookup): the chosen
    // code, 0 for none. Unassigned, F1 does nothing.
    static std::function<int(QWidget* dono, const QDate& lancamento, int convenio)>& EscolheKit();
    static std::function<int(QWidget* dono)>& EscolheMedico();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDados& dados_;
};
