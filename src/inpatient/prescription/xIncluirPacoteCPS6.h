// "Inclusão de Pacote": every procedure of a package added to the attendance's requested
// procedures (Dados.CPS6), its reference codes in the edition of the plan's fee table, an
// imaging procedure with a worklist identifier when asked. Kept by its caller and reused
// for several packages until "&Fim" or the number 0.
#pragma once

#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDados;

class TIncluirPacoteCPS6 : public QDialog {
    Q_OBJECT
public:
    explicit TIncluirPacoteCPS6(TDados& dados, QWidget* parent = nullptr);

    int Prescricao = 0;     // NOTAMED.A_NOTAMED the requests belong to; 0: none
    QString GerarDicom;     // "S": imaging procedures draw a worklist identifier

    QLineEdit* w_Pacote;
    QLabel* w_NomePacote;
    QSpinBox* w_Quantidade;
    QLineEdit* w_Medico;
    QLabel* w_NomeMedico;
    QDateEdit* w_Data;
    QLabel* w_Mensagem;
    QLabel *LabelData, *LabelMedico;
    QPushButton* BotaoOk;   // "&Ok"
    QPushButton* BotaoFim;  // "&Fim"

    // The imaging ranges that draw a worklist identifier (8-character texts, inclusive).
    static bool CodigoDeImagem(const QString& codigoAMB);

    void OkClick();
    // The package's requests: reference lines once, plan and general lines per quantity.
    void IncluiPacote(int pacote, int quantidade);
    bool w_PacoteExit();    // false after its refusal

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void AdicionaPedido(const QString& codigo);
    TDados& d;
};
