// "Busca Atendimento Anterior": the patient's earlier endocrinology records, from which
// the endocrinology page copies one. The caller fills the labels and the parameters
// CODIGOPAC and CODIGOCPS of AtendAnteriorEndo, shows it and reads the chosen CODIGOCPS.
#pragma once

#include <QDialog>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

class QLabel;
class QPushButton;
class TDados;

namespace ui {
class DBGrid;
}

class TBuscaAtdAnteriorEndo : public QDialog {
    Q_OBJECT
public:
    explicit TBuscaAtdAnteriorEndo(TDados& dados, QWidget* parent = nullptr);

    QLabel *LabelCPS, *LabelPaciente;
    db::DataSet* AtendAnteriorEndo;
    db::DataSource* DataSource1;
    ui::DBGrid* DBGrid1;
    QPushButton *BitBtn1, *BitBtn2;   // "Confirmar", "Cancelar"

    void BitBtn2Click();
    // The attendance of the chosen record; 0 when there is none.
    int CodigoEscolhido() const;
};
