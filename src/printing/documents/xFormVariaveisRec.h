// "Variaveis do Impresso": one row per variable of a model, name and value; the values
// typed replace the variables by position.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

class TFormVariaveisRec : public QDialog {
public:
    explicit TFormVariaveisRec(QWidget* parent = nullptr);

    // The model's title in the title panel and one empty value per name.
    void prepara(const QString& titulo, const QStringList& nomes);
    QStringList valores() const;

    QLabel* Panel1;           // title panel
    QTableWidget* Grade;      // "Variavel" | "Valor"
    QPushButton* BitBtn1;     // "&Ok"
    QPushButton* BitBtn2;     // "&Cancela"

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
