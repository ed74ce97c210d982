// "Resultados de Exames": the laboratory and imaging items of the last two days of every
// patient, with a status and the result values, and their report pages. One window for
// the run, shown modally by the main window.
#pragma once

#include <QDialog>
#include <QHash>
#include <QPair>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

class Tresultadoexames : public QDialog {
    Q_OBJECT
public:
    explicit Tresultadoexames(QWidget* parent = nullptr);
    ~Tresultadoexames() override;

    // The window of the run (created on first use) shown modally.
    static void Mostra(QWidget* dono);
    static Tresultadoexames* Instancia();

    void Button1Click();        // "Buscar"
    void SpeedButton1Click();   // "Exibir laudo"
    void Abre();

    db::DataSet* LAUDOSLAB;
    db::DataSource* xLAUDOSLAB;
    QLabel* PanelTitulo;        // "Resultado de Exames"
    QLineEdit* Edit1;           // "Pesquisa"
    QPushButton* Button1;
    ui::DBGrid* DBGrid1;
    QPushButton* SpeedButton1;

private:
    void LAUDOSLABCalcFields(db::DataSet& d);
    void LeValores();
    // The result values of the listed items by attendance and mnemonic, read once per
    // opening instead of once per row.
    QHash<QPair<qint64, QString>, QStringList> valores_;
};
