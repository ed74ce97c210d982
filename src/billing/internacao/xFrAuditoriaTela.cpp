// The audit frame's controls: the filter bar, the period list and the pages.
#include "billing/internacao/xFrAuditoria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"

namespace {
namespace WS_UNIDADE {

// Makes a list in which each entry can be ticked, all of them unticked at first. The list belongs
// to `pai`, and each item to the list it is built with, so the caller frees neither.
QListWidget* listaDeMarcar(const QStringList& entradas, const char* nome, QWidget* pai)
{
    auto* lista = new QListWidget(pai);
    lista->setObjectName(QString::fromLatin1(nome));
    for (const QString& e : entradas) {
        auto* item = new QListWidgetItem(e, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws the box only once an item has a check state, so the flag above would not be
        // enough by itself. It also happens before criaTela connects itemChanged, so filling the
        // list starts no filter.
        item->setCheckState(Qt::Unchecked);
    }
    return lista;
}

// Makes a period box that starts ticked. The tick is set before criaTela connects `toggled`, so
// building the frame does not run FiltraPeriodos. Captions and hints go through fromUtf8 because
// they hold accents; object names are plain Latin letters.
QCheckBox* caixaPeriodo(const char* nome, const char* texto, const char* dica, QWidget* pai)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(QString::fromUtf8(dica));
    c->setChecked(true);
    return c;
}

}  // namespace WS_UNIDADE
}  // namespace

