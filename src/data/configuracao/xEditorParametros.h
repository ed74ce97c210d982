// The browser and editor of the parameter table shared by the company form's tab
// "Parâmetros" and the frame other registries embed: a tree of groups, the rows of the
// chosen group, a delayed search, an editable grid and the memo of the long text.
//
// The two hosts differ in what they allow: the company form applies the change right,
// stamps every change and sorts by a click on a column title; the frame lets its host
// decide and stamps nothing but the system code of a new row.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "data/configuracao/xNomesDeSegredo.h"
#include "data/configuracao/xTemporizadorBusca.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
class DBMemo;
}  // namespace ui

class TEditorParametros : public QWidget {
    Q_OBJECT
public:
    enum class Modo { Empresa, Quadro };

    explicit TEditorParametros(Modo modo, QWidget* parent = nullptr);
    ~TEditorParametros() override;

    Modo modo() const { return modo_; }

    // ------------------------------------------------------------ widgets
    QLabel* Panel1;                 // the header strip: "Parametros" or "Parametros ( grupo)"
    QGroupBox* GroupBox1;           // " Tipo de Parametro "
    QTreeWidget* TreeView1;
    QLabel* Label1;                 // "Busca"
    QLineEdit* w_Busca;
    QGroupBox* RadioGroup1;         // " Tipo de Busca " (company form only)
    QRadioButton* rbParametro;
    QRadioButton* rbDescricao;
    QPushButton* BitBtn1;           // "Recuperar Parametros"
    QPushButton* btnAuditoria;      // "Auditoria - F12"
    ui::DBGrid* DBGrid1;
    QGroupBox* GroupBox2;           // " Observação "
    ui::DBMemo* DBMemo1;
    db::DataSet* Config;
    db::DataSource* xConfig;

    // ------------------------------------------------------------ state
    int w_Tempo = 0;                // ticks since the last change of the search text
    // The system code whose rows are shown (compared upper-cased).
    const QString& codigo() const { return codigo_; }
    void defineCodigo(const QString& codigo) { codigo_ = codigo; }

    // May the user change, insert and delete rows now? Unset: allowed. The company form
    // sets its change right; users without it also see secret values masked.
    std::function<bool()> podeAlterar;
    // What an inserted row stores in SISTEMA.
    std::function<QString()> sistemaDeNovaLinha;
    // The host's action of "Recuperar Parametros".
    std::function<void()> onRecuperar;

    // ------------------------------------------------------------ operations
    // Filter on the code, open and rebuild the tree.
    void AbreLista();
    void FechaLista();
    // The tree: "Todos" and the code's groups in ascending order ("Todos" selected in
    // the company form, nothing in the frame).
    void ReconstroiArvore();
    // A click on a node of the tree ("Todos" or a group).
    void SelecionaGrupo(const QString& no);
    void TreeView1Click(QTreeWidgetItem* item);
    // Every change of the search text; each tick of the search clock.
    void w_BuscaChange();
    void Timer1Timer();
    // A click on a column title: the list ordered by it, the direction toggled.
    void OrdenaPorColuna(int coluna);
    void btnAuditoriaClick();

    // Replaces the search clock (tests).
    void defineTemporizador(std::unique_ptr<TemporizadorBusca> temporizador);
    TemporizadorBusca& temporizador() { return *Timer1; }

    // Parameter names that hold secrets (passwords, tokens, client secrets, keys), by the
    // marks of the database's list of secrets.
    bool NomeDeSegredo(const QString& parametro) const;
    static constexpr int IntervaloBusca = 75;   // ms between ticks
    static constexpr int TicksBusca = 10;       // the search runs on the tick after these

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Filtro { Codigo, Grupo, Busca };
    TNomesDeSegredo segredos_;
    void criaDataSet();
    void criaTela();
    void aplica(Filtro filtro, const QString& valor = {});
    void reabre();
    bool permitido() const { return !podeAlterar || podeAlterar(); }
    void recusa(const QString& mensagem) const;
    void aposGravar(db::DataSet& ds);
    void carimba(db::DataSet& ds);
    void novaLinha(db::DataSet& ds);

    Modo modo_;
    QString codigo_;
    Filtro filtro_ = Filtro::Codigo;
    QString valorFiltro_;
    QString colunaOrdem_ = QStringLiteral("PARAMETRO");
    bool ordemAscendente_ = true;
    std::unique_ptr<TemporizadorBusca> Timer1;
};
