// "Inclusão de Pacote": adds the items of a package, typed by its number, to the current
// request of the intercurrence exam desk; its reference codes are translated into the
// coding of the plan's fee table.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCad_NotaExame;

class TIncluirPacote2 : public QDialog {
    Q_OBJECT
public:
    explicit TIncluirPacote2(TCad_NotaExame& mesa, QWidget* parent = nullptr);
    ~TIncluirPacote2() override;

    QString Tabela;              // set by the caller ("NotaExame")
    QLineEdit* EditCodigo;       // "Codigo do Pacote"
    QLineEdit* EditNome;
    QLineEdit* EditRedoda;       // "Redoda", kept as typed
    QSpinBox* EditQuantidade;    // "Quantidade"
    QLabel* Status;
    QPushButton* BotaoOk;        // "&Ok", the default
    QPushButton* BotaoFim;       // "&Fim"

    void OkClick();
    void FimClick();
    void CodigoEntrou();
    void CodigoSaiu();
    void ConsultaKits();         // F1 in the code field
    // Adds the package of the code field: its reference items in the plan's coding,
    // then its items for the attendance's plan.
    void AdicionaPacote();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool LePacote();   // shows the name; false (with the warning) when there is no package
    void LimpaCampos();
    TCad_NotaExame& mesa_;
};
