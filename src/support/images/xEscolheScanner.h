// The choice of a scanner when more than one is connected.
#pragma once

#include <QDialog>
#include <QList>

#include "platform/devices/Scanner.h"

class QListWidget;
class QPushButton;

class TEscolheScanner : public QDialog {
    Q_OBJECT
public:
    TEscolheScanner(const QList<devices::ScannerSource>& fontes, QWidget* parent = nullptr);

    QListWidget* Lista;
    QPushButton* Ok;
    QPushButton* Cancelar;

    // The chosen source's index, -1 when none.
    int escolhida() const;
};
