// "Descrição da Justificativa para Suspensão do Item": a free text asked of the user,
// for the suspension of a medication line or for an exam that needs one to be billed.
// Made once by the prescription window and reused; the memo keeps the last text unless
// the caller clears it.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TJustificativa : public QDialog {
    Q_OBJECT
public:
    explicit TJustificativa(QWidget* dono);

    QLabel* PanelItem;        // names the item
    QPlainTextEdit* Memo1;
    QPushButton* BotaoOk;     // "Ok"
    QPushButton* BotaoCancela;   // "Cancela": clears the text and closes

    // The text typed, lines joined with line breaks.
    QString Texto() const;
};
