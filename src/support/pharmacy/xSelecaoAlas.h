// " Selecione a Ala  ": the active wards, each checkable and all checked, with "Todos"
// (checked: no ward filter, the list disabled); a double click inverts every check.
#pragma once

#include <QGroupBox>
#include <vector>

class QCheckBox;
class QListWidget;

class TSelecaoAlas : public QGroupBox {
    Q_OBJECT
public:
    explicit TSelecaoAlas(QWidget* parent = nullptr);

    // The checked wards; empty when "Todos" is checked.
    std::vector<int> AlasMarcadas() const;
    void InverteAlas();

    QCheckBox* CheckTodas;
    QListWidget* ListaAlas;

private:
    void CarregaAlas();
};
