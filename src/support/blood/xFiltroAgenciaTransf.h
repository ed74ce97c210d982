// "Filtro Agência Transfuncional": the choice of the agency's report (the action and the
// components). The report itself has not been defined yet: "&Tela" and "&Impressora" do
// nothing, "Cancel" closes.
#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class QRadioButton;

class TFiltroAgenciaTransf : public QWidget {
    Q_OBJECT
public:
    explicit TFiltroAgenciaTransf(QWidget* parent = nullptr);

    QRadioButton *TransfusaoImediata = nullptr, *ReservaCirurgia = nullptr;
    QCheckBox *Hemacias = nullptr, *Plasma = nullptr, *Plaquetas = nullptr;
    QPushButton *Tela = nullptr, *Impressora = nullptr, *Cancel = nullptr;
};
