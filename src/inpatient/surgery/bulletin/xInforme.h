// "Informe:": one radio group filling the window; a click on a line closes it with the
// line's position (from 0) in Result. Reused between questions: each question starts with
// no answer, so that closing the window without a click answers nothing.
#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QVBoxLayout;

class TInforme : public QDialog {
    Q_OBJECT
public:
    explicit TInforme(QWidget* parent = nullptr);

    // Shows the group with `legenda` and `linhas` modally; the chosen position, -1 when
    // the window was closed without a choice.
    int Pergunta(const QString& legenda, const QStringList& linhas);
    void RadioGroup1Click(int posicao);

    QGroupBox* RadioGroup1;
    QButtonGroup* Linhas;
    int Result = -1;

private:
    QVBoxLayout* layoutLinhas_;
};
