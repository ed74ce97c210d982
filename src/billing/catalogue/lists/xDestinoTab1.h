// "Destino do Relatório": chooses a fee table, a code range and options, and sends the
// fee-table listing to the screen or the printer.
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TListaTABAMB;

class TDestinoTab1 : public QDialog {
    Q_OBJECT
public:
    explicit TDestinoTab1(QWidget* parent = nullptr);
    ~TDestinoTab1() override;

    // Positions the dialog on a fee table.
    void EscolheTabela(int numero);
    // Builds the listing of the dialog's choices; null after "Moeda fora da vigência!".
    TListaTABAMB* Prepara();
    void BitBtn1Click(bool impressora);

    QComboBox* w_Tabela = nullptr;
    QLineEdit *w_Inicial = nullptr, *w_Final = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;

private:
    void FormCreate();
    std::unique_ptr<TListaTABAMB> lista_;
};
