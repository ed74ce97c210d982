// "Destino do Relatório" of the price lookup: a code range and "Somente os Ativo?" for
// the listing of the lookup's procedure selection priced for the plan.
#pragma once

#include <QDialog>
#include <memory>

#include "billing/catalogue/prices/xFiltroPrecos.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TListaTAB_CONVENIO;

class TDestinoTab2 : public QDialog {
    Q_OBJECT
public:
    explicit TDestinoTab2(QWidget* parent = nullptr);
    ~TDestinoTab2() override;

    // Handed over by the lookup.
    int xConvenio = 0;
    double w_ValorConsulta = 0;
    FiltroPrecos m_Filtro;

    // The listing of the dialog's choices, selected.
    TListaTAB_CONVENIO* Prepara();
    void BitBtn1Click(bool impressora);

    QLineEdit *w_Inicial = nullptr, *w_Final = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;

private:
    std::unique_ptr<TListaTAB_CONVENIO> lista_;
};