// Lays the frame out from top to bottom (filter bar, period list with its boxes, pages beside the
// two tick lists) and connects most signals last, so that the starting values trigger nothing. The
// data sources are handed to the grids as they are built, so they have to be assigned before this
// runs.
void TfrAuditoria::criaTela()
{
    auto* principal = new QVBoxLayout(this);

    PanelFiltro = new QWidget(this);
    PanelFiltro->setObjectName(QStringLiteral("PanelFiltro"));
    auto* barra = new QHBoxLayout(PanelFiltro);
    barra->addWidget(new QLabel(QStringLiteral("Cobrar"), PanelFiltro));
    ComboBox1 = new QComboBox(PanelFiltro);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não"),
                         QStringLiteral("Honorário Individual"), QStringLiteral("Auditado"), QStringLiteral("Bloqueado"),
                         QStringLiteral("Diferente de Sim")});
    // Chosen before currentTextChanged is connected further down, so the starting choice runs no
    // filter.
    ComboBox1->setCurrentText(QStringLiteral("Sim"));
    barra->addWidget(ComboBox1);
    barra->addWidget(new QLabel(QStringLiteral("De"), PanelFiltro));
    DateTimePicker1 = new QDateEdit(PanelFiltro);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    barra->addWidget(DateTimePicker1);
    barra->addWidget(new QLabel(QStringLiteral("Até"), PanelFiltro));
    DateTimePicker2 = new QDateEdit(PanelFiltro);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    DateTimePicker2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    barra->addWidget(DateTimePicker2);
    // Each call appends its button to the bar, so the order of the calls below is the order on
    // screen.
    const auto botao = [this, barra](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), PanelFiltro);
        b->setObjectName(QString::fromLatin1(nome));
        barra->addWidget(b);
        return b;
    };
    btMarcarTodos = botao("btMarcarTodos", "Marcar Todos");
    btDesmarcarTodos = botao("btDesmarcarTodos", "Desmarcar Todos");
    btMarcarExistentes = botao("btMarcarExistentes", "Marcar Todos Existentes na Conta");
    btLimparAlta = botao("btLimparAlta", "Limpar Data de Alta");
    principal->addWidget(PanelFiltro);

    auto* periodos = new QHBoxLayout;
    GridPeriodos = new ui::DBGrid(xInter2, this);
    GridPeriodos->setObjectName(QStringLiteral("GridPeriodos"));
    GridPeriodos->setGridReadOnly(true);
    for (const char* c : {"TRATAMENTO", "NOME", "PARCELA", "A_DATA", "A_DATAFIM", "A_ENVIO", "TRAVADIA", "ALTAAUDITOR", "TOTAL"})
        GridPeriodos->addColumn(QString::fromLatin1(c));
    periodos->addWidget(GridPeriodos, 1);
    auto* caixas = new QVBoxLayout;
    using WS_UNIDADE::caixaPeriodo;
    CheckBox1 = caixaPeriodo("CheckBox1", "Não enviados", "Visualiza somente Tratamento não enviados", this);
    CheckBox2 = caixaPeriodo("CheckBox2", "Clínico", "Clínico", this);
    CheckBox3 = caixaPeriodo("CheckBox3", "Cirúrgico", "Cirúrgico", this);
    CheckBox4 = caixaPeriodo("CheckBox4", "UTI", "UTI", this);
    // These boxes call FiltraPeriodos without looking at `carregando_`, unlike the filter controls
    // connected further down. `toggled` also fires when code changes a box, so a setChecked that
    // alters the state filters the periods at once.
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) {
        caixas->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { FiltraPeriodos(); });
    }
    periodos->addLayout(caixas);
    principal->addLayout(periodos);

    auto* corpo = new QHBoxLayout;
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Adds one page to PageControl1; the tabs appear in the order of the calls. With `grade`
    // given, the page gets a layout and a read-only grid, whose pointer is written back through
    // `grade`, so GridInter3 and its like are usable only after the call. With a null `grade` the
    // page stays bare, without a layout, for the caller to fill.
    const auto pagina = [this](const char* nome, const char* titulo, ui::DBGrid** grade, db::DataSource* fonte) {
        auto* p = new QWidget(PageControl1);
        p->setObjectName(QString::fromLatin1(nome));
        if (grade) {
            auto* l = new QVBoxLayout(p);
            *grade = new ui::DBGrid(fonte, p);
            (*grade)->setGridReadOnly(true);
            l->addWidget(*grade);
        }
        PageControl1->addTab(p, QString::fromUtf8(titulo));
        return p;
    };
    TabProcedimento = pagina("TabProcedimento", "Procedimento", &GridInter3, xInter3);
    GridInter3->setObjectName(QStringLiteral("GridInter3"));
    // Built by hand because this page holds a second set of tabs, while `pagina` can only put a
    // single grid straight on the page.
    TabMatMed = new QWidget(PageControl1);
    TabMatMed->setObjectName(QStringLiteral("TabMatMed"));
    {
        auto* l = new QVBoxLayout(TabMatMed);
        auto* interno = new QTabWidget(TabMatMed);
        interno->setObjectName(QStringLiteral("PageControl2"));
        GridInter32 = new ui::DBGrid(xInter32, interno);
        GridInter32->setObjectName(QStringLiteral("GridInter32"));
        GridInter32->setGridReadOnly(true);
        interno->addTab(GridInter32, QStringLiteral("Conta"));
        interno->addTab(new QWidget(interno), QStringLiteral("Estoque"));
        interno->addTab(new QWidget(interno), QStringLiteral("Estoque Dia"));
        l->addWidget(interno);
    }
    PageControl1->addTab(TabMatMed, QStringLiteral("Mat/Med"));
    TabKit = pagina("TabKit", "Kit Mat/Med", &GridKit, xKitMatMed);
    GridKit->setObjectName(QStringLiteral("GridKit"));
    TabTrava = pagina("TabTrava", "Audita Procedimento", &GridTrava, xCPSAUDTRAVA);
    GridTrava->setObjectName(QStringLiteral("GridTrava"));
    // Undoes the read-only state that `pagina` gives its grids: this is the one grid built here
    // that accepts typing.
    GridTrava->setGridReadOnly(false);
    GridTrava->addColumn(QStringLiteral("CODIGOAMB"), QStringLiteral("Cód AMB"));
    GridTrava->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"));
    TabAjuste = pagina("TabAjuste", "Ajuste", nullptr, nullptr);
    criaPaginaAjuste();
    TabContas = pagina("TabContas", "Contas", nullptr, nullptr);
    // Needs TabContas already assigned, since it sets that page's layout and parents its controls
    // to it.
    criaPaginaContas();
    corpo->addWidget(PageControl1, 1);

    auto* listas = new QVBoxLayout;
    CheckListBoxTipo = WS_UNIDADE::listaDeMarcar(TiposProcedimento(), "CheckListBoxTipo", this);
    CheckListBoxMM = WS_UNIDADE::listaDeMarcar(GruposMatMed(), "CheckListBoxMM", this);
    listas->addWidget(CheckListBoxTipo);
    listas->addWidget(CheckListBoxMM);
    corpo->addLayout(listas);
    principal->addLayout(corpo);

    // itemChanged fires for each entry whose tick changes, by the user or by code. Code that ticks
    // many entries can hold `carregando_` true meanwhile; otherwise ticking ten of them would run
    // FiltraLista ten times. The flag is read when the signal arrives, not when it is connected.
    for (QListWidget* l : {CheckListBoxTipo, CheckListBoxMM})
        connect(l, &QListWidget::itemChanged, this, [this] {
            if (!carregando_)
                FiltraLista();
        });
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] {
        if (!carregando_)
            FiltraLista();
    });
    // Each date filters separately, so changing both from code runs FiltraLista twice unless
    // `carregando_` is set.
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker2})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!carregando_)
                FiltraLista();
        });
    connect(btMarcarTodos, &QPushButton::clicked, this, [this] { MarcarTodosClick(true); });
    connect(btDesmarcarTodos, &QPushButton::clicked, this, [this] { MarcarTodosClick(false); });
    connect(btMarcarExistentes, &QPushButton::clicked, this, [this] { MarcarExistentesClick(); });
    connect(btLimparAlta, &QPushButton::clicked, this, [this] { LimparAltaClick(); });
    // Connected after the pages are added, because QTabWidget emits currentChanged when its first
    // tab goes in. On a page change the existing marks are redone, and entering TabContas also
    // rereads the accounts, but only if their dataset is already open.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (carregando_)
            return;
        marcaExistentes();
        if (PageControl1->currentWidget() == TabContas && CPSAuditoria->active())
            CPSAuditoria->refresh();
    });
    // A click on a heading of these three grids sorts the dataset behind it. The dataset is asked
    // for at each click, and a missing or closed one is ignored.
    for (ui::DBGrid* g : {GridInter3, GridInter32, GridKit}) {
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int coluna) {
            db::DataSet* ds = g->dataSet();
            if (!ds || !ds->active())
                return;
            const int campo = coluna;
            // `coluna` is the header's logical index, which stays the same when a column is
            // dragged elsewhere. If the grid has columns of its own, the index picks among them;
            // otherwise it counts the dataset's fields, so index 2 sorts by the third field. An
            // index beyond both does nothing.
            if (!g->columns().empty() && campo < int(g->columns().size()))
                OrdenaPorTitulo(*ds, g->columns()[size_t(campo)]->fieldName);
            else if (campo < ds->fieldCount())
                OrdenaPorTitulo(*ds, ds->fields()[size_t(campo)]->fieldName());
        });
    }
}

