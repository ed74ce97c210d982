// The masked key box that asks for the working key of an enciphered config.ini when
// the file does not carry one.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TImputBoxMask : public QDialog {
    Q_OBJECT
public:
    explicit TImputBoxMask(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* EditChave;
    QPushButton* BtnOk;

    // Shows the box once and gives the text as typed (empty when nothing was typed).
    static QString PedeChave();
};
