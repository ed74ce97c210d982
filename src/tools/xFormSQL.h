// "SQL Builder": the users' own reports. Each report is a query written by the user with
// the definitions of its result columns; it runs with the parameter dialog, shows its
// result in a grid or a chart, goes to a spreadsheet and prints in fixed-pitch lines.
// Only a plain query runs, in a read-only transaction, on a connection of the reports'
// own user and role (core/xConexaoRelatorios.h), which reads no stored password or token
// and draws from no generator. One window for the run, inside the main window's area.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QMdiArea;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TFiltroDinamico;
class TRelSQL;

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class SeriesChart;
}  // namespace ui

class TFormSQL : public QWidget {
    Q_OBJECT
public:
    explicit TFormSQL(QWidget* parent = nullptr);
    ~TFormSQL() override;

    // The window of the menu entry: created on first use, afterwards only maximised.
    static void Mostra(QMdiArea& area);
    static TFormSQL* Instancia();

    // The buttons.
    void Incluir();
    void Alterar();
    void Excluir();
    void Confirmar();
    void Cancelar();
    // "&Atualizar": runs the current report; false when it did not run (refused, the
    // parameter dialog closed, or an engine error, which has been shown).
    bool AtualizarClick();
    void BitBtn3Click();     // "&Imprimir": runs and prints
    void ExcelClick();       // the result into a spreadsheet
    void GraficoClick();     // the chart page became current: runs and charts
    // A click on a title of the report list: sorts by its column, switching the direction.
    void OrdenaLista(const QString& campo);

    // Where the spreadsheet of the current report goes (config.ini [main] pastaplanilhas,
    // else the user's data folder).
    QString ArquivoPlanilha() const;

    db::DataSet *Relatorios = nullptr, *Relatorios1 = nullptr, *Consulta = nullptr;
    db::DataSource *xRelatorios = nullptr, *xRelatorios1 = nullptr, *xConsulta = nullptr;
    QTabWidget* pclGuia = nullptr;
    QWidget *TabRelatorios = nullptr, *TabResultado = nullptr, *TabSQL = nullptr, *TabGrafico = nullptr;
    ui::DBGrid *DBGrid4 = nullptr, *DbGrid1 = nullptr, *DBGrid5 = nullptr;
    ui::DBMemo* MemoScript = nullptr;
    QPlainTextEdit* MemoSQL = nullptr;
    ui::SeriesChart* Grafico = nullptr;
    ui::DBCheckBox *CheckOrdem = nullptr, *CheckLinha = nullptr, *CheckPaisagem = nullptr, *CheckZebra = nullptr;
    ui::DBEdit* EditColunas = nullptr;
    ui::DBComboBox* ComboFonte = nullptr;
    ui::DBEdit* EditTamanhoFonte = nullptr;
    QLabel* Estado = nullptr;
    QPushButton *BotaoIncluir = nullptr, *BotaoAlterar = nullptr, *BotaoExcluir = nullptr, *BotaoConfirmar = nullptr,
                *BotaoCancelar = nullptr, *Atualizar = nullptr, *BitBtn3 = nullptr, *Excel = nullptr;
    TFiltroDinamico* FiltroDinamico = nullptr;
    std::unique_ptr<TRelSQL> RelSQL;
    // The summary of the last parameter dialog (empty when the report asked for none).
    QStringList Resumo;

private:
    void criaDados();
    void criaTela();
    void xRelatorioStateChange();
    db::Database& bancoDoResultado() const;
    QString ordem_ = QStringLiteral("ORDER BY Relatorios.RELATORIO");
    QString direcao_ = QStringLiteral("ASC");
    std::unique_ptr<db::Database> relatorios_;   // the reports' user and role
    db::Transaction* leitura_ = nullptr;
};
