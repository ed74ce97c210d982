// "Filtro de Consumo por Paciente": the emergency and inpatient attendances of a period,
// each with whether the patient was on mechanical ventilation and the value of the stock
// products charged to it less those returned, priced by each product's newest entry.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TFiltroPacienteConsumo : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroPacienteConsumo(QWidget* parent = nullptr);
    ~TFiltroPacienteConsumo() override;

    // "&Tela" and "&Impressora": the list with the filters.
    void TelaClick();
    void EscolheIntervalo(int indice);

    db::DataSet* Consulta;
    db::DataSource* xConsulta;
    QComboBox *ComboCCusto1, *ComboCCusto2;
    QLineEdit *EditCCusto1, *EditCCusto2;
    QDateEdit *w_Data1, *w_Data2;
    QComboBox* w_Intervalo;
    QCheckBox *CheckEmergencia, *CheckInternamento;
    ui::DBGrid* DBGrid1;
    QPushButton *BotaoTela, *BotaoImpressora, *BotaoFechar;

private:
    void CalculaCampos(db::DataSet& ds);
    int CodigoCCusto(QLineEdit* edit) const;
};

// The menu's opening, modal over `dono` (one instance kept for the run).
void AbreConsumoPorPaciente(QWidget* dono);
