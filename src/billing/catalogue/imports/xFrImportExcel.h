// Frame "Importar Excel": copies the rows of an .xls workbook's first sheet into a table
// of the main database. The cells are shown in a grid with a type inferred for each
// column; the source map (spreadsheet columns) and the destination map (table columns)
// pair them and give defaults, and the import inserts and commits one row per
// spreadsheet row, logging the rows that fail. The maps can be kept in ".CXL" files.
// Creation, the workbook and the maps in xFrImportExcel.cpp, the import in
// xFrImportExcelImporta.cpp.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace db {
class Database;
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TFrImportExcel : public QWidget {
    Q_OBJECT
public:
    // `banco`: the main database; `pasta`: the installation's data folder, which stands
    // for the program's folder and the current folder (the map files and the remembered
    // workbook folder lie there).
    TFrImportExcel(db::Database& banco, const QString& pasta, QWidget* parent = nullptr);
    ~TFrImportExcel() override;

    // A column of the destination table as the system tables give it.
    struct CampoDestino {
        QString nome;
        QString tipo;   // the type text ("VARCHAR(70)", "INTEGER" ...)
        int tamanho = 0;
    };

    QString Arquivo;    // the workbook's file name
    QString Arquivof;   // the destination table's name
    int Colunas = 0;

    // Events.
    void SpeedButton4Click();   // the procedure table as the only destination
    void SpeedButton3Click();   // choose the workbook
    void w_TabelasDblClick();   // read the workbook
    void w_TabelasFDblClick();  // open the destination table
    void PageControl1Change();
    void BitBtn2Click();        // the import
    void SpeedButton1Click();   // "+": every numbered pairing one column on
    void SpeedButton2Click();   // "-": one column back
    void SpeedButton5Click();   // write the source map
    void SpeedButton7Click();   // read a source map
    void SpeedButton6Click();   // write the destination map
    void SpeedButton8Click();   // read a destination map
    void SpeedButton9Click();   // the program's about box
    void FormCreate();          // read the remembered workbook folder
    void FormClose();           // remember it

    // Builds both maps (the page "Exportar Dados" shown).
    void MontaMapas();
    const QList<CampoDestino>& CamposDestino() const { return campos_; }

    // The file dialogs (tests replace them): the folder to start in, the filter and the
    // proposed name; empty when cancelled.
    std::function<QString(const QString& pasta, const QString& filtro, const QString& proposto)> AbreArquivo;
    // The number of the fee table current in the shared fee-table data.
    std::function<QString()> TabelaAtual;

    // Components.
    QTabWidget* PageControl1 = nullptr;
    QWidget *tsExcel = nullptr, *tsFirebird = nullptr, *tsExportar = nullptr, *tsLog = nullptr;
    QLineEdit *w_Path = nullptr, *x_Linhas = nullptr, *w_Destino = nullptr, *w_Chave = nullptr,
              *w_Generator = nullptr;
    QCheckBox *cbBinario = nullptr, *CheckBox1 = nullptr;
    QLabel* w_Importando = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* LogImporta = nullptr;
    QTableWidget *w_Tabelas = nullptr, *TabExcel = nullptr, *w_TabelasF = nullptr, *Tab1 = nullptr,
                 *Tab2 = nullptr;
    QPushButton *BitBtn2 = nullptr, *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr,
                *SpeedButton8 = nullptr, *SpeedButton9 = nullptr;
    db::DataSet* TabelaF = nullptr;
    db::DataSource* xTabelaF = nullptr;
    ui::DBGrid* GradeDestino = nullptr;

private:
    // A one-column list of names: selecting a cell sets `escolhido` to its text.
    QTableWidget* listaDeNomes(const char* nome, QWidget* pagina, QString& escolhido,
                               const std::function<void()>& duploClique);
    QWidget* criaPaginaExcel();
    QWidget* criaPaginaFirebird();
    QWidget* criaPaginaExportar();
    void leCamposDestino(const QString& tabela);
    void tipaColunas();
    void deslocaOrdem(int passo);
    QString pastaDoPrograma() const { return pasta_; }

    // The import (xFrImportExcelImporta.cpp).
    struct Comando;
    std::unique_ptr<Comando> preparaComando();
    void importaLinha(Comando& comando, int linha);
    QString celulaExcel(int linha, int coluna) const;

    db::Database& banco_;
    QString pasta_;
    QString tabela_;              // the destination table, as checked when it was opened
    QList<CampoDestino> campos_;
    bool temGrupoSus_ = false;    // the table has GRUPOSUS, which every imported row sets to "00"
    QList<int> colunasPlanilha_;  // the spreadsheet column of each grid column from 1
    int linhaTipos_ = -1;   // the type row of the cell grid, -1 before a complete read
};
