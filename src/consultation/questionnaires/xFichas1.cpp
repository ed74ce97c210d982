// The sheet form's screen and datasets, opening the sheets of the attendance and the
// pages.
#include "consultation/questionnaires/xFichas1.h"

#include <QCheckBox>
#include <QFrame>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "data/xNomeTabelaModelo.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The form's own components carry the tag 1: the builder never frees them.
void proprio(QObject* o)
{
    o->setProperty("Tag", 1);
}

}  // namespace WS_UNIDADE
}  // namespace

// The order of the calls matters. criaTela hands DataSource_ to DBGrid1, so criaDados must run
// first, and CarregaBotoesNavegacao and atualizaBotoes both use the buttons that criaTela creates.
// The stateChanged connection is already live after criaDados, so nothing may change the state of
// TabelaBanco_ before the buttons exist.
TFichas1::TFichas1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Fichas1"));
    // Called again at each use instead of being stored, so a new current patient takes effect at
    // the next insert or AbrirTabela. Rows already open stay those of the earlier attendance until
    // then.
    AtendimentoAtual = [] { return JanelaPrincipal().PacienteAtual(); };
    criaDados();
    criaTela();
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    // Qt enables new buttons by default, so the closed state has to be applied once by hand before
    // the first signal arrives.
    atualizaBotoes();
}

TFichas1::~TFichas1() = default;

// TabelaBanco_ gets its events here but no SELECT. Until one is set through TabelaBanco(),
// AbrirTabela returns false.
void TFichas1::criaDados()
{
    using namespace WS_UNIDADE;
    db::Database* banco = Dados->conexoes().Fatura;
    db::Transaction* transacao = Dados->conexoes().TransFatura;
    TabelaBanco_ = new db::DataSet(banco, transacao, this);
    TabelaBanco_->setObjectName(QStringLiteral("TabelaBanco"));
    DataSource_ = new db::DataSource(TabelaBanco_, this);
    DataSource_->setObjectName(QStringLiteral("DataSource"));
    Respostas_ = new db::DataSet(banco, transacao, this);
    Respostas_->setObjectName(QStringLiteral("Respostas"));
    // The options of one question. DISTINCT compares the trimmed text together with ID_PRONT_RESP,
    // so two options with equal text but different keys both stay in the list.
    Respostas_->sql().setLines({QStringLiteral("SELECT DISTINCT ID_PRONT_RESP, ID_PRONT_PERG,"),
                                QStringLiteral("CAST(TRIM(PRONT_RESPOSTA) AS VARCHAR(300)) AS PRONT_RESPOSTA"),
                                QStringLiteral("FROM PRONTUARIO_RESPOSTA WHERE ID_PRONT_PERG = :ID_PRONT_PERG"),
                                QStringLiteral("ORDER BY ID_PRONT_RESP")});
    for (QObject* o : {static_cast<QObject*>(TabelaBanco_), static_cast<QObject*>(DataSource_),
                       static_cast<QObject*>(Respostas_)})
        proprio(o);

    // Fills what the user does not type. The sheet is tied to the attendance current at the moment
    // of the insert, and USER1 records the author, which beforeEdit and ExcluirClick later compare
    // with the logged-in user.
    TabelaBanco_->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("INDICE")).setValue(999999999);
        ds.field(QStringLiteral("CODIGOCPS")).setValue(AtendimentoAtual());
        ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
        // The text is cut to 16 characters, so a full 39-character IPv6 address would keep just
        // its beginning. The version below is cut to 20 in the same way.
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(20));
    };
    // The check sits on the dataset and not on the Alterar button, so it also runs for the edit
    // that CopiarClick starts.
    TabelaBanco_->beforeEdit = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("USER1")).asInteger() != Dados->UsuarioLogado())
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Usuário não pode alterar ficha feito por outro usuário"));
    };
    // The second set of audit fields takes the change. USER1 must stay as it was, because it
    // decides who may alter or delete the sheet.
    TabelaBanco_->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP2")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO2")).setValue(VersaoPrograma.left(20));
    };
    // Saving and deleting share one ending: aposGravar commits and reopens this same dataset from
    // inside its own event. Code that runs after post() or remove() therefore works on a freshly
    // opened set.
    TabelaBanco_->afterPost = [this](db::DataSet& ds) { aposGravar(ds); };
    TabelaBanco_->afterDelete = [this](db::DataSet& ds) { aposGravar(ds); };
    // The buttons follow the dataset's signals, which is why the click steps never enable or
    // disable them.
    connect(DataSource_, &db::DataSource::stateChanged, this, [this] { atualizaBotoes(); });
    connect(DataSource_, &db::DataSource::layoutChanged, this, [this] { atualizaBotoes(); });
}

