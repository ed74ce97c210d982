// "Relatório Rota sepse": the period of the sepsis pathway report, previewed or printed
// directly; the report itself is not provided yet. One modal dialog for the run.
#pragma once

#include <QDialog>

class QPushButton;
class TPeriodoCCIH;

class TFiltroRotaSepse : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroRotaSepse(QWidget* parent = nullptr);

    static void Mostra(QWidget* dono);
    static TFiltroRotaSepse* Instancia();

    void TelaClick();   // "&Tela" and "&Impressora"

    TPeriodoCCIH* Periodo;
    QPushButton *Tela, *Impressora, *Fechar;
};
