// Creation and layout of the procedure catalogue, and its one window of the run.
#include "billing/catalogue/procedures/xServicos.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/xJanelaUnica.h"
#include "billing/catalogue/imports/xFrImportExcel.h"
#include "billing/catalogue/lists/xRelServicosCODBAR.h"
#include "billing/catalogue/procedures/xServicosTipos.h"
#include "core/xAjudaOnline.h"
#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/ScrollBody.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"

// Null while no catalogue window is registered. Abre hands it to the single-window helper, and the
// destructor clears it so that a later Abre does not reach a destroyed window.
TCad_Servicos* Cad_Servicos = nullptr;

namespace {

using servicos::botao;
using servicos::pagina;

// The list: stripes by record number, white on even rows and light blue on odd ones; the
// current cell is drawn in the highlight colour only on odd rows while the list has the
// focus, otherwise in its row's colour.
class GradeServicos : public ui::DBGrid {
public:
    using ui::DBGrid::DBGrid;

    // Works by changing the Selected flag in a copy of the option, as the caller's one is const,
    // and leaving the painting to the base class. Clearing the flag matters as much as setting it:
    // otherwise the current cell of an even row would be painted as selected.
    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem celula(option);
        // Rows count from 0 and records from 1, so row 0 is record 1 and odd. The cell style set
        // in criaTela5 uses the same count; the two have to agree or highlight and stripes drift
        // apart.
        const bool impar = (index.row() + 1) % 2 == 1;
        if (impar && (option.state & QStyle::State_HasFocus))
            celula.state |= QStyle::State_Selected;
        else
            celula.state &= ~QStyle::State_Selected;
        ui::DBGrid::drawCell(painter, celula, index);
    }
};

}  // namespace

TCad_Servicos& TCad_Servicos::Abre(QMdiArea& area)
{
    TCad_Servicos& janela = AbreJanelaUnica(area, Cad_Servicos);
    // Runs on each call, for a window that was already open as well as for a new one.
    janela.FormActivate();
    return janela;
}

TCad_Servicos::TCad_Servicos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Cad_Servicos"));
    setWindowTitle(QStringLiteral("Cadastro de Serviços"));
    QFont fonte(QStringLiteral("Arial"), 13);
    fonte.setBold(true);
    setFont(fonte);

    CopiandoTabela = false;
    ColunaOrdem = 0;
    // The order of these calls matters. The list in criaPaginas is built on DataSource1, so the
    // datasets come first; criaAcoes reads captions from the buttons and connects them, so it
    // needs the pages; the rules come after the datasets and controls exist.
    criaDataSets();
    criaPaginas();
    criaAcoes();
    ligaRegras();
    ligaRegrasDetalhes();
    ligaManutencao();
    ligaOperacoes();

    // The installation's own glyphs, where it keeps them; a missing file leaves the caption.
    const std::pair<QPushButton*, const char*> glifos[] = {
        {Button1, "primeiro.bmp"}, {Button2, "menosUm.bmp"},   {Button3, "maisUm.bmp"},
        {Button4, "ultimo.bmp"},   {Incluir, "incluir.bmp"},   {Alterar, "alterar.bmp"},
        {Excluir, "excluir.bmp"},  {Confirmar, "gravar.bmp"},  {NaoConfirmar, "cancelar.bmp"},
        {Imprimir, "Print1.bmp"},  {BotaoCopia, "Gravar.bmp"}, {BotaoCopia, "Incluir.bmp"},
    };
    for (const auto& [b, arquivo] : glifos)
        FiguraDoBotao(b, QString::fromLatin1(arquivo));
    BotaoCopia->setText(QStringLiteral("Processar\nAtualizações"));
    BotaoAbrir->setText(QStringLiteral("Abrir\nSeleção"));

    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentWidget(tsGeral);
    PrimeiraVez = true;
    // Needs the finished pages, since it hides tabs and controls by pointer.
    aplicaTipoEmpresa();
    // The bar code list is offered only where this parameter is "S"; any other value, an empty one
    // included, hides its button.
    BitBtn6->setVisible(ValorParametro("RelServicosLabCodBarra") == QLatin1String("S"));
    // Sets the buttons once for the starting state, without waiting for a first state change.
    EstadoMudou();
    // The form sees every key of its controls first (Enter, F1 on the detail grids).
    qApp->installEventFilter(this);
}

