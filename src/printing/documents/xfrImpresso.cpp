// The frame's construction, its datasets, Load and the page change.
#include "printing/documents/xfrImpresso.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTabBar>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QHeaderView>
#include <QVBoxLayout>

#include "printing/prescriptions/xDadosReceita.h"
#include "printing/xFiguraBotao.h"
#include "printing/documents/xFormVariaveisRec.h"
#include "printing/prescriptions/xLinhaReceita.h"
#include "printing/prescriptions/xReceita.h"
#include "printing/prescriptions/xReceita2.h"
#include "printing/prescriptions/xReceitaA4.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

// Builds a three-page frame over one attendance, with its datasets, and keeps pages, buttons and
// data in step. The constructor makes the datasets first, then the pages bound to them, then
// connects the signals. Load points CPS1 at an attendance, and the document list follows it as its
// master. Every dataset made here shares the TransFatura transaction, so a commit after one change
// covers what is pending in the others. TabReceita feeds the model grids of two pages, and
// filtroTipo_ decides which models it holds each time abreModelos rewrites its query.
const QStringList& tipos()
{
    static const QStringList t{QStringLiteral("TODOS"),   QStringLiteral("RECEITA"), QStringLiteral("ATESTADO"),
                               QStringLiteral("RELATORIO"), QStringLiteral("LAUDOS"),  QStringLiteral("EXAMES"),
                               QStringLiteral("OUTROS"),  QStringLiteral("AUT. PROC.")};
    return t;
}

// Each button's id in the group is its position in itens, so checkedId() indexes the same list and
// gives -1 while nothing is checked. The buttons belong to caixa, the group to dono.
QButtonGroup* grupoRadios(QWidget* dono, QGroupBox* caixa, const QStringList& itens)
{
    auto* g = new QButtonGroup(dono);
    auto* l = new QVBoxLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i], caixa);
        g->addButton(r, i);
        l->addWidget(r);
    }
    // Takes up the spare height, so a short list stays at the top of its box beside a longer one.
    l->addStretch();
    return g;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters: datasets, pages, signals, and last the colours and button states, which need
// the grids and buttons to exist.
TfrImpresso::TfrImpresso(TDados& dados, QWidget* parent) : QWidget(parent), dados_(dados)
{
    setObjectName(QStringLiteral("frImpresso"));
    // Lets the frame itself take the focus by Tab or click, which is what brings focusInEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Before the pages, because their grids and edits are handed xTabReceita and xCPSImpresso as
    // they are made.
    ligaDatasets();
    PageControl6 = new QTabWidget(this);
    TabManual = new QWidget;
    TabModelo = new QWidget;
    TabCadastro = new QWidget;
    PageControl6->addTab(TabManual, QStringLiteral("Manual"));
    PageControl6->addTab(TabModelo, QStringLiteral("Modelo"));
    PageControl6->addTab(TabCadastro, QStringLiteral("Cadastro"));
    criaManual();
    criaModelo();
    criaCadastro();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(PageControl6);
    // The frame asks for the room of the page it shows: the documents' page, with its
    // commands at its foot, fits below a form's header where the others would scroll.
    ui::sizeToCurrentPage(PageControl6);
    // Connected after the tabs are in: adding the first one already emits currentChanged, which
    // would run the page change and open CPS7 during construction.
    connect(PageControl6, &QTabWidget::currentChanged, this, [this] { PageControl6Change(); });
    saida = [](report::Report& r, bool direto) {
        if (direto)
            r.print();
        else
            r.preview();
    };
    GridModelos->deleteQuestion = QStringLiteral("Eliminar o Registro?");
    // Without the filter the text control would get Enter first and break the line.
    RichImpresso->installEventFilter(this);
    pintaAbas();
    // stateChanged reports only later changes, so the first enabling is done by hand.
    botoesSeguemEstado();
}

// Defined here and not in the header, where the forms held by unique_ptr are only declared:
// deleting them needs their full types.
TfrImpresso::~TfrImpresso() = default;

