// "AvisoCCIH": the infection-control staff's two lists of a period, the medicines under
// committee control that the stock dispensed and the authorization requests written, each
// printable. One window for the run, shown after login to the users who asked for it
// and from the menu; closing hides it and keeps its dates and lists.
#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;
class TDados;
class TFicha_CCIH;
class TListaCCIH;
class TPeriodoCCIH;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TAvisoCCIH : public QWidget {
    Q_OBJECT
public:
    explicit TAvisoCCIH(TDados& dados, QWidget* parent = nullptr);
    ~TAvisoCCIH() override;

    // The one window of the run, made on first use over `dono`, and shown.
    static TAvisoCCIH& Mostra(QWidget* dono);
    static TAvisoCCIH* Instancia();

    void FiltrarMedicamentosClick();
    void FiltrarFormulariosClick();
    void ImprimirMedicamentosClick();
    void ImprimirFormulariosClick();

    db::DataSet* ccih;          // dispensed medicines (stock database)
    db::DataSet* Formularios;   // authorization requests (main database)
    db::DataSource *DataSource1, *DataSource2;
    QTabWidget* PageControl1;
    TPeriodoCCIH *PeriodoMedicamentos, *PeriodoFormularios;
    QPushButton *FiltrarMedicamentos, *ImprimirMedicamentos, *FiltrarFormularios, *ImprimirFormularios;
    ui::DBGrid *GradeMedicamentos, *GradeFormularios;
    TListaCCIH* ListaCCIH = nullptr;       // made on first use
    TFicha_CCIH* Ficha_CCIH = nullptr;

private:
    TDados& dados_;
};