TCad_Servicos::~TCad_Servicos()
{
    // Cleared only when the pointer is this window's own, so destroying another instance leaves
    // the registered one reachable.
    if (Cad_Servicos == this)
        Cad_Servicos = nullptr;
    // The import form is closed while this window's members are still alive. The guard keeps an
    // exception inside: one that left a destructor would end the program.
    if (FrImportExcel)
        ui::guarded([this] { FrImportExcel->FormClose(); });
}

void TCad_Servicos::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // The detail pages are drawn in the plain classic style, not in the desktop's theme.
    if (!PageControl2->property("semTema").toBool()) {
        // The factory returns null for a style it does not have, and the pages then keep the
        // desktop's style. setStyle does not take ownership, so the window becomes the style's
        // parent and frees it.
        if (QStyle* classico = QStyleFactory::create(QStringLiteral("Windows"))) {
            classico->setParent(this);
            PageControl2->setStyle(classico);
            // A style set on a widget does not pass to its children, so the tab bar has to be
            // given it separately.
            if (auto* abas = PageControl2->findChild<QTabBar*>())
                abas->setStyle(classico);
        }
        // Show events come again whenever the window reappears; the mark keeps a second style from
        // being created.
        PageControl2->setProperty("semTema", true);
    }
}

// Installed on the application, so it sees the events of each object in the program. The cheap
// type test comes first, then the test that the target lies inside this window; whatever does not
// concern it goes on unchanged. Returning true swallows the event, so the control itself does not
// get the key or the double click.
bool TCad_Servicos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(objeto, evento);
    // Qt also delivers events to objects that are not widgets, such as native window objects; the
    // cast gives null for them. Separate dialogs fail the ancestor test, so their keys are left
    // alone.
    auto* controle = qobject_cast<QWidget*>(objeto);
    if (!controle || !isAncestorOf(controle))
        return QWidget::eventFilter(objeto, evento);
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (controle != BotaoAjuda)
            return QWidget::eventFilter(objeto, evento);
        ui::guarded([this] { ActCancelarExecute(); });
        return true;
    }
    // Only key presses get this far, as double clicks have returned above, which makes the cast
    // valid.
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    // Return is the main key and Enter the one on the keypad. Since the event is swallowed,
    // neither presses a focused button nor reaches a cell editor.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // Enter moves on to the next control in every control of the form.
        focusNextChild();
        return true;
    }
    // While a cell is being edited the key goes to the editor inside the grid, not to the grid,
    // hence the ancestor tests beside the direct comparisons.
    if (tecla == Qt::Key_F1 && (controle == DBGrid6 || controle == DBGrid10 || DBGrid6->isAncestorOf(controle) ||
                                DBGrid10->isAncestorOf(controle))) {
        ui::guarded([this] { ProcuraCid(); });
        return true;
    }
    if (tecla == Qt::Key_F1 && (controle == DBEdit3 || controle == DBEdit4)) {
        ui::guarded([this] { DBEdit3KeyDown(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Serves Esc, the Cancelar button and a double click on BotaoAjuda. What it cancels depends on the
// focus: inside a detail grid only that grid's dataset, and anywhere else the catalogue row, after
// which the list gets the focus.
void TCad_Servicos::ActCancelarExecute()
{
    // The focus may stand in a grid's cell editor: the grid is the editor's ancestor.
    ui::DBGrid* grade = nullptr;
    // Climbs from the focused control towards the window and stops at the first grid met. With no
    // focus, or no grid on the way, `grade` stays null and the catalogue row is the one cancelled.
    for (QWidget* w = focusWidget(); w && w != this && !grade; w = w->parentWidget())
        grade = qobject_cast<ui::DBGrid*>(w);
    if (grade && grade != DBGrid1 && grade->dataSet()) {
        grade->dataSet()->cancel();
        return;
    }
    Servicos->cancel();
    DBGrid1->setFocus();
}

// Shows or hides parts by the company's type. Type "3" shows the Pactuação tab and both group
// boxes and hides the conversion controls and three detail tabs; type "0" shows the groups and
// those controls but not Pactuação; other types show neither tab nor groups. Each control is set
// both ways, so the result does not depend on an earlier call.
void TCad_Servicos::aplicaTipoEmpresa()
{
    // Without an open company dataset the type is empty, which counts as neither "0" nor "3".
    const QString tipo = Dados && Dados->Empresas && Dados->Empresas->active()
                             ? Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString()
                             : QString();
    const bool sus = tipo == QLatin1String("3");
    // Hiding a tab keeps its page and index, so the positions of the other pages do not shift.
    // indexOf finds the page by pointer, which frees this code from the order used in criaPaginas.
    PageControl1->setTabVisible(PageControl1->indexOf(TSPactuacao), sus);
    w_Grupo1->setVisible(tipo == QLatin1String("0") || sus);
    w_Grupo2->setVisible(tipo == QLatin1String("0") || sus);
    for (QWidget* w : std::initializer_list<QWidget*>{w_ConverteTabela, cbDHE, BitBtn5})
        w->setVisible(!sus);
    for (QWidget* p : {TabSheet8, TabSheet9, TabSheet10})
        PageControl4->setTabVisible(PageControl4->indexOf(p), !sus);
}

void TCad_Servicos::criaPaginas()
{
    // The maintenance and import pages need more height than the desk area of a 768-pixel
    // screen: the form's body scrolls inside the main window instead of growing past it.
    QWidget* corpo = ui::scrollBody(this);
    auto* raiz = new QVBoxLayout(corpo);
    PageControl1 = new QTabWidget(corpo);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    raiz->addWidget(PageControl1);

    // Added first, so it has index 0, the one the constructor selects.
    Tela5 = criaTela5();
    PageControl1->addTab(Tela5, QStringLiteral("Lista de Procedimentos"));
    TelaManutencao = pagina(PageControl1, QStringLiteral("Manutenção"), "TelaManutencao");
    TabSheet1 = pagina(PageControl1, QStringLiteral("Convênios que Usam a Tabela"), "TabSheet1");
    TabSheet4 = pagina(PageControl1, QStringLiteral("Pacientes"), "TabSheet4");
    TSPactuacao = pagina(PageControl1, QStringLiteral("Pactuação"), "TSPactuacao");
    tsImportExcel = pagina(PageControl1, QStringLiteral("Importar Excel"), "tsImportExcel");
    tbAtualizaSUS = pagina(PageControl1, QStringLiteral("Atualiza SUS"), "tbAtualizaSUS");

    criaManutencao();
    // The list's commands at its foot stay in sight: only the larger pages scroll.
    ui::sizeToCurrentPage(PageControl1);

    // Connected only after the pages were added: the first addTab already changes the current
    // index and would run PageControl1Change on a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this](int) { PageControl1Change(); }));
}

QWidget* TCad_Servicos::criaTela5()
{
    // Made without a parent; the tab widget takes it over when criaPaginas adds it.
    auto* tela = new QWidget;
    tela->setObjectName(QStringLiteral("Tela5"));
    auto* coluna = new QVBoxLayout(tela);

    auto* topo = new QHBoxLayout;
    // The captions are their boxes' buddies, so that each box is known by its caption.
    auto* legendaTabela = new QLabel(QStringLiteral("Tabela"), tela);
    topo->addWidget(legendaTabela);
    w_Tabela = new QComboBox(tela);
    legendaTabela->setBuddy(w_Tabela);
    w_Tabela->setObjectName(QStringLiteral("w_Tabela"));
    w_Tabela->setMaxVisibleItems(25);
    topo->addWidget(w_Tabela, 1);
    w_Moeda = new QLabel(tela);
    w_Moeda->setObjectName(QStringLiteral("w_Moeda"));
    topo->addWidget(w_Moeda);
    CheckBox8 = new QCheckBox(QStringLiteral("Só Tabelas Ativas"), tela);
    CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
    topo->addWidget(CheckBox8);
    xTextoSADT = new QLabel(QStringLiteral("Tipo X são impressos na Guia Tiss SATD, campo 54 como 98"), tela);
    xTextoSADT->setObjectName(QStringLiteral("xTextoSADT"));
    xTextoSADT->setVisible(false);
    topo->addWidget(xTextoSADT);
    BotaoAjuda = botao(QStringLiteral("Ajuda"), "BotaoAjuda", tela);
    topo->addWidget(BotaoAjuda);
    coluna->addLayout(topo);

    // The search and the record buttons wrap onto a second row rather than widen the
    // window past a small screen.
    auto* barraBusca = new QWidget(tela);
    barraBusca->setObjectName(QStringLiteral("Panel2"));
    auto* busca = new ui::FlowLayout(barraBusca);
    auto* legendaBusca = new QLabel(QStringLiteral("Buscar por Cod. AMB..."), barraBusca);
    busca->addWidget(legendaBusca);
    w_Busca1 = new QLineEdit(barraBusca);
    legendaBusca->setBuddy(w_Busca1);
    w_Busca1->setObjectName(QStringLiteral("w_Busca1"));
    // The mask takes ten digits. Its separators remain part of text(), so a box left blank reads
    // "...-" and not an empty text; code that tests for an empty search has to allow for that. The
    // second box has the same mask.
    w_Busca1->setInputMask(QStringLiteral("99.99.99.999-9"));
    busca->addWidget(w_Busca1);
    auto* legendaAte = new QLabel(QStringLiteral("até"), barraBusca);
    busca->addWidget(legendaAte);
    w_Busca2 = new QLineEdit(barraBusca);
    legendaAte->setBuddy(w_Busca2);
    w_Busca2->setObjectName(QStringLiteral("w_Busca2"));
    w_Busca2->setInputMask(QStringLiteral("99.99.99.999-9"));
    busca->addWidget(w_Busca2);
    SpeedButton1 = botao(QStringLiteral("Filtra Seleção"), "SpeedButton1", barraBusca);
    SpeedButton4 = botao(QStringLiteral("Limpar Filtro"), "SpeedButton4", barraBusca);
    BotaoAuditoria = botao(QStringLiteral("Auditória - F12"), "BotaoAuditoria", barraBusca);
    LabeledEdit1 = new QLineEdit(barraBusca);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    // The name search box with its caption beside it.
    auto* legendaNome = new QLabel(QStringLiteral("Busca"), barraBusca);
    legendaNome->setBuddy(LabeledEdit1);
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(SpeedButton4),
                       static_cast<QWidget*>(BotaoAuditoria), static_cast<QWidget*>(legendaNome),
                       static_cast<QWidget*>(LabeledEdit1)})
        busca->addWidget(w);
    // The window asks for one row of each bar; the bars take the rows they need at the
    // width they get.
    barraBusca->setMinimumHeight(busca->sizeHint().height());
    coluna->addWidget(barraBusca);

    // DataSource1 comes from criaDataSets, which therefore has to run before the pages are built.
    DBGrid1 = new GradeServicos(DataSource1, tela);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // A fee table holds tens of thousands of rows: the list reads them as it scrolls.
    DBGrid1->gridModel()->setFetchOnDemand(true);
    // The order of this array is the order of the columns on screen, and the names are the
    // dataset's field names.
    const char* colunas[] = {"GRUPOSUS", "A_CODAMB", "A_CODINSS", "A_NOME", "LAB", "ATIVO", "A_TIPO", "CH",
                             "CO", "CHB", "TOTAL", "GRAUPARTICIPACAO", "INCIDENCIA", "A_FILME", "TIPOFILME",
                             "A_AUXILIO", "A_PORTE", "SP", "SADT", "ESPECIALIDADE", "CARTAOSUS", "PERMANENCIA",
                             "ATOS", "ANEST", "GRUPO", "TEMPO", "CUSTOEMBALAGEM", "FATOR", "TIPOPROC",
                             "SOPARCEIRO", "CBO", "BPA", "SHIFT", "ORDEMSUS", "FAIXAETARIA"};
    // Each column titled by the caption its box has on the detail page.
    static const QHash<QString, QString> titulos{
        {QStringLiteral("GRUPOSUS"), QStringLiteral(" ")},
        {QStringLiteral("A_CODAMB"), QStringLiteral("Código")},
        {QStringLiteral("A_CODINSS"), QStringLiteral("Cod. SUS")},
        {QStringLiteral("A_NOME"), QStringLiteral("Descrição")},
        {QStringLiteral("LAB"), QStringLiteral("MnM")},
        {QStringLiteral("ATIVO"), QStringLiteral("Ativo")},
        {QStringLiteral("A_TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("CH"), QStringLiteral("Hon")},
        {QStringLiteral("CHB"), QStringLiteral("Porte CBHPM")},
        {QStringLiteral("TOTAL"), QStringLiteral("Total")},
        {QStringLiteral("GRAUPARTICIPACAO"), QStringLiteral("Grau Part.")},
        {QStringLiteral("INCIDENCIA"), QStringLiteral("Incidência")},
        {QStringLiteral("A_FILME"), QStringLiteral("Filme m2")},
        {QStringLiteral("TIPOFILME"), QStringLiteral("Tp de Filme")},
        {QStringLiteral("A_AUXILIO"), QStringLiteral("nº Aux.")},
        {QStringLiteral("A_PORTE"), QStringLiteral("Porte")},
        {QStringLiteral("SADT"), QStringLiteral("SP/SADT")},
        {QStringLiteral("ESPECIALIDADE"), QStringLiteral("Espec")},
        {QStringLiteral("CARTAOSUS"), QStringLiteral("Cartão SUS")},
        {QStringLiteral("PERMANENCIA"), QStringLiteral("Permanência")},
        {QStringLiteral("ATOS"), QStringLiteral("Atos")},
        {QStringLiteral("ANEST"), QStringLiteral("Anest.")},
        {QStringLiteral("GRUPO"), QStringLiteral("Grupo")},
        {QStringLiteral("TEMPO"), QStringLiteral("Interv. (Dias)")},
        {QStringLiteral("CUSTOEMBALAGEM"), QStringLiteral("Custo Embalagem")},
        {QStringLiteral("FATOR"), QStringLiteral("Fator")},
        {QStringLiteral("TIPOPROC"), QStringLiteral("Classe")},
        {QStringLiteral("SOPARCEIRO"), QStringLiteral("Exigir Parceiro")},
        {QStringLiteral("SHIFT"), QStringLiteral("De/Para")},
        {QStringLiteral("ORDEMSUS"), QStringLiteral("Ordem SUS")},
        {QStringLiteral("FAIXAETARIA"), QStringLiteral("Fx Etária BPA")},
    };
    // The reference to the new column is used only within its own pass, before the next one is
    // added.
    for (const char* c : colunas) {
        ui::GridColumn& col = DBGrid1->addColumn(QString::fromLatin1(c));
        const QString nome = col.fieldName;
        // A field missing from the hash, as CO, SP, CBO and BPA are, gets an empty title. GRUPOSUS
        // is listed with a single blank instead, which is not the same as having no title.
        col.title = titulos.value(nome);
        if (nome == QLatin1String("GRAUPARTICIPACAO"))
            col.ellipsis = true;
        else if (nome == QLatin1String("TIPOFILME"))
            col.pickList = {QStringLiteral("13x18"),  QStringLiteral("18x24"),   QStringLiteral("24x30"),
                            QStringLiteral("30x40"),  QStringLiteral("35x35"),   QStringLiteral("35x43"),
                            QStringLiteral("15x40"),  QStringLiteral("Drystar"), QStringLiteral("UltraSom")};
        else if (nome == QLatin1String("TIPOPROC"))
            col.pickList = {QStringLiteral("I-Interno"), QStringLiteral("E-Externo")};
        else if (nome == QLatin1String("SOPARCEIRO"))
            col.pickList = {QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("N")};
        else if (nome == QLatin1String("CBO"))
            col.pickList = {QStringLiteral("S"), QStringLiteral("N")};
        else if (nome == QLatin1String("BPA"))
            col.pickList = {QStringLiteral("A - AMBOS"), QStringLiteral("C - BPA CONSOLIDADDO"),
                            QStringLiteral("I - BPA INDIVIDUALIZADO"), QStringLiteral("P - APAC")};
    }
    // With factor 3 here and 2 for the detail pages, spare height is shared three to two between
    // the list and the pages.
    coluna->addWidget(DBGrid1, 3);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ui::guard([this](int secao) { DBGrid1TitleClick(secao); }));
    // Row 0 is record 1 and so light blue, row 1 is white. The odd branch sets the background
    // alone and keeps the text colour it was given.
    DBGrid1->setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        // Stripes by record number: even rows white, odd rows light blue.
        if ((linha + 1) % 2 == 0) {
            estilo.background = Qt::white;
            estilo.foreground = Qt::black;
        } else {
            estilo.background = QColor(230, 248, 255);
        }
    });

    // Creates PageControl2, so it has to come before the line that adds it to the layout.
    criaDetalhes();
    coluna->addWidget(PageControl2, 2);

    auto* barraBaixo = new QWidget(tela);
    barraBaixo->setObjectName(QStringLiteral("PanelBottom"));
    auto* baixo = new ui::FlowLayout(barraBaixo);
    Button1 = botao(QStringLiteral("Primeiro Registro"), "Button1", barraBaixo);
    Button2 = botao(QStringLiteral("Registro Anterior"), "Button2", barraBaixo);
    Button3 = botao(QStringLiteral("Proximo Registro"), "Button3", barraBaixo);
    Button4 = botao(QStringLiteral("Ultimo Registro"), "Button4", barraBaixo);
    Incluir = botao(QStringLiteral("Incluir"), "Incluir", barraBaixo);
    Alterar = botao(QStringLiteral("Alterar"), "Alterar", barraBaixo);
    Excluir = botao(QStringLiteral("Excluir"), "Excluir", barraBaixo);
    Confirmar = botao(QStringLiteral("Confirmar"), "Confirmar", barraBaixo);
    NaoConfirmar = botao(QStringLiteral("Cancelar"), "NaoConfirmar", barraBaixo);
    Imprimir = botao(QStringLiteral("Imprimir"), "Imprimir", barraBaixo);
    BitBtn6 = botao(QStringLiteral("Lista Cod. Barra"), "BitBtn6", barraBaixo);
    Estado = new QLabel(QStringLiteral("Navegando..."), barraBaixo);
    Estado->setObjectName(QStringLiteral("Estado"));
    for (QWidget* w : {Button1, Button2, Button3, Button4, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar,
                       Imprimir, BitBtn6})
        baixo->addWidget(w);
    baixo->addWidget(Estado);
    barraBaixo->setMinimumHeight(baixo->sizeHint().height());
    coluna->addWidget(barraBaixo);
    return tela;
}

void TCad_Servicos::criaAcoes()
{
    // Makes one action per command, stores it in the member passed by reference and lets the
    // button trigger it, so that key and click run the same code. The caption is copied from the
    // button now and does not follow later changes.
    auto acao = [this](QAction*& a, const char* nome, const QKeySequence& tecla, QPushButton* b,
                       std::function<void()> faz) {
        a = new QAction(b->text(), this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tecla);
        // The key works only while the focus is in this window or its children, so the same
        // shortcut can serve other windows of the program. For this the action also has to be
        // added to the window, as done below.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        // The guard wraps the handler, so an exception raised in a dataset call does not escape
        // into Qt's signal delivery.
        connect(a, &QAction::triggered, this, ui::guard(std::move(faz)));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
    };
    acao(ActIncluir, "ActIncluir", QKeySequence(QStringLiteral("Ctrl+N")), Incluir, [this] {
        // Disabling the button does not disable the action, so Ctrl+N would still get here. This
        // test makes the key obey the same state and rights as the button; ActEditar does the
        // same.
        if (Incluir->isEnabled()) {
            Servicos->append();
            DBGrid1->setFocus();
        }
    });
    acao(ActEditar, "ActEditar", QKeySequence(QStringLiteral("Ctrl+E")), Alterar, [this] {
        if (Alterar->isEnabled()) {
            Servicos->edit();
            DBGrid1->setFocus();
        }
    });
    acao(ActGravar, "ActGravar", QKeySequence(QStringLiteral("Ctrl+G")), Confirmar, [this] {
        // A value still being typed in a cell editor is not in the dataset yet. Handing it over
        // first makes the post save what the user sees.
        ui::DBGrid::commitPendingEdits(*Servicos);
        Servicos->post();
        DBGrid1->setFocus();
    });
    acao(ActCancelar, "ActCancelar", QKeySequence(Qt::Key_Escape), NaoConfirmar, [this] { ActCancelarExecute(); });
    acao(ActImprimir, "ActImprimir", QKeySequence(QStringLiteral("Ctrl+I")), Imprimir,
         [this] { ActImprimirExecute(); });

    connect(Button1, &QPushButton::clicked, this, ui::guard([this] { Servicos->first(); }));
    connect(Button2, &QPushButton::clicked, this, ui::guard([this] { Servicos->prior(); }));
    connect(Button3, &QPushButton::clicked, this, ui::guard([this] { Servicos->next(); }));
    connect(Button4, &QPushButton::clicked, this, ui::guard([this] { Servicos->last(); }));
    connect(Excluir, &QPushButton::clicked, this, ui::guard([this] { ExcluirClick(); }));
    connect(BitBtn6, &QPushButton::clicked, this, ui::guard([this] { BitBtn6Click(); }));
    PopupMenuATipo = new QMenu(this);
    PopupMenuATipo->setObjectName(QStringLiteral("PopupMenuATipo"));
    // The handler captures the caption by value, because the loop variable is gone by the time the
    // menu is used. ListaCodigoBarra gets the whole caption, letter and text.
    for (const QString& legenda : {QStringLiteral("E-Exame Laboratório"), QStringLiteral("R-Raio-X")})
        connect(PopupMenuATipo->addAction(legenda), &QAction::triggered, this,
                ui::guard([this, legenda] { ListaCodigoBarra(legenda); }));
    connect(BotaoAuditoria, &QPushButton::clicked, this, ui::guard([this] { BotaoAuditoriaClick(); }));
    connect(BotaoAjuda, &QPushButton::clicked, this, ui::guard([] { AbreAjudaOnline(12); }));
    // Like a tool button it takes no focus: a double click on it cancels the list or the
    // detail grid that had the focus.
    BotaoAjuda->setFocusPolicy(Qt::NoFocus);
    auto* auditoria = new QAction(this);
    auditoria->setShortcut(QKeySequence(Qt::Key_F12));
    auditoria->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(auditoria);
    // The key is tied to the browse state as well as to the button, so F12 does nothing while a
    // row is being edited. Going through click() keeps one path for key and mouse.
    connect(auditoria, &QAction::triggered, this, ui::guard([this] {
                if (Servicos->state() == db::State::Browse && BotaoAuditoria->isEnabled())
                    BotaoAuditoria->click();
            }));
    connect(SpeedButton1, &QPushButton::clicked, this, ui::guard([this] { SpeedButton1Click(); }));
    connect(SpeedButton4, &QPushButton::clicked, this, ui::guard([this] { SpeedButton4Click(); }));
    // `clicked` comes from the user only; code that sets the box does not start CheckBox8Click.
    connect(CheckBox8, &QCheckBox::clicked, this, ui::guard([this] { CheckBox8Click(); }));
    // `activated` is sent when the user picks an entry, even the current one again, and not when
    // code fills the list or moves its index. The click handler runs before the exit handler; if
    // it throws, the guard ends the sequence and the second is skipped.
    connect(w_Tabela, &QComboBox::activated, this, ui::guard([this](int) {
                w_TabelaClick();
                w_TabelaExit();
            }));
}