bool TfrImpresso::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the document's text goes on to the next control instead of a new line.
    if (watched == RichImpresso && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the keypad's. The modifiers are not looked at, so
        // Shift+Enter moves on too.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            // True ends the event here; otherwise the text would also receive the key.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Needs all four grids, so it runs after the pages are made. The colours are copied into the style
// sheets as text; a later change in dados_ shows only after another call.
void TfrImpresso::pintaAbas()
{
    // The active tab in the title colour, the one under the mouse in the grid-title colour,
    // the others grey; white captions.
    PageControl6->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: grey; color: white; padding: 4px 12px; }"
                       "QTabBar::tab:selected { background: %1; }"
                       "QTabBar::tab:hover:!selected { background: %2; }")
            .arg(dados_.CorTitulo.name(), dados_.CorDBGridTit.name()));
    for (ui::DBGrid* g : {GridItens, GridModelos, GridListaModelos, GridImpressos})
        g->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background: %1; }").arg(dados_.CorDBGridTit.name()));
}

// Called from Load and not from the constructor, so the buttons have captions only until an
// attendance is loaded.
void TfrImpresso::carregaFiguras()
{
    FiguraDoBotao(BtnIncluirModelo, QStringLiteral("Incluir.bmp"));
    FiguraDoBotao(BtnIncluirImp, QStringLiteral("Incluir.bmp"));
    FiguraDoBotao(BtnExcluirImp, QStringLiteral("Excluir.bmp"));
    FiguraDoBotao(BtnGravarImp, QStringLiteral("Gravar.bmp"));
    FiguraDoBotao(ConfirmarRec, QStringLiteral("Gravar.bmp"));
    FiguraDoBotao(BtnCancelarImp, QStringLiteral("Cancelar.bmp"));
    FiguraDoBotao(BtnCancelarModelo, QStringLiteral("Cancelar.bmp"));
    FiguraDoBotao(ImpCadImp, QStringLiteral("fichareceita.bmp"));
    FiguraDoBotao(BtnReceitaManual, QStringLiteral("fichareceita.bmp"));
    FiguraDoBotao(BtnReceitaModelo, QStringLiteral("fichareceita.bmp"));
}

// Sets up queries, keys and handlers but opens nothing. TabReceita gets no SELECT here, because
// abreModelos writes it anew at each opening.
void TfrImpresso::ligaDatasets()
{
    const TDados::Conexoes& c = dados_.conexoes();
    TabReceita = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    TabReceita->setUpdateTable(QStringLiteral("RECEITA"), QStringLiteral("CODIGO"));
    TabReceita->setGeneratorField(QStringLiteral("CODIGO"), QStringLiteral("GEN_RECEITA"));
    xTabReceita = std::make_unique<db::DataSource>(TabReceita.get());
    TabReceita->afterDelete = [this](db::DataSet& ds) { gravaEReabre(ds); };

    CPSImpresso = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // TEXTO is selected twice, the second time as DESCRICAO, the name a model's text has in
    // RECEITA.
    CPSImpresso->sql().setText(
        QStringLiteral("SELECT INDICE, CODIGOCPS, DATA, TITULO, TEXTO, TEXTO AS DESCRICAO, PAPEL, CABECALHO, "
                       "A_MEDICOS FROM CPSIMPRESSO WHERE CODIGOCPS = :CODIGOCPS ORDER BY INDICE"));
    CPSImpresso->setUpdateTable(QStringLiteral("CPSIMPRESSO"), QStringLiteral("INDICE"));
    CPSImpresso->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSIMPRESSO"));
    // :CODIGOCPS is not set by hand anywhere in this setup; it comes from the current row of CPS1,
    // so the list is that attendance's.
    CPSImpresso->setMasterSource(dados_.xCPS1);
    xCPSImpresso = std::make_unique<db::DataSource>(CPSImpresso.get());
    // A new document takes its attendance from CPS1. Without CODIGOCPS the row would not match the
    // query's WHERE and would be gone from the list after the reopening that follows a post.
    CPSImpresso->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("DATA")).setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        ds.field(QStringLiteral("CODIGOCPS")).setAsInteger(dados_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    };
    // Every edit dates the document today.
    CPSImpresso->afterEdit = [](db::DataSet& ds) {
        // Set as the edit begins and not when it is saved, so a date typed afterwards in EditData
        // stands.
        ds.field(QStringLiteral("DATA")).setAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    };
    // Each post closes and reopens the dataset before it returns, so code that goes on after a
    // post works on freshly read rows.
    CPSImpresso->afterPost = [this](db::DataSet& ds) { gravaEReabre(ds); };
    CPSImpresso->afterDelete = [this](db::DataSet& ds) { gravaEReabre(ds); };

    MedicosImporta = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // Leaves out the professional given in :MEDICO, since models are imported from the others.
    MedicosImporta->sql().setText(QStringLiteral(
        "SELECT A_MEDICOS, A_NOME FROM MEDICOS WHERE A_MEDICOS <> :MEDICO ORDER BY A_NOME"));
    xMedicosImporta = std::make_unique<db::DataSource>(MedicosImporta.get());
    ReceitasImporta = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    ReceitasImporta->sql().setText(QStringLiteral(
        "SELECT A_MEDICOS, CODIGO, DESCRICAO, TIPO, TITULO FROM RECEITA WHERE A_MEDICOS = :A_MEDICOS ORDER BY TITULO"));
    // :A_MEDICOS follows the current row of MedicosImporta, so moving there changes which models
    // can be imported.
    ReceitasImporta->setMasterSource(xMedicosImporta.get());

    // Both datasets lead to the same method, which works out every button again from the two
    // states.
    for (db::DataSet* ds : {TabReceita.get(), CPSImpresso.get()})
        connect(ds, &db::DataSet::stateChanged, this, [this] { botoesSeguemEstado(); });
}

