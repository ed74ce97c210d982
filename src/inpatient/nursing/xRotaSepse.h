// The sepsis-route notice the chart shows after a note when the latest vital signs point
// to sepsis; it only asks the professional to acknowledge it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TRotaSepse : public QDialog {
    Q_OBJECT
public:
    explicit TRotaSepse(QWidget* parent = nullptr);

    QLabel* Label1;        // "Rota sepse"
    QPushButton* Ciente;
};
