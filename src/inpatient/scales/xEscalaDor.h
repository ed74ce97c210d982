// "Escala de Dor": the pain intensity, 0 to 10, for the pain column of the vital signs.
// It stores nothing: the chart reads `Selecao` after an accepted showing.
#pragma once

#include <QDialog>
#include <QList>

class QPushButton;

class TEscalaDor : public QDialog {
    Q_OBJECT
public:
    explicit TEscalaDor(QWidget* parent = nullptr);

    QString Selecao;   // "0" to "10"; empty until a button is pressed
    QList<QPushButton*> Botoes;
};
