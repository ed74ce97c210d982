// The colour box of the report colours: the standard and system colours by name, and
// a stored colour outside the list as an entry of its own.
#pragma once

#include <QComboBox>

class TCaixaCor : public QComboBox {
    Q_OBJECT
public:
    explicit TCaixaCor(QWidget* parent = nullptr);

    // The chosen colour's number ($00BBGGRR; system colours negative).
    qint32 cor() const;
    void defineCor(qint32 numero);
};
