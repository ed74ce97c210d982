// Page "Pacientes" of the catalogue: the account items of a code range in a date range,
// with patient, plan, professional, requester, address and phones: outpatient and
// emergency items ("Emergência/Ambulatório") and inpatient account items ("Internamento"),
// each list printed by its report.
#pragma once

#include <QWidget>
#include <memory>

#include "billing/catalogue/lists/xFiltroPacientesServico.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TListaServicosPacientes;
class TListaServicos1Pacientes;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TPaginaPacientes : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaPacientes(QWidget* parent = nullptr);
    ~TPaginaPacientes() override;

    // The page shown from a catalogue row: the range is its code, the filter runs.
    void Abre(const QString& codigo);
    // "Aplicar Filtro": the list of the shown sub-page reopened.
    void BitBtn2Click();
    // "Relatório": the report of the shown sub-page, previewed.
    void BitBtn3Click();
    void CheckBox3Click();
    // A title click: the list by the column's own data (the inpatient one newest first);
    // a column the list computes has no order of its own and leaves the list as it is.
    void DBGrid7TitleClick(int coluna);
    void DBGrid8TitleClick(int coluna);
    FiltroPacientesServico Filtro() const;

    QDateEdit *w_Data1 = nullptr, *w_Data2 = nullptr;
    QComboBox *w_Intervalo = nullptr, *w_TipoTabela = nullptr;
    QCheckBox *CheckBox3 = nullptr, *w_1 = nullptr, *w_2 = nullptr, *w_3 = nullptr, *CheckBox4 = nullptr,
              *cb_excel = nullptr;
    QLineEdit *w_cnes = nullptr, *f_CodAmb1 = nullptr, *f_CodAmb2 = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    QTabWidget* PageControl3 = nullptr;
    QWidget *TabSheet5 = nullptr, *TabSheet6 = nullptr;
    db::DataSet *pacientes = nullptr, *Pacientes1 = nullptr;
    db::DataSource *xPacientes = nullptr, *xPacientes1 = nullptr;
    ui::DBGrid *DBGrid7 = nullptr, *DBGrid8 = nullptr;
    // Made on first use and kept.
    std::unique_ptr<TListaServicosPacientes> ListaServicosPacientes;
    std::unique_ptr<TListaServicos1Pacientes> ListaServicos1Pacientes;

private:
    void criaControles();
    void criaListas();
    void abreAmbulatorio();
    void abreInternamento();
    void PageControl3Change();

    QString ordemAmbulatorio_, ordemInternamento_;
};
