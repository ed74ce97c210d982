// "Cadastro de Medicações": the professional's medication models (BRASINDICE1): the drug,
// its quantity, presentation and route, and the posology as formatted text; a saved model
// is offered by the therapeutic-item lookup.
#pragma once

#include <QWidget>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTextEdit;
class TDados;

class TfrMedicacaoModelo : public QWidget {
public:
    explicit TfrMedicacaoModelo(TDados& dados, QWidget* parent = nullptr);

    QLineEdit* w_Medicamento;
    QLineEdit* Edit7;               // "Quantidade", starts "1"
    QButtonGroup *x_Apres, *x_Via;
    QLineEdit *ApresOutros, *ViaOutros;   // the text of "Outros", shown while it is chosen
    QTextEdit* RichEdit1;           // "Posologia"
    QPushButton *Button1, *Button2, *BMI, *SpeedButton47;

    void Button1Click();   // "Salvar"
    void Button2Click();   // "Cancelar": the editor empty again
    void BMIClick();
    void SpeedButton47Click();

    // The texts a chosen item adds ("Outros" takes the typed one).
    static QString TextoApresentacao(int indice, const QString& outros);
    static QString TextoVia(int indice, const QString& outros);

private:
    TDados& dados_;
};
