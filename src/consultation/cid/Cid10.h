// "Consulta ao CID": the CID-10 codes with their CID-11 equivalent, edited in place in a
// list searched as the user types, shown as a chapter tree, with the attendances coded
// with one code, the update of empty full descriptions from a reference database and the
// treatment protocols bound to codes. One window of the run, kept when closed.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "data/consulta/xBuscaIncremental.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QTabWidget;
class QTimer;
class QTreeWidget;
class TConsultaCID;
class TConsultaProtocolos;
class TEditorProtocolo;

namespace db {
class Database;
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
class DBNavigator;
}  // namespace ui

class TCad_Cid10 : public QWidget {
    Q_OBJECT
public:
    explicit TCad_Cid10(QWidget* parent = nullptr);
    ~TCad_Cid10() override;

    static void Mostra(QMdiArea& area);
    static TCad_Cid10* Instancia();

    // --- search (Cid10Busca.cpp)
    // A box was entered: its pause counts from now on the form's timer.
    void EntraCaixa(QLineEdit* caixa);
    // The form's timer (150 ms): the box entered last searches after its pause.
    void Tique();
    // Runs the search of `caixa` now.
    void Pesquisa(QLineEdit* caixa);
    void EmTodaDescricaoClick();
    // A title click: that column's order, the direction toggled.
    void OrdenaPorColuna(int coluna);

    // --- tree (Cid10Arvore.cpp): built once, on the first change of page.
    void MontaArvore();

    // --- attendances with the current code (Cid10Pacientes.cpp)
    void MostraPacientes();
    void Filtrar();
    void IntervaloChange(int escolha);

    // --- reference update (Cid10Referencia.cpp)
    // "Atualizar via WEB": asks, connects to the reference database of the installation
    // and fills the empty full descriptions.
    void AtualizarViaWeb();
    // The update itself, from the reference table CID of `referencia`.
    void AtualizaPelaReferencia(db::Database& referencia);

    // --- protocols (Cid10Protocolos.cpp)
    // Activation: the protocol list, the editor with its drugs, the bindings reopened.
    void AbreProtocolos();
    // A double click in the list: the editor on that protocol alone.
    void ListaProtocolosDblClick();
    // F1 or the ellipsis in a binding cell: the code picker in "Cid do Protocolo", the
    // protocol picker in "Protocolo"; the browsing row is put in edit.
    void BuscaNaAmarra(const QString& coluna);

    db::DataSet* CID = nullptr;
    db::DataSource* XCID = nullptr;
    QTabWidget* PageControl1 = nullptr;   // "Listagem", "Árvore", "Protocolos"
    QTabWidget* PageControl2 = nullptr;   // "Lista", "Pacientes"
    QWidget *TabListagem = nullptr, *TabArvore = nullptr, *TabProtocolos = nullptr;
    QWidget *TabLista = nullptr, *TabPacientes = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBNavigator* Navegador = nullptr;
    QLineEdit *BuscaDescricao = nullptr, *BuscaCid10 = nullptr, *BuscaCid11 = nullptr;
    QCheckBox* EmTodaDescricao = nullptr;   // "Em toda Descricão"
    QTimer* Timer = nullptr;
    TBuscaIncremental BuscaDesc{10}, BuscaCodigo{10}, BuscaCodigo11{10};
    QTreeWidget* Arvore = nullptr;
    db::DataSet* ListaPaciente = nullptr;
    db::DataSource* XListaPaciente = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    QLabel* PainelPacientes = nullptr;   // "Todos Pacientes Atendidos com o CID ..."
    QComboBox* Intervalo = nullptr;
    QDateEdit *De = nullptr, *Ate = nullptr;
    QTabWidget* PageProtocolos = nullptr;   // "Lista de Protocolos", "Criar Protocolos", "Associação "
    db::DataSet* ListaProtocolos = nullptr;
    ui::DBGrid* GradeProtocolos = nullptr;
    TEditorProtocolo* Editor = nullptr;
    db::DataSet* Amarra = nullptr;          // CIDPROTAMARRA
    db::DataSource* XAmarra = nullptr;
    ui::DBGrid* GradeAmarra = nullptr;
    TConsultaCID* PesquisaCid = nullptr;                  // made on first use
    TConsultaProtocolos* PesquisaProtocolo = nullptr;     // made on first use

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TBuscaIncremental* buscaDe(QLineEdit* caixa);
    QString colunaDe(QLineEdit* caixa) const;
    void aplicaCondicao();
    void guardaExclusao(db::DataSet& ds);
    void seta(QLineEdit* caixa, bool abaixo);
    void criaProtocolos();
    QLineEdit* caixaAtiva_ = nullptr;
    QString condicaoBusca_;
    QString valorBusca_;
    QMdiSubWindow* janela_ = nullptr;
};

// The reference database of the installation: its path in config.ini [cidreferencia]
// "banco", its user and password in the installation's secrets file (section
// "cidreferencia"). Null when no path is set.
std::unique_ptr<db::Database> AbreBancoReferenciaCid();