// The captions come from the impresso lists, and each group's ids are positions in them. GridItens
// shows CPS7, which belongs to dados_; PageControl6Change opens it with this page and closes it on
// leaving.
void TfrImpresso::criaManual()
{
    namespace d = WS_UNIDADE;
    auto* l = new QGridLayout(TabManual);
    l->addWidget(new QLabel(QStringLiteral("Medicamento")), 0, 0);
    EditMedicamento = new QLineEdit(TabManual);
    l->addWidget(EditMedicamento, 0, 1, 1, 3);
    auto* apres = new QGroupBox(QStringLiteral(" Apresentação "), TabManual);
    auto* via = new QGroupBox(QStringLiteral(" Via "), TabManual);
    auto* poso = new QGroupBox(QStringLiteral(" Posologia "), TabManual);
    RadioApresentacao = d::grupoRadios(this, apres, impresso::apresentacoes());
    RadioVia = d::grupoRadios(this, via, impresso::vias());
    RadioPosologia = d::grupoRadios(this, poso, impresso::posologias());
    l->addWidget(apres, 1, 0);
    l->addWidget(via, 1, 1);
    l->addWidget(poso, 1, 2);
    BtnIncluirMed = new QPushButton(QStringLiteral("Incluir Medicação"), TabManual);
    BtnExcluirMed = new QPushButton(QStringLiteral("Excluir Medicação"), TabManual);
    BtnReceitaManual = new QPushButton(QStringLiteral("Receita Médica"), TabManual);
    CheckBoxDiretoManual = new QCheckBox(QStringLiteral("Direto p/ Impressora"), TabManual);
    auto* botoes = new QHBoxLayout;
    // The list type is spelled out because buttons and check box are different pointer types, from
    // which a plain braced list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnIncluirMed, BtnExcluirMed, BtnReceitaManual, CheckBoxDiretoManual})
        botoes->addWidget(w);
    l->addLayout(botoes, 2, 0, 1, 4);
    GridItens = new ui::DBGrid(dados_.xCPS7, TabManual);
    GridItens->addColumn(QStringLiteral("NOME"), QStringLiteral("Descrição do Item"), 600);
    l->addWidget(GridItens, 3, 0, 1, 4);
    connect(BtnIncluirMed, &QPushButton::clicked, this, [this] { IncluirMedicacaoClick(); });
    connect(BtnExcluirMed, &QPushButton::clicked, this, [this] { ExcluirMedicacaoClick(); });
    // The "Modelo" page calls the same method with its own check box, so each page's direct-print
    // choice counts only for its own button.
    connect(BtnReceitaManual, &QPushButton::clicked, this, [this] { ReceitaMedicaClick(CheckBoxDiretoManual); });
}

