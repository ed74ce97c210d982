// "Seleção de Internamentos": collects a plan range, a ward range, a length-of-stay range
// and four options. No report reads them: its "&Tela" and "&Impressora" do nothing.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TFiltroInterDep : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroInterDep(QWidget* parent = nullptr);

    QComboBox *w_Convenio1, *w_Convenio2, *w_Ala1, *w_Ala2;
    QLineEdit *w_Permanencia1, *w_Permanencia2;
    QCheckBox *w_Diagnostico, *w_ImprimirLinhas, *w_TransfLeitos, *w_Quantitativo, *w_UsarData;
    QGroupBox* GrupoData;   // " Data do Atendimento ", hidden
    QDateEdit *w_DataAtend1, *w_DataAtend2;
    QPushButton *BotaoTela, *BotaoImpressora, *BotaoFechar;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