void TFichas1::criaTela()
{
    using namespace WS_UNIDADE;
    auto* coluna = new QVBoxLayout(this);
    PageControl1_ = new QTabWidget(this);
    PageControl1_->setObjectName(QStringLiteral("PageControl1"));
    coluna->addWidget(PageControl1_, 1);

    // Created without a parent on purpose: addTab at the end of the block reparents the page, and
    // the tab widget then owns it. TabListagem works the same way.
    TabDados = new QWidget;
    TabDados->setObjectName(QStringLiteral("TabDados"));
    auto* dados = new QHBoxLayout(TabDados);
    ScrollDados_ = new QScrollArea(TabDados);
    ScrollDados_->setObjectName(QStringLiteral("ScrollDados"));
    dados->addWidget(ScrollDados_, 1);
    PanelPropriedades = new QFrame(TabDados);
    PanelPropriedades->setObjectName(QStringLiteral("PanelPropriedades"));
    PanelPropriedades->setFixedWidth(200);
    auto* props = new QFormLayout(PanelPropriedades);
    Esquerda = new QLineEdit(PanelPropriedades);
    Esquerda->setObjectName(QStringLiteral("Esquerda"));
    Topo = new QLineEdit(PanelPropriedades);
    Topo->setObjectName(QStringLiteral("Topo"));
    Largura = new QLineEdit(PanelPropriedades);
    Largura->setObjectName(QStringLiteral("Largura"));
    Texto = new QLineEdit(PanelPropriedades);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setReadOnly(true);
    props->addRow(QStringLiteral("Esquerda"), Esquerda);
    props->addRow(QStringLiteral("Topo"), Topo);
    props->addRow(QStringLiteral("Largura"), Largura);
    props->addRow(QStringLiteral("Texto"), Texto);
    PanelPropriedades->hide();
    dados->addWidget(PanelPropriedades);
    PageControl1_->addTab(TabDados, QStringLiteral("Dados"));

    TabListagem = new QWidget;
    TabListagem->setObjectName(QStringLiteral("TabListagem"));
    auto* lista = new QVBoxLayout(TabListagem);
    DBGrid1 = new ui::DBGrid(DataSource_, TabListagem);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The list is for choosing a sheet; its rows are changed through the entry controls, not in
    // the grid.
    DBGrid1->setGridReadOnly(true);
    PintaLinhaGrid(*DBGrid1);
    lista->addWidget(DBGrid1);
    PageControl1_->addTab(TabListagem, QStringLiteral("Listagem"));

    auto* barra = new QHBoxLayout;
    // Creates a button and appends it to the bar at once, so the order of the calls below is the
    // order from left to right.
    auto ferramenta = [this, barra](const char* nome, const char* dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(dica));
        b->setText(QString::fromUtf8(dica));
        barra->addWidget(b);
        return b;
    };
    auto botao = [this, barra](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(texto));
        barra->addWidget(b);
        return b;
    };
    Primeiro = ferramenta("Primeiro", "Primeiro Registro");
    Anterior = ferramenta("Anterior", "Registro Anterior");
    Proximo = ferramenta("Proximo", "Proximo Registro");
    Ultimo = ferramenta("Ultimo", "Ultimo Registro");
    Incluir = botao("Incluir", "Incluir");
    Alterar = botao("Alterar", "Alterar");
    Excluir = botao("Excluir", "Excluir");
    Confirmar = botao("Confirmar", "Confirmar");
    NaoConfirmar = botao("NaoConfirmar", "Cancelar");
    Copiar = botao("Copiar", "Copiar");
    Imprimir = botao("Imprimir", "Imprimir");
    DiretoImpressora = new QCheckBox(this);
    DiretoImpressora->setObjectName(QStringLiteral("DiretoImpressora"));
    barra->addWidget(DiretoImpressora);
    ColapsarGrupos = botao("ColapsarGrupos", "Colapsar Grupos");
    ExibirPropriedades_ = new QCheckBox(QStringLiteral("Exibir Editor de Propriedades"), this);
    ExibirPropriedades_->setObjectName(QStringLiteral("ExibirPropriedades"));
    // Starts hidden, and code outside the form reaches it through ExibirPropriedades(). Its
    // toggled signal is what shows or hides PanelPropriedades.
    ExibirPropriedades_->hide();
    barra->addWidget(ExibirPropriedades_);
    barra->addStretch(1);
    Estado = new QLabel(this);
    Estado->setObjectName(QStringLiteral("Estado"));
    barra->addWidget(Estado);
    coluna->addLayout(barra);

    // Must come after the last component is created, since anything added later is not tagged. The
    // search is recursive and takes named objects, so the inner parts that Qt itself names, such
    // as the stack of the tab widget, are tagged as well.
    for (QObject* o : findChildren<QObject*>())
        if (!o->objectName().isEmpty())
            proprio(o);
    proprio(this);

    // One row per button. The base type QAbstractButton lets tool buttons and push buttons share
    // the table and the single loop below.
    const struct {
        QAbstractButton* b;
        void (TFichas1::*passo)();
    } passos[] = {
        {Primeiro, &TFichas1::PrimeiroClick}, {Anterior, &TFichas1::AnteriorClick},
        {Proximo, &TFichas1::ProximoClick},   {Ultimo, &TFichas1::UltimoClick},
        {Incluir, &TFichas1::IncluirClick},   {Alterar, &TFichas1::AlterarClick},
        {Excluir, &TFichas1::ExcluirClick},   {Confirmar, &TFichas1::ConfirmarClick},
        {NaoConfirmar, &TFichas1::NaoConfirmarClick}, {Copiar, &TFichas1::CopiarClick},
        {Imprimir, &TFichas1::ImprimirClick}, {ColapsarGrupos, &TFichas1::ColapsarGruposClick},
    };
    for (const auto& p : passos) {
        // Copied into a local so that the lambda captures the value; the table is gone when
        // criaTela returns, long before a click.
        auto passo = p.passo;
        ui::connect(p.b, &QAbstractButton::clicked, this, [this, passo] { (this->*passo)(); });
    }
    ui::connect(PageControl1_, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    ui::connect(ExibirPropriedades_, &QCheckBox::toggled, this, [this](bool v) { PanelPropriedades->setVisible(v); });
    DBGrid1->onDblClick = [this](ui::DBGrid&) { DBGrid1DblClick(); };
    // editingFinished comes on Enter as well as on leaving the box, so the Exit steps run in both
    // cases.
    ui::connect(Esquerda, &QLineEdit::editingFinished, this, [this] { EsquerdaExit(); });
    ui::connect(Topo, &QLineEdit::editingFinished, this, [this] { TopoExit(); });
    ui::connect(Largura, &QLineEdit::editingFinished, this, [this] { LarguraExit(); });
}