// The grid takes the left column over six rows, and the fields for its current row stand to the
// right. They all use xTabReceita, so they move together.
void TfrImpresso::criaModelo()
{
    auto* l = new QGridLayout(TabModelo);
    // The same source as GridListaModelos on "Cadastro": the model selected on one page is the one
    // selected on the other.
    GridModelos = new ui::DBGrid(xTabReceita.get(), TabModelo);
    GridModelos->addColumn(QStringLiteral("TITULO"), QStringLiteral("Modelos de Impressos"), 240);
    GridModelos->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90).pickList = WS_UNIDADE::tipos();
    GridModelos->addColumn(QStringLiteral("A_MEDICOS"), QStringLiteral("Profissional"), 70);
    GridModelos->addColumn(QStringLiteral("PAPEL"), QStringLiteral("Papel"), 40);
    l->addWidget(GridModelos, 0, 0, 6, 1);
    l->addWidget(new QLabel(QStringLiteral("Titulo")), 0, 1);
    EditTituloModelo = new ui::DBEdit(xTabReceita.get(), QStringLiteral("TITULO"), TabModelo);
    l->addWidget(EditTituloModelo, 0, 2);
    l->addWidget(new QLabel(QStringLiteral("Tipo")), 1, 1);
    ComboTipoModelo = new ui::DBComboBox(xTabReceita.get(), QStringLiteral("TIPO"), TabModelo);
    ComboTipoModelo->setItems(WS_UNIDADE::tipos());
    l->addWidget(ComboTipoModelo, 1, 2);
    Negrito = new QPushButton(QStringLiteral("A"), TabModelo);
    l->addWidget(Negrito, 1, 3);
    connect(Negrito, &QPushButton::clicked, this, [this] { NegritoClick(); });
    auto* caixa = new QGroupBox(QStringLiteral(" Descrição do Impresso "), TabModelo);
    RichModelo = new ui::DBRichEdit(xTabReceita.get(), QStringLiteral("DESCRICAO"), caixa);
    (new QVBoxLayout(caixa))->addWidget(RichModelo);
    l->addWidget(caixa, 2, 1, 1, 2);
    BtnIncluirModelo = new QPushButton(QStringLiteral("Incluir novo Impresso"), TabModelo);
    ConfirmarRec = new QPushButton(QStringLiteral("Gravar Modelo"), TabModelo);
    BtnCancelarModelo = new QPushButton(QStringLiteral("Cancelar"), TabModelo);
    BtnReceitaModelo = new QPushButton(QStringLiteral("Receita Médica"), TabModelo);
    CheckBoxDiretoModelo = new QCheckBox(QStringLiteral("Direto p/ Impressora"), TabModelo);
    auto* botoes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnIncluirModelo, ConfirmarRec, BtnCancelarModelo,
                                                      BtnReceitaModelo, CheckBoxDiretoModelo})
        botoes->addWidget(w);
    l->addLayout(botoes, 3, 1, 1, 2);
    auto* importa = new QGroupBox(QStringLiteral("Importar impressos "), TabModelo);
    auto* li = new QHBoxLayout(importa);
    // Both import lists start empty; PageControl6Change fills the professionals when this page is
    // shown.
    ComboMedicoImporta = new QComboBox(importa);
    ComboModeloImporta = new QComboBox(importa);
    BtnImporta = new QPushButton(QStringLiteral("Importa Impresso"), importa);
    li->addWidget(ComboMedicoImporta);
    li->addWidget(ComboModeloImporta);
    li->addWidget(BtnImporta);
    l->addWidget(importa, 4, 1, 1, 2);
    BtnImportaDisco = new QPushButton(QStringLiteral("Importar impressos do disco"), TabModelo);
    l->addWidget(BtnImportaDisco, 5, 1, 1, 2);
    connect(BtnIncluirModelo, &QPushButton::clicked, this, [this] { IncluirModeloClick(); });
    connect(ConfirmarRec, &QPushButton::clicked, this, [this] { ConfirmarRecClick(); });
    connect(BtnCancelarModelo, &QPushButton::clicked, this, [this] { CancelarModeloClick(); });
    connect(BtnReceitaModelo, &QPushButton::clicked, this, [this] { ReceitaMedicaClick(CheckBoxDiretoModelo); });
    connect(BtnImporta, &QPushButton::clicked, this, [this] { ImportaImpressoClick(); });
    connect(BtnImportaDisco, &QPushButton::clicked, this, [this] { ImportaDiscoClick(); });
    // currentIndexChanged also fires when code changes the list, which is why PageControl6Change
    // blocks this combo's signals while refilling it.
    connect(ComboMedicoImporta, &QComboBox::currentIndexChanged, this, [this] { MedicoImportaChange(); });
}

