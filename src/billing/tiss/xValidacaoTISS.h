// The result window of a schema check: "XML VÁLIDO" in green, or "XML INVÁLIDO" in red
// with the report, its labels in bold.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

class TValidacaoTISS : public QDialog {
public:
    // `tipo`: "TISS" or "SIB"; `resultado`: the check's text ("ok" when valid).
    TValidacaoTISS(QWidget* parent, const QString& versao, const QString& tipo, const QString& resultado);

    bool valido() const { return valido_; }

    QLabel* Label1;
    QLabel* Label2;
    QTextEdit* RichEdit1;
    QPushButton* Button1;

private:
    void destacaRotulos(const QString& resultado);

    bool valido_ = false;
};