// Sorts the dataset state into three cases. Browse enables navigation, printing and the entry
// buttons; Edit and Insert enable just Confirmar and NaoConfirmar; a state outside these, such as
// a closed table, disables both sets. Copiar and ColapsarGrupos belong to neither set and keep
// their state.
void TFichas1::atualizaBotoes()
{
    const db::State s = TabelaBanco_->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    for (QWidget* w : std::initializer_list<QWidget*>{Primeiro, Anterior, Proximo, Ultimo, Imprimir, Incluir, Alterar,
                                                      Excluir})
        w->setEnabled(navegando);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
    Estado->setText(ui::EntryForm::stateText(s));
}

// Reopens the sheets for the current attendance. The result is false when there is no SQL or when
// something throws; the exception goes no further, and the user gets a message. CopiarClick stops
// on false, while aposGravar tests whether the dataset is active.
bool TFichas1::AbrirTabela()
{
    db::DataSet& t = *TabelaBanco_;
    bool ok = false;
    try {
        // Closed first so that the new parameter value is used by a fresh execution of the query.
        t.close();
        if (!t.sql().isEmpty()) {
            t.param(QStringLiteral("CODIGOCPS")).setValue(AtendimentoAtual());
            t.open();
            ok = true;
        }
    } catch (const std::exception&) {
        ok = false;
    }
    // Empty SQL raises nothing and merely leaves ok false, so the message stands after the catch
    // to serve both failures.
    if (!ok)
        ui::Dialogs::information(QStringLiteral("Não foi possivel abrir a tabela da ficha no sistema"));
    return ok;
}

// To be called once the window title and the SQL of TabelaBanco_ are set, since both are read
// here.
void TFichas1::Montada(int grupo)
{
    Grupo = grupo;
    // The suffix is asked for only when the title leads to a model table; otherwise NomeTabela is
    // emptied, so the name of an earlier group does not linger.
    NomeTabela = NomeTabelaModelo(windowTitle()).isEmpty() ? QString() : SufixoTabelaModelo(windowTitle());
    // The list shows the sheets of the group just built, not of the one before.
    AbrirTabela();
}

// Brings the form up maximised and loads its data on the first showing. Later calls just show it
// again and keep the rows and the position.
void TFichas1::Mostra()
{
    // Inside an MDI area the subwindow is the frame around this widget, so that is what has to be
    // maximised.
    if (auto* janela = qobject_cast<QMdiSubWindow*>(parentWidget()))
        janela->showMaximized();
    else
        showMaximized();
    if (!mostrado_) {
        mostrado_ = true;
        // CPS1 is placed on the attendance before the sheets open, so both stand on the same
        // patient record when the form appears.
        Dados->PosicionaNaChave(*Dados->CPS1, AtendimentoAtual());
        AbrirTabela();
    }
}

void TFichas1::PageControl1Change()
{
    // Reloads on entering the list, but just in Browse: AbrirTabela closes the dataset, and a
    // sheet being typed in Edit or Insert would be lost.
    if (PageControl1_->currentWidget() == TabListagem && TabelaBanco_->state() == db::State::Browse)
        AbrirTabela();
}

void TFichas1::DBGrid1DblClick()
{
    // The grid and the sheet share TabelaBanco_, so the row clicked is already the current one and
    // changing the page is enough.
    PageControl1_->setCurrentWidget(TabDados);
}