// The left side picks a model, by filter or from the list, and the right side shows the
// attendance's documents and edits the current one.
void TfrImpresso::criaCadastro()
{
    auto* l = new QGridLayout(TabCadastro);
    auto* filtro = new QGroupBox(QStringLiteral(" Filtrar "), TabCadastro);
    auto* lf = new QHBoxLayout(filtro);
    lf->addWidget(new QLabel(QStringLiteral("Titulo")));
    EditFiltroTitulo = new QLineEdit(filtro);
    lf->addWidget(EditFiltroTitulo);
    lf->addWidget(new QLabel(QStringLiteral("Tipo")));
    cbTipoReceita = new QComboBox(filtro);
    cbTipoReceita->addItems(WS_UNIDADE::tipos());
    lf->addWidget(cbTipoReceita);
    l->addWidget(filtro, 0, 0);
    GridListaModelos = new ui::DBGrid(xTabReceita.get(), TabCadastro);
    // The list is only for picking: a double click makes a document and must not open a cell for
    // editing. Models are edited on their own page.
    GridListaModelos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridListaModelos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridListaModelos->addColumn(QStringLiteral("TITULO"), QStringLiteral("Modelos de Impressos"), 220);
    GridListaModelos->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90);
    l->addWidget(GridListaModelos, 1, 0, 4, 1);
    GridImpressos = new ui::DBGrid(xCPSImpresso.get(), TabCadastro);
    GridImpressos->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
    // Has to stay the second column: PageControl6Change reaches it as columns().at(1) to give it
    // the model titles as pick list.
    GridImpressos->addColumn(QStringLiteral("TITULO"), QStringLiteral("Título"), 240);
    GridImpressos->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("CPS"), 60);
    GridImpressos->addColumn(QStringLiteral("PAPEL"), QStringLiteral("Papel"), 40).pickList = {QStringLiteral("A5"),
                                                                                              QStringLiteral("A4")};
    GridImpressos->addColumn(QStringLiteral("CABECALHO"), QStringLiteral("Cabeçalho"), 60);
    l->addWidget(GridImpressos, 0, 1, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Data")), 1, 1);
    EditData = new ui::DBEdit(xCPSImpresso.get(), QStringLiteral("DATA"), TabCadastro);
    EditData->setEditMask(QStringLiteral("!99/99/0000;1;_"));
    l->addWidget(EditData, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Título")), 2, 1);
    EditTitulo = new ui::DBEdit(xCPSImpresso.get(), QStringLiteral("TITULO"), TabCadastro);
    l->addWidget(EditTitulo, 2, 2);
    CheckCabecalho = new ui::DBCheckBox(QStringLiteral("Cabeçalho"), xCPSImpresso.get(), QStringLiteral("CABECALHO"),
                                        TabCadastro);
    ComboPapel = new ui::DBComboBox(xCPSImpresso.get(), QStringLiteral("PAPEL"), TabCadastro);
    // The same two sizes as the grid's pick list for PAPEL; a change in one belongs in the other.
    ComboPapel->setItems({QStringLiteral("A5"), QStringLiteral("A4")});
    auto* lp = new QHBoxLayout;
    lp->addWidget(CheckCabecalho);
    lp->addWidget(new QLabel(QStringLiteral("Papel")));
    lp->addWidget(ComboPapel);
    l->addLayout(lp, 3, 1, 1, 2);
    RichImpresso = new ui::DBRichEdit(xCPSImpresso.get(), QStringLiteral("TEXTO"), TabCadastro);
    l->addWidget(RichImpresso, 4, 1, 1, 2);
    BtnIncluirImp = new QPushButton(QStringLiteral("Incluir novo Impresso"), TabCadastro);
    BtnExcluirImp = new QPushButton(QStringLiteral("Excluir Impresso"), TabCadastro);
    BtnGravarImp = new QPushButton(QStringLiteral("Gravar Impresso"), TabCadastro);
    BtnCancelarImp = new QPushButton(QStringLiteral("Cancelar"), TabCadastro);
    ImpCadImp = new QPushButton(QStringLiteral("Impressos"), TabCadastro);
    CheckBox7 = new QCheckBox(QStringLiteral("Direto p/ Impressora"), TabCadastro);
    // On from the start, so a document goes straight to the printer unless the user unticks it.
    CheckBox7->setChecked(true);
    CheckBox10 = new QCheckBox(QStringLiteral("Imprimir Retorno de Consulta"), TabCadastro);
    CheckBox10->setChecked(true);
    auto* botoes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BtnIncluirImp, BtnExcluirImp, BtnGravarImp, BtnCancelarImp,
                                                      ImpCadImp, CheckBox7, CheckBox10})
        botoes->addWidget(w);
    l->addLayout(botoes, 5, 0, 1, 3);
    connect(EditFiltroTitulo, &QLineEdit::textChanged, this, [this](const QString& t) { FiltroTituloChange(t); });
    // With the search on each keystroke, typing the start of a title and pressing Enter makes the
    // document from the model found.
    connect(EditFiltroTitulo, &QLineEdit::returnPressed, this, [this] { FazImpressoDoModelo(); });
    // activated fires only on the user's choice, even of the same item again. Code that sets the
    // index has to call cbTipoReceitaChange itself.
    connect(cbTipoReceita, &QComboBox::activated, this, [this] { cbTipoReceitaChange(); });
    connect(GridListaModelos, &QAbstractItemView::doubleClicked, this, [this] { FazImpressoDoModelo(); });
    connect(BtnIncluirImp, &QPushButton::clicked, this, [this] { IncluirImpressoClick(); });
    connect(BtnExcluirImp, &QPushButton::clicked, this, [this] { ExcluirImpressoClick(); });
    connect(BtnGravarImp, &QPushButton::clicked, this, [this] { GravarImpressoClick(); });
    connect(BtnCancelarImp, &QPushButton::clicked, this, [this] { CanCadImpClick(); });
    connect(ImpCadImp, &QPushButton::clicked, this, [this] { ImpCadImpClick(); });
}