// Puts the accounts grid, the type list, the note and the tool menu in one row, with the grid of
// items below. Grid, list and note share xCPSAuditoria, so the last two follow the account
// selected in the grid, which is itself read-only.
void TfrAuditoria::criaPaginaContas()
{
    auto* l = new QVBoxLayout(TabContas);
    auto* topo = new QHBoxLayout;
    GridContas = new ui::DBGrid(xCPSAuditoria, TabContas);
    GridContas->setObjectName(QStringLiteral("GridContas"));
    GridContas->setGridReadOnly(true);
    for (const char* c : {"INDICE", "DATA", "TIPONOME", "SERVICO", "MATMED", "TOTAL", "TRATAMENTO", "USER1"})
        GridContas->addColumn(QString::fromLatin1(c));
    topo->addWidget(GridContas, 1);
    cbTipoConta = new ui::DBLookupComboBox(TabContas);
    cbTipoConta->setObjectName(QStringLiteral("cbTipoConta"));
    cbTipoConta->bind(xCPSAuditoria, QStringLiteral("TIPO"));
    // TIPO, bound above, belongs to the account row; INDICE and DESCRICAO come from the separate
    // dataset of account types.
    cbTipoConta->setList(xCPSAuditoriaTipo, QStringLiteral("INDICE"), QStringLiteral("DESCRICAO"));
    // Sends the events of this control, and of the note below, through the frame's eventFilter
    // before the control sees them.
    cbTipoConta->installEventFilter(this);
    topo->addWidget(cbTipoConta);
    memoConta = new ui::DBMemo(TabContas);
    memoConta->setObjectName(QStringLiteral("DBMemo1"));
    memoConta->bind(xCPSAuditoria, QStringLiteral("OBSERVACAO"));
    memoConta->installEventFilter(this);
    topo->addWidget(memoConta);
    btFerramentaContas = new QToolButton(TabContas);
    btFerramentaContas->setObjectName(QStringLiteral("btFerramentaContas"));
    btFerramentaContas->setText(QStringLiteral("&Ferramenta"));
    MenuContas = new QMenu(btFerramentaContas);
    ArmazenarConta = MenuContas->addAction(QStringLiteral("Armazenar Conta"));
    ExcluirConta = MenuContas->addAction(QStringLiteral("Excluir Conta"));
    ImprimirConta = MenuContas->addAction(QStringLiteral("Imprimir a Conta"));
    ImprimirHistorico = MenuContas->addAction(QStringLiteral("Imprimir Histórico da Conta"));
    // These three have no action.
    for (QAction* a : {ArmazenarConta, ImprimirConta, ImprimirHistorico})
        a->setEnabled(false);
    connect(ExcluirConta, &QAction::triggered, this, [this] { ExcluirContaClick(); });
    btFerramentaContas->setMenu(MenuContas);
    // Pressing the button opens the menu at once; the button has no click action of its own.
    btFerramentaContas->setPopupMode(QToolButton::InstantPopup);
    topo->addWidget(btFerramentaContas);
    l->addLayout(topo);
    GridContasItens = new ui::DBGrid(xCPSAuditoriaItem, TabContas);
    GridContasItens->setObjectName(QStringLiteral("GridContasItens"));
    GridContasItens->setGridReadOnly(true);
    l->addWidget(GridContasItens);
}
