// "Selecionar ....": the period of the admission synthesis, previewed by "&Tela".
#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QDateEdit;
class QPushButton;
class TListaInternamentoSintese;

class TFiltroDataInter : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroDataInter(QWidget* parent = nullptr);
    ~TFiltroDataInter() override;

    QDateEdit *w_Data1, *w_Data2;   // "De" (30 days back), "Ate" (today)
    QComboBox* w_Intervalo;
    QPushButton *BotaoTela, *BotaoFechar;
    std::unique_ptr<TListaInternamentoSintese> Lista;   // made on first use
    bool somentePreparar = false;                       // tests: lay out, do not preview

    void w_IntervaloChange();
    void BotaoTelaClick();
};