// Runs at every state change of either dataset. A closed dataset is in none of the states tested,
// so these buttons are then all disabled.
void TfrImpresso::botoesSeguemEstado()
{
    const bool modeloEditando = TabReceita->state() == db::State::Edit || TabReceita->state() == db::State::Insert;
    // A new model can be started only from Browse, so one being typed has to be saved or cancelled
    // first.
    BtnIncluirModelo->setEnabled(TabReceita->state() == db::State::Browse);
    ConfirmarRec->setEnabled(modeloEditando);
    BtnCancelarModelo->setEnabled(modeloEditando);
    const bool docEditando = CPSImpresso->state() == db::State::Edit || CPSImpresso->state() == db::State::Insert;
    BtnIncluirImp->setEnabled(CPSImpresso->state() == db::State::Browse);
    BtnGravarImp->setEnabled(docEditando);
    BtnCancelarImp->setEnabled(docEditando);
}

// Commits the shared transaction, then reads the rows again and returns to the same one.
void TfrImpresso::gravaEReabre(db::DataSet& ds)
{
    dados_.conexoes().TransFatura->commitWork();
    // Taken before the close, while there is still a current row to remember.
    const db::Bookmark onde = ds.bookmark();
    ds.close();
    ds.open();
    // After the reread the row may no longer be in the result; the cursor then stays where open()
    // left it.
    if (ds.bookmarkValid(onde))
        ds.gotoBookmark(onde);
}

// CPS1 is moved first, because the documents opened below depend on its current row.
void TfrImpresso::Load(int codigocps)
{
    dados_.PosicionaNaChave(*dados_.CPS1, codigocps);
    PageControl6->setCurrentWidget(TabCadastro);
    // Called by hand because setCurrentWidget emits nothing when "Cadastro" is already the current
    // page. If the signal did come, this second run finds CPS7 closed and does nothing.
    PageControl6Change();
    if (!CPSImpresso->active())
        CPSImpresso->open();
    carregaFiguras();
}

