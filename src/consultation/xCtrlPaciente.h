// The patient control sheet: time-stamped measurements of one attendance (temperature,
// pressures, glycaemia and whatever types the users define) in an editable grid, their
// bar charts, the fluid balance of the stay, and the import of the files bedside
// monitors export. Desks embed it and call LoadCPS when its page is shown.
//
// xCtrlPaciente.cpp: the frame, its datasets, grid filter and sort, charts.
// xCtrlPacienteImporta.cpp: the monitor import.
#pragma once

#include <QStringList>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
class SeriesChart;
}  // namespace ui

// One line of a monitor's file (header or data) cut into its tokens: blanks are dropped,
// every tab closes a token, and what stands after the last tab is the last token.
QStringList TokensLinhaMonitor(const QString& linha);

class TfrCtrlPaciente : public QWidget {
    Q_OBJECT
public:
    explicit TfrCtrlPaciente(TDados& dados, QWidget* parent = nullptr);
    ~TfrCtrlPaciente() override;

    // Opens the attendance's measurements and the types and refills the type boxes.
    void LoadCPS(double CPS);
    // The monitor import; hosts route their own button here.
    void BitBtn1Click();

    void ComboBox1Click();
    void ComboBox2Click();
    void CheckBox1Click();
    void ComboBox3Click();
    void Button2Click();
    void Ultima12horas1Click();
    void TotaldoInternamento1Click();
    // A title click on the measurement grid: the rows ordered by that column.
    void DbGrid2TitleClick(const QString& campo);
    void FrameEnter();

    QTabWidget* PageControl1;
    QWidget *TabDados, *TabGrafico, *TabTipos;
    ui::DBGrid *DbGrid2, *DbGrid1;
    QFrame* Panel1;
    QComboBox *ComboBox1, *ComboBox2, *ComboBox3;
    QCheckBox* CheckBox1;   // "Mais um gráfico."
    QLabel* Label2;         // the second type box's label
    QPushButton* Button2;   // "Balanço Hídrico"
    QMenu* PopupMenu1;
    QAction *Ultima12horas1, *TotaldoInternamento1;
    ui::SeriesChart *DBChart1, *DBChart2, *DBChart3;
    QPushButton* BitBtn1;   // "Importar Monitorizações"

    db::DataSet *CPSCONTROLEPAC, *CONTROLEPAC, *Grafico, *Grafico1, *BalHidrico;
    db::DataSource *xCPSCONTROLEPAC, *xCONTROLEPAC;

    // The attendance shown.
    int CODCPS = 0;

    // The folder the import proposes when user.ini names none.
    static QString PastaMonitorPadrao();

protected:
    bool event(QEvent* e) override;

private:
    void criaTela();
    void criaDataSets();
    void reabreMedicoes();
    void abreGrafico(db::DataSet& ds, QComboBox* tipo, ui::SeriesChart& grafico);
    void desenha(ui::SeriesChart& grafico, db::DataSet& ds, const QString& titulo);
    void abreBalanco(const QString& flag);
    void mostraGraficos();
    bool importaArquivo(const QString& caminho, const QString& identificacao);

    TDados& dados_;
    QString ordemCampo_;     // the title the rows are ordered by; empty: the type filter's order
    bool ordemAscendente_ = false;
};