// Writes the whole query again each time. With filtroTipo_ "LAUDOS" the WHERE line gets " AND TIPO
// = :TIPO" added. The parentheses around the OR keep that condition on the shared models too, as
// AND binds tighter.
void TfrImpresso::abreModelos()
{
    QStringList linhas{QStringLiteral("SELECT * FROM RECEITA")};
    // The shared models and the current professional's, also before "Modelo" was shown.
    QString onde = QStringLiteral("WHERE (A_MEDICOS = 0 OR A_MEDICOS = :MEDICO)");
    if (!filtroTipo_.isEmpty())
        onde += QStringLiteral(" AND TIPO = :TIPO");
    linhas << onde << QStringLiteral("ORDER BY TIPO, TITULO");
    TabReceita->close();
    TabReceita->sql().setLines(linhas);
    // toInt gives 0 for an empty or non-numeric code, which leaves only the shared models.
    TabReceita->param(QStringLiteral("MEDICO")).setValue(dados_.medicoatualsistema.trimmed().toInt());
    // :TIPO is in the text only when the filter is set, so this test has to match the one that
    // added it.
    if (!filtroTipo_.isEmpty())
        TabReceita->param(QStringLiteral("TIPO")).setValue(filtroTipo_);
    TabReceita->open();
}

void TfrImpresso::cbTipoReceitaChange()
{
    filtroTipo_ = cbTipoReceita->currentIndex() <= 0 ? QString() : cbTipoReceita->currentText();
    abreModelos();
}

// Opens CPS7 for "Manual" and closes it for the other pages. Only "Modelo" goes on, and it rereads
// its lists each time it is shown.
void TfrImpresso::PageControl6Change()
{
    QWidget* pagina = PageControl6->currentWidget();
    if (pagina == TabManual) {
        if (!dados_.CPS7->active())
            dados_.CPS7->open();
    } else if (dados_.CPS7->active()) {
        dados_.CPS7->close();
    }
    if (pagina != TabModelo)
        return;
    ui::GridColumn* colunaTitulo = GridImpressos->columns().at(1).get();
    // Emptied before the check below, so a user without a professional is not left with titles
    // from an earlier visit.
    colunaTitulo->pickList.clear();
    // Zero means the user has no professional, so there is nobody to list or import models for;
    // the page stays shown, but nothing is loaded.
    if (impresso::medicoDoUsuario(dados_) == 0) {
        ui::Dialogs::warning(QStringLiteral("Usuário não vinculado no Cadastro de Usuário com um Profissional"));
        return;
    }
    modeloMostrado_ = true;
    // The type chosen on "Cadastro" applies here as well, so the titles gathered next are those of
    // that type.
    abreModelos();
    QStringList titulos;
    for (TabReceita->first(); !TabReceita->eof(); TabReceita->next())
        titulos << TabReceita->field(QStringLiteral("TITULO")).asString();
    // Gathering the titles left the cursor at the end; this puts the grids back on the first
    // model.
    TabReceita->first();
    colunaTitulo->pickList = titulos;
    MedicosImporta->close();
    MedicosImporta->param(QStringLiteral("MEDICO")).setValue(impresso::medicoDoUsuario(dados_));
    MedicosImporta->open();
    // Emptying and filling the combo changes its index, and each change would run
    // MedicoImportaChange on a half-filled list.
    ComboMedicoImporta->blockSignals(true);
    ComboMedicoImporta->clear();
    // The name is what the user sees; A_MEDICOS travels as the item's data, so equal names can
    // still be told apart.
    for (MedicosImporta->first(); !MedicosImporta->eof(); MedicosImporta->next())
        ComboMedicoImporta->addItem(MedicosImporta->field(QStringLiteral("A_NOME")).asString(),
                                    MedicosImporta->field(QStringLiteral("A_MEDICOS")).asInteger());
    // Adding the first item selected it; -1 makes the user choose a professional.
    ComboMedicoImporta->setCurrentIndex(-1);
    ComboMedicoImporta->blockSignals(false);
    // The signals were blocked, so nothing else has emptied the models of the professional chosen
    // before.
    ComboModeloImporta->clear();
    if (!CPSImpresso->active())
        CPSImpresso->open();
}

// Covers a frame shown before its host opened CPS1: the documents open at the first focus after
// that. While CPS1 is closed there is no master row to read them for.
void TfrImpresso::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!CPSImpresso->active() && dados_.CPS1->active())
        CPSImpresso->open();
}
