/*
 * Builds the account controls inside pages the attendance record already owns, then wires them to
 * the handlers of TCad_CPSConta. CriaPaginasConta is the entry: it makes one object per record,
 * and the constructor first creates grids, buttons and menu entries, then connects them. Data
 * reaches the grids through the record's data sources, while keys, clicks and state changes come
 * back through callbacks to the handlers. Column positions are shared state between the column
 * lists here, the enums colproc and colmat, and two literal indexes in ligaEventos, so a column
 * moved in one place must be moved in the others.
 */
#include "billing/conta/xCadCPSConta.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "billing/conta/xControlesConta.h"
#include "billing/conta/xGradeConta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"
#include "reception/record/xRegistroAtendimento.h"

// The single set of hooks, constructed at the first call and shared by the installers that assign
// members and the records that read them. It is returned by reference, so an assignment changes
// what later readers see.
GanchosConta& Ganchos_Conta()
{
    static GanchosConta ganchos;
    return ganchos;
}

namespace {

// Minimum row count given in ligaEventos to the four item grids; the period grid DBGridInter2 is
// not among them.
constexpr int kLinhasDeItensAVista = 6;

namespace WS_UNIDADE {

// Hands back the pointer it was given, with its own type, so a control can be created, named and
// stored in one expression.
template <class W>
W* nomeado(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

using controlesconta::botao;
using controlesconta::entrada;

// One grid column as a literal. Only the field name is required and the rest follow by position:
// {"CODIGOAMB", "Codigo", true, false, true} is visible, editable and has an edit button, while
// {"QUANTIDADE"} is a visible, editable column without one.
struct Coluna {
    const char* campo;
    const char* titulo = "";
    bool visivel = true;
    bool soLeitura = false;
    bool botao = false;
    QStringList lista = {};
};

// Appends the columns in list order, so an entry's place in the list becomes its index in the
// grid. Hidden columns are added too: they hold their place, and a menu can show them later
// without shifting the others.
void colunas(TGradeConta& grade, std::initializer_list<Coluna> lista)
{
    for (const Coluna& c : lista) {
        // Titles are read as UTF-8 because some carry accents, such as "Cód. Simpro(Padrão)"; the
        // field names are plain ASCII.
        ui::GridColumn& g = grade.addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        g.visible = c.visivel;
        g.readOnly = c.soLeitura;
        g.ellipsis = c.botao;
        g.pickList = c.lista;
    }
}

// The panel belongs to its parent but is in no layout yet; the caller must insert it where the row
// of commands should appear.
QWidget* painel(QWidget* pai, const char* nome)
{
    // A row of commands that wraps within the record's width.
    auto* p = nomeado(new QWidget(pai), nome);
    p->setLayout(new ui::FlowLayout);
    p->layout()->setContentsMargins(0, 0, 0, 0);
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

// The record becomes the QObject parent, so this object is destroyed with it, and the reference
// Cad stays valid through the object's working life.
TCad_CPSConta::TCad_CPSConta(RegistroAtendimento& cadastro) : QObject(&cadastro), Cad(cadastro)
{
    // De searches by this exact name. If the two strings differed, De would return null and
    // CriaPaginasConta would build a second set of controls into the same record.
    setObjectName(QStringLiteral("Cad_CPSConta"));
    // The order matters because the control pointers filled here have no initial value in the
    // class. criaConta and criaInternacao make the four item grids, criaMenus sets their context
    // menu policy and makes the actions, and ligaEventos dereferences the results of the three.
    criaConta();
    criaInternacao();
    criaMenus();
    criaHistorico();
    ligaEventos();
    criaInternacaoEventos();
    criaAuditoriaECobranca();
    criaLista();
    criaRecalculo();
    criaLancadores();
}

// Nothing is deleted by hand: the controls were given parents among the record's widgets, and Qt
// destroys them along with those.
TCad_CPSConta::~TCad_CPSConta() = default;

// Searches direct children only, which is enough because the constructor parents the object to the
// record itself, and it keeps a deeper object of the same name from being returned.
TCad_CPSConta* TCad_CPSConta::De(const RegistroAtendimento& cadastro)
{
    return cadastro.findChild<TCad_CPSConta*>(QStringLiteral("Cad_CPSConta"), Qt::FindDirectChildrenOnly);
}

// Calling it again for the same record does nothing, since De then finds the first object. The new
// object needs no variable: the record owns it from construction.
void CriaPaginasConta(RegistroAtendimento& cadastro)
{
    if (!TCad_CPSConta::De(cadastro))
        new TCad_CPSConta(cadastro);
}

// Copies the record's page pointers first, because the grid builders called below use TabSheet1
// and TabSheet2 as parents. These are aliases of widgets the record keeps, not new ones.
void TCad_CPSConta::criaConta()
{
    namespace u = WS_UNIDADE;
    PageControl2 = Cad.PageControl2;
    TabSheet1 = Cad.TabSheet1;
    TabSheet2 = Cad.TabSheet2;
    tsAIH = Cad.tsAIH;
    PanelAtalhos = Cad.PanelAtalhos;
    criaGridProcedimento();
    criaGridMatMed();

    // The SUS presentation filter of the procedure items.
    QWidget* filtro = Cad.PanelFILTROAIH;
    // A widget accepts one layout, and Qt refuses a second, so one the record has already set is
    // kept and the filter controls are appended to it.
    if (!filtro->layout())
        filtro->setLayout(new QHBoxLayout);
    filtro->layout()->addWidget(u::nomeado(new QLabel(QStringLiteral("Mudar"), filtro), "Label_w_Apresentacao"));
    w_Apresentacao = u::nomeado(new QLineEdit(filtro), "w_Apresentacao");
    // Takes two digits, a slash and four digits, with "_" shown for each position not yet typed.
    // The slash belongs to the mask, so text() still holds "/" when nothing has been entered.
    w_Apresentacao->setInputMask(QStringLiteral("99/9999;_"));
    filtro->layout()->addWidget(w_Apresentacao);
    w_TipoFiltro = u::nomeado(new QCheckBox(QStringLiteral("Apresentação"), filtro), "w_TipoFiltro");
    w_TipoFiltro->setChecked(true);
    filtro->layout()->addWidget(w_TipoFiltro);

    // Added after criaGridProcedimento has run, so it follows the grid in the page's layout. While
    // hidden it takes no room there.
    RadioGroup1 = u::nomeado(new QGroupBox(QStringLiteral(" Parte do Corpo que o Exame será Realizado "), TabSheet1),
                             "RadioGroup1");
    RadioGroup1->setLayout(new QHBoxLayout);
    RadioGroup1->hide();
    TabSheet1->layout()->addWidget(RadioGroup1);

    criaAIH();

    criaAtalhos();
}

// Creates the outpatient procedure grid over xCPS2. The list must keep the order of colproc: the
// bold titles below and the column switches of Menu1 address columns by those positions, for
// example VIA at 5 and VALOR at 12.
void TCad_CPSConta::criaGridProcedimento()
{
    GridProcedimento = WS_UNIDADE::nomeado(new TGradeConta(Cad.xCPS2, TabSheet1), "GridProcedimento");
    GridProcedimento->deleteQuestion = QStringLiteral("Excluir Procedimento?");
    WS_UNIDADE::colunas(*GridProcedimento, {
        {"DATA", "", false},
        {"HORA", "", false},
        {"DATASAIDA", "", false},
        {"HORASAIDA", "", false},
        {"SENHA", "", false},
        {"VIA", "", false, false, false, {"0-Unica(100%)", "1-Via diferente (70%)", "2-Mesma via (50%)"}},
        {"GRUPOSUS", "   ", false, false, true},
        {"CODIGOAMB", "Codigo", true, false, true},
        {"NOMEPROCEDIMENTO", "", true, true},
        {"A_MEDICOS", "", true, false, true},
        {"A_NOME", "", true, true},
        {"QUANTIDADE"},
        {"VALOR"},
        {"COBRAR", "", true, false, false, {"Sim", "Não"}},
        {"ESPECIALIDADE", "", true, false, true},
        {"PRESENHA", "", false},
        {"TERMINAL", "", false},
        {"UNIDADENEGOCIO", "", false, false, true},
        {"GLOSA", "Glosa/Desconto", false, true},
        {"A_FILME", "", false, true},
        {"SUSTIPOATO", "Tipo Atend", false, false, false,
         {"02 - PRIMEIRA CONSULTA", "03 - CONSULTA SUBSEQUENTE", "04 - URGENCIA REF. OUTRO UNIDADE",
          "09 - PRI CONSULTA ANUAL REF. OUTRA", "10 - ORTODONTIA - TRATAMENTO PROTET"}},
        {"GRAUPARTICIPACAO", "", true, false, true},
        {"TECNICA", "", true, false, false, {"C - Convencional", "V - Videolaparoscopica", "R - Robótica"}},
        {"Autorizacao", "", false},
        {"A_SITUACAO", "", false, false, false, {"P - Pago no ato"}},
        {"CREMEBSOL", "Parceiro", false, false, true},
        {"MNM"},
        {"MATERIAL", "", false},
        {"GLOSATIPO", "Glosa Interna", false, false, true},
        {"GLOSATIPO2", "Glosa Externa", false, false, true},
        {"CODIGOAMB1", "Cod. AMB Conta", false},
        {"CID", "", true, false, true},
        {"AIH_APRES"},
        {"SERVICO", "", true, false, true},
        {"CLASSIFICACAO", "", true, false, true},
        {"SUSCNPJ", "Fornecedor", false, false, true},
        {"SUSNOTA", "Nota fiscal", false, false, true},
        {"ORDEM", "Ordem"},
        {"SOLICITANTE"},
        {"DATAENTREGA"},
        {"CO"},
        {"INCIDENCIA", "", false, true},
        {"APRESENTACAO"},
        {"TRATAMENTO", "", true, false, true},
    });
    // Goes through the enum rather than the field names, so these three titles turn bold only
    // while the list above and colproc agree.
    for (int c : {colproc::NOMEPROCEDIMENTO, colproc::A_NOME, colproc::VALOR})
        GridProcedimento->coluna(c).titleBold = true;
    TabSheet1->layout()->addWidget(GridProcedimento);
}

// Same scheme as the procedure grid, over xCPS3 and with the positions of colmat, where A_NOME is
// 1 and PACOTE is 18.
void TCad_CPSConta::criaGridMatMed()
{
    GridMatMed = WS_UNIDADE::nomeado(new TGradeConta(Cad.xCPS3, TabSheet2), "GridMatMed");
    GridMatMed->deleteQuestion = QStringLiteral("Excluir Mat/Med?");
    // Lets the user mark several rows with Ctrl or Shift; the inpatient mat/med grid is set the
    // same way.
    GridMatMed->setSelectionMode(QAbstractItemView::ExtendedSelection);
    WS_UNIDADE::colunas(*GridMatMed, {
        {"CODIGOMM", "", true, false, true},
        {"A_NOME", "", true, true},
        {"DATA"},
        {"HORA"},
        {"QUANTIDADE"},
        {"UNITARIO", "", true, true},
        {"TOTAL"},
        {"A_MEDICOS", "", true, false, true},
        {"NOMEMEDICO", "", true, true},
        {"COBRAR", "", true, false, false, {"Sim", "Não"}},
        {"UNIDADENEGOCIO", "", false, false, true},
        {"TISSBRAS", "", false},
        {"SIMPRO", "Cód. Simpro(Padrão)", true, true},
        {"TUSS", "Cod. Cobrança", true, true},
        {"CUSTO", "Custo", false},
        {"GLOSATIPO", "Glosa Interna", false, false, true},
        {"GLOSATIPO2", "Glosa Externa", false, false, true},
        {"A_CODAMB"},
        {"PACOTE", "Pacote", true, true},
    });
    GridMatMed->coluna(colmat::A_NOME).titleBold = true;
    TabSheet2->layout()->addWidget(GridMatMed);
}

void TCad_CPSConta::criaAtalhos()
{
    namespace u = WS_UNIDADE;
    if (!PanelAtalhos->layout())
        PanelAtalhos->setLayout(new QHBoxLayout);
    // A plain QWidget has no double-click signal, so the panel's events are routed to eventFilter
    // of this object, which picks that one out.
    PanelAtalhos->installEventFilter(this);
    SpeedButton29 = u::botao(PanelAtalhos, "SpeedButton29", QStringLiteral("Incluir Item (INS)"));
    SpeedButton28 = u::botao(PanelAtalhos, "SpeedButton28", QStringLiteral("Kit de Procedimento (Ctrl + Ins)"));
    SpeedButton27 = u::botao(PanelAtalhos, "SpeedButton27", QStringLiteral("Excluir Item"));
    SpeedButton21 = u::botao(PanelAtalhos, "SpeedButton21", QStringLiteral("Orientação do Procedimento"));
    sp_TransferProcedimento = u::botao(PanelAtalhos, "sp_TransferProcedimento", QStringLiteral("Transferir Procedimento"));
    SpeedButton47 = u::botao(PanelAtalhos, "SpeedButton47",
                             QStringLiteral("Retirar os procedimentos fora do pacote de cobrança"));
    SpeedButton57 = u::botao(PanelAtalhos, "SpeedButton57", QStringLiteral("Drena Exames"));
    SpeedButton23 = u::botao(PanelAtalhos, "SpeedButton23", QStringLiteral("Lista de Genericos"));
    SpeedButton23->hide();
    sbCodTiss = u::botao(PanelAtalhos, "sbCodTiss", QStringLiteral("Exibir Código TISS"));
    sbCodTiss->hide();
    // A command of another account screen, without an owner yet ("Drena Exames" is the
    // record's own).
    sp_TransferProcedimento->setProperty("semDono", true);
}

// Builds the "Conta-F10" side in three parts: the period grid in Tela3, the fees grid in TabSheet4
// and the mat/med grid in TabSheet5. The two tab sheets must already have a layout, and in each
// the row of buttons goes in before its grid.
void TCad_CPSConta::criaInternacao()
{
    namespace u = WS_UNIDADE;
    PageControl4 = Cad.PageControl4;
    // Tela3 must already have a box layout: insertWidget belongs to QBoxLayout, and it is what
    // puts the button row at 0 and the grid at 1, ahead of anything the record placed there.
    auto* tela3 = qobject_cast<QBoxLayout*>(Cad.Tela3->layout());
    // Not "Panel18": that name is the attendance list's procedure-import panel, which the
    // record's filter finds by it.
    QWidget* topo = u::painel(Cad.Tela3, "PanelTopoInter");
    LDiasInt = u::nomeado(new QLabel(topo), "LDiasInt");
    topo->layout()->addWidget(LDiasInt);
    SpeedButton8 = u::botao(topo, "SpeedButton8", QStringLiteral("Filtrar Lançamentos"));
    w_RetiraDataEnvio = u::botao(topo, "w_RetiraDataEnvio", QStringLiteral("Limpa Data de Envio"));
    tela3->insertWidget(0, topo);
    DBGridInter2 = u::nomeado(new TGradeConta(Cad.xInter2, Cad.Tela3), "DBGridInter2");
    // These columns take only a field name, with no title given. TRATAMENTO and NOME have to stay
    // first, because their button and read-only flag are set below by positions 0 and 1.
    for (const char* c : {"TRATAMENTO", "NOME", "A_VIA", "A_DATA", "A_HORA", "A_DATAFIM", "A_HORAFIM", "A_ENVIO",
                          "A_DATADIA", "A_VALOR", "A_VALOR1", "TOTAL", "PARCELA"})
        DBGridInter2->addColumn(QString::fromLatin1(c));
    DBGridInter2->addColumn(QStringLiteral("FATURANO"), QStringLiteral("Fatura"));
    DBGridInter2->columns().at(0)->ellipsis = true;
    DBGridInter2->columns().at(1)->readOnly = true;
    tela3->insertWidget(1, DBGridInter2);

    DBGridInter3 = u::nomeado(new TGradeConta(Cad.xInter31, Cad.TabSheet4), "DBGridInter3");
    // The pick lists here are not those of the outpatient grid. In VIA a leading 1 means 100% here
    // but 70% there, and COBRAR offers single letters instead of "Sim" and "Não", so code shared
    // by both grids cannot treat the values alike. CODIGOAMB1 must stay at index 16, which
    // ligaEventos uses.
    u::colunas(*DBGridInter3, {
        {"A_DATA"},
        {"A_HORA"},
        {"HORAFINAL"},
        {"CODIGOAMB", "Codigo", true, false, true},
        {"A_NOME", "", true, true},
        {"A_MEDICOS", "", true, false, true},
        {"A_NOME1", "", true, true},
        {"QUANTIDADE"},
        {"VALOR"},
        {"CODESP"},
        {"PORTE", "", true, false, false, {"70%", "50%", "30%", "15%", "Apto", "+50%", "75%", "80%"}},
        {"SENHA"},
        {"COBRAR", "", true, false, false, {"S", "N", "B", "H"}},
        {"UNIDADENEGOCIO", "", false, false, true},
        {"TECNICA", "", true, false, false, {"C - Convencional", "V - Videolaparoscopica"}},
        {"GRAUPARTICIPACAO", "", true, false, true},
        {"CODIGOAMB1", "Codigo Disco", false},
        {"A_SITUACAO", "", true, false, false, {"P - Pago no ato"}},
        {"GLOSATIPO", "Glosa Interna", false},
        {"GLOSATIPO2", "Glosa Externa", false},
        {"VIA", "Via", true, false, false, {"1-Única (100%)", "2-Mesma via (50%)", "3-Diferentes vias (70%)"}},
        {"TISS", "", false},
    });
    QWidget* botoes3 = u::painel(Cad.TabSheet4, "PanelHonTaxas");
    SpeedButton39 = u::botao(botoes3, "SpeedButton39", QStringLiteral("Incluir Item (INS)"));
    SpeedButton37 = u::botao(botoes3, "SpeedButton37", QStringLiteral("Excluir Item"));
    SpeedButton36 = u::botao(botoes3, "SpeedButton36", QStringLiteral("Orientação do Procedimento"));
    SpeedButton33 = u::botao(botoes3, "SpeedButton33", QStringLiteral("Inserir Procedimento por Horário"));
    SpeedButton34 = u::botao(botoes3, "SpeedButton34", QStringLiteral("Alterar Procedimento por Horário"));
    Cad.TabSheet4->layout()->addWidget(botoes3);
    Cad.TabSheet4->layout()->addWidget(DBGridInter3);

    DBGrid32 = u::nomeado(new TGradeConta(Cad.xInter32, Cad.TabSheet5), "DBGrid32");
    DBGrid32->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // TISSBRAS has to remain the fourteenth entry, index 13, since the menu entry
    // ExibirCdigoTissInt shows and hides it by that number.
    u::colunas(*DBGrid32, {
        {"A_DATA"},
        {"A_HORA"},
        {"CODIGOMM", "", true, false, true},
        {"A_CODAMB", "", true, true},
        {"A_NOME", "", true, true},
        {"DESC_MEDIDA", "", true, true},
        {"QUANTIDADE"},
        {"VALOR"},
        {"TOTAL"},
        {"A_MEDICOS", "", true, false, true},
        {"NOMEMEDICO", "", true, true},
        {"UNIDADENEGOCIO", "", false, false, true},
        {"COBRAR", "", true, false, false, {"Sim", "Não"}},
        {"TISSBRAS", "", false, true},
        {"CUSTO", "", false},
        {"FORNECEDOR", "", true, false, true},
        {"NF"},
        {"GLOSATIPO", "Glosa Interna", false, false, true},
        {"GLOSATIPO2", "Glosa Externa", false, false, true},
        {"numerosaida", "Saída Estoq."},
        {"TISS"},
        {"ANVISA"},
        {"TUSS", "TUSS (Padrão)", true, true},
        {"SIMPRO", "SIMPRO (Padrao)", true, true},
    });
    QWidget* botoes32 = u::painel(Cad.TabSheet5, "PanelMatMedInt");
    SpeedButton43 = u::botao(botoes32, "SpeedButton43", QStringLiteral("Incluir Item (INS)"));
    SpeedButton41 = u::botao(botoes32, "SpeedButton41", QStringLiteral("Excluir Item ( CTRL + DEL)"));
    SpeedButton40 = u::botao(botoes32, "SpeedButton40", QStringLiteral("Lista de Genericos"));
    Cad.TabSheet5->layout()->addWidget(botoes32);
    Cad.TabSheet5->layout()->addWidget(DBGrid32);
}

// Adds the account entries to popup menus the record created, and must run after both grid
// builders because it ends by changing the four item grids.
void TCad_CPSConta::criaMenus()
{
    namespace u = WS_UNIDADE;
    Menu1 = Cad.Menu1;
    PopMatMedAmb = Cad.PopMatMedAmb;
    Menu3 = Cad.Menu3;
    Menu4 = Cad.Menu4;
    MenuMatMedInt = Cad.MenuMatMedInt;
    N20Doppler1 = u::entrada(Menu1, "N20Doppler1", QStringLiteral("Calcular os 20% Doppler"));
    ExibirAutorizao1 = u::entrada(Menu1, "ExibirAutorizao1", QStringLiteral("Exibir Autorização"));
    MudarCompetncia1 = u::entrada(Menu1, "MudarCompetncia1", QStringLiteral("Mudar Competência"));
    FornecedorNotaFiscal1 = u::entrada(Menu1, "FornecedorNotaFiscal1", QStringLiteral("Fornecedor/Nota Fiscal"), true);
    DatadoInicio1 = u::entrada(Menu1, "DatadoInicio1", QStringLiteral("&Data do Inicio"), true);
    HoradoInicio1 = u::entrada(Menu1, "HoradoInicio1", QStringLiteral("&Hora do Inicio"), true);
    ermino1 = u::entrada(Menu1, "ermino1", QStringLiteral("D&ata do Termino"), true);
    HoradoTermino1 = u::entrada(Menu1, "HoradoTermino1", QStringLiteral("Hora do Te&rmino"), true);
    Senha1 = u::entrada(Menu1, "Senha1", QStringLiteral("&Senha"), true);
    Via1 = u::entrada(Menu1, "Via1", QStringLiteral("&Via"), true);
    CodigoImpressoemConta1 = u::entrada(Menu1, "CodigoImpressoemConta1", QStringLiteral("Codigo Impresso em Conta"));
    ExibirCO1 = u::entrada(Menu1, "ExibirCO1", QStringLiteral("Exibir Custo Operacional"));
    MostarColunadoCodAMBdoMeioMagnetico1 = u::entrada(Menu3, "MostarColunadoCodAMBdoMeioMagnetico1",
                                                      QStringLiteral("Mostar Coluna do Cod. AMB do Meio-Magnetico"), true);
    ExibirCdigoTissInt = u::entrada(MenuMatMedInt, "ExibirCdigoTissInt", QStringLiteral("Exibir Código Tiss"), true);

    ActInsProcedimentoSUS = u::nomeado(new QAction(QStringLiteral("Inclusão de Procedimento SUS"), &Cad),
                                       "ActInsProcedimentoSUS");
    ActInsProcedimentoSUS->setShortcut(QKeySequence(Qt::Key_F4));
    // Limits F4 to moments when the focus is in the record or one of its children, so other
    // widgets of the same window do not trigger it. Qt needs the action added to the record for
    // this context to work.
    ActInsProcedimentoSUS->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Cad.addAction(ActInsProcedimentoSUS);

    // With this policy Qt opens no menu itself and emits customContextMenuRequested instead;
    // ligaEventos answers that signal with the menu of each grid.
    GridProcedimento->setContextMenuPolicy(Qt::CustomContextMenu);
    GridMatMed->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGridInter3->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid32->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Connects what the earlier steps created. Grid and data source events are single callback
// members, so a later assignment to the same member replaces the one made here, whereas Qt signal
// connections add up.
void TCad_CPSConta::ligaEventos()
{
    using db::DataSet;
    GridProcedimento->onKeyDown = [this](QKeyEvent& t) { return GridProcedimentoKeyDown(t); };
    GridProcedimento->onKeyUp = [this](QKeyEvent& t) { GridProcedimentoKeyUp(t); };
    // The field name is put in upper case before the handler sees it, so the handler can compare
    // against one spelling although the column lists mix cases, as in "Autorizacao".
    GridProcedimento->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        GridProcedimentoEditButtonClick(campo.toUpper());
    };
    GridProcedimento->onColEnter = [this] { GridProcedimentoColEnter(); };
    GridProcedimento->onColExit = [this] { GridProcedimentoColExit(); };
    GridProcedimento->onMouseMove = [this](QMouseEvent&) { GridProcedimentoMouseMove(); };
    GridProcedimento->onDblClick = [this](ui::DBGrid&) { GridProcedimentoDblClick(); };
    // Items are entered under a saved header.
    GridProcedimento->onEnter = [this] { Cad.ActGravar->trigger(); };
    GridMatMed->onKeyDown = [this](QKeyEvent& t) { return GridMatMedKeyDown(t); };
    GridMatMed->onKeyUp = [this](QKeyEvent& t) { GridMatMedKeyUp(t); };
    GridMatMed->onEllipsis = [this](ui::DBGrid&, const QString& campo) { GridMatMedEditButtonClick(campo.toUpper()); };
    // Entering the mat/med grid confirms the header only when CPS1 has an edit or insert open. In
    // any other state, such as Browse, there is nothing pending and the button is left alone.
    const auto confirmaCabecalho = [this] {
        const db::State s = Dados->CPS1->state();
        if (s == db::State::Edit || s == db::State::Insert)
            Cad.Confirmar->click();
    };
    GridMatMed->onEnter = confirmaCabecalho;
    // On a small screen the record's body scrolls rather than squeeze an account's items
    // to a row or two, where the row just posted hides the one being typed.
    for (TGradeConta* g : {GridProcedimento, GridMatMed, DBGridInter3, DBGrid32})
        g->setMinimumRows(kLinhasDeItensAVista);
    // Both inpatient grids get the same Enter behaviour, on the main and the numeric keypad: the
    // key goes to AndaComEnter and true reports it as handled, while other keys return false. The
    // dataset is taken once, here, so the callback keeps using the one the grid had at this
    // moment.
    for (TGradeConta* g : {DBGridInter3, DBGrid32}) {
        DataSet* itens = g->dataSet();
        g->onKeyDown = [g, itens](QKeyEvent& t) {
            if (t.key() != Qt::Key_Return && t.key() != Qt::Key_Enter)
                return false;
            AndaComEnter(*g, *itens);
            return true;
        };
    }
    // The two outpatient sources share one state handler, so it runs for procedures and for
    // mat/med alike and is not told which of them changed. Only the procedure source has a data
    // change handler here.
    Cad.xCPS2->onStateChange = [this](db::DataSource&) { xCPS2StateChange(); };
    Cad.xCPS3->onStateChange = [this](db::DataSource&) { xCPS2StateChange(); };
    Cad.xCPS2->onDataChange = [this](db::DataSource&, db::Field*) { xCPS2DataChange(); };

    // The general page handler runs first, then the step of the page now in front. TabSheet2 has
    // no step of its own. The signal comes only when the page changes, so the page already open at
    // construction does not pass through here.
    ui::connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) {
        PageControl2Change();
        if (PageControl2->currentWidget() == TabSheet1)
            TabSheet1Show();
        else if (PageControl2->currentWidget() == tsAIH)
            tsAIHShow();
    });
    // Pairs each button with the member function its click calls. The Cad buttons belong to the
    // record and must exist before the account side is built.
    const std::pair<QPushButton*, void (TCad_CPSConta::*)()> botoes[] = {
        {SpeedButton29, &TCad_CPSConta::SpeedButton29Click},
        {SpeedButton27, &TCad_CPSConta::SpeedButton27Click},
        {SpeedButton21, &TCad_CPSConta::SpeedButton21Click},
        {SpeedButton23, &TCad_CPSConta::SpeedButton23Click},
        {sbCodTiss, &TCad_CPSConta::sbCodTissClick},
        {SpeedButton39, &TCad_CPSConta::SpeedButton39Click},
        {SpeedButton37, &TCad_CPSConta::SpeedButton37Click},
        {SpeedButton36, &TCad_CPSConta::SpeedButton36Click},
        {SpeedButton43, &TCad_CPSConta::SpeedButton43Click},
        {SpeedButton41, &TCad_CPSConta::SpeedButton41Click},
        {SpeedButton40, &TCad_CPSConta::SpeedButton40Click},
        {SpeedButton33, &TCad_CPSConta::SpeedButton33Click},
        {SpeedButton34, &TCad_CPSConta::SpeedButton34Click},
        {SpeedButton8, &TCad_CPSConta::SpeedButton8Click},
        {w_RetiraDataEnvio, &TCad_CPSConta::w_RetiraDataEnvioClick},
        {Cad.SpeedButtonCodigoCompativel, &TCad_CPSConta::SpeedButtonCodigoCompativelClick},
        {Cad.SpeedButton7, &TCad_CPSConta::SpeedButton7Click},
        {Cad.SpeedButton5, &TCad_CPSConta::SpeedButton5Click},
        {Cad.BotaoAuditoria, &TCad_CPSConta::BotaoAuditoriaClick},
    };
    for (const auto& [botao, metodo] : botoes) {
        // A structured binding cannot be captured by a lambda before C++20, so the method pointer
        // is copied into a plain variable; the capture by value also outlives the local table. The
        // loops over columns and menus below do the same.
        auto m = metodo;
        ui::connect(botao, &QPushButton::clicked, this, [this, m] { (this->*m)(); });
    }
    sp_TransferProcedimento->setEnabled(false);

    // The hooks are tested once, while the record is being built: an empty std::function converts
    // to false and disables its button. An installer therefore has to assign its hook before the
    // record is created, as a later assignment does not reach these four buttons.
    const GanchosConta& g = Ganchos_Conta();
    SpeedButton33->setEnabled(bool(g.AbreLancamentoPorHorario));
    SpeedButton34->setEnabled(bool(g.AbreLancamentoPorHorario));
    SpeedButton8->setEnabled(bool(g.AbreFiltroLancamentos));
    Cad.BotaoAuditoria->setEnabled(bool(g.AbreAuditoria));

    // The six columns that start hidden at positions 0 to 5 of the procedure grid, each with the
    // menu entry that shows it.
    const std::pair<QAction*, int> switches[] = {
        {DatadoInicio1, colproc::DATA}, {HoradoInicio1, colproc::HORA}, {ermino1, colproc::DATASAIDA},
        {HoradoTermino1, colproc::HORASAIDA}, {Senha1, colproc::SENHA}, {Via1, colproc::VIA}};
    for (const auto& [acao, coluna] : switches) {
        QAction* a = acao;
        const int c = coluna;
        ui::connect(a, &QAction::triggered, this, [this, a, c] { alternaColuna(a, c); });
    }
    // 16 is CODIGOAMB1 in the column list of DBGridInter3. Neither inpatient grid has a position
    // enum, so the number has to be changed by hand if a column is inserted before it.
    ui::connect(MostarColunadoCodAMBdoMeioMagnetico1, &QAction::triggered, this,
                [this] { DBGridInter3->mostraColuna(16, MostarColunadoCodAMBdoMeioMagnetico1->isChecked()); });
    // 13 is TISSBRAS in the list of DBGrid32, counted from zero.
    ui::connect(ExibirCdigoTissInt, &QAction::triggered, this,
                [this] { DBGrid32->mostraColuna(13, ExibirCdigoTissInt->isChecked()); });
    ui::connect(CodigoImpressoemConta1, &QAction::triggered, this, [this] { CodigoImpressoemConta1Click(); });
    ui::connect(ExibirCO1, &QAction::triggered, this, [this] { ExibirCO1Click(); });
    ui::connect(MudarCompetncia1, &QAction::triggered, this, [this] { MudarCompetncia1Click(); });
    ui::connect(Cad.GrupoSUS1, &QAction::triggered, this, [this] { GrupoSUS1Click(); });
    // Runs the same handler as GrupoSUS1. The handler receives no argument, so a change made to it
    // for one entry affects the other.
    ui::connect(FornecedorNotaFiscal1, &QAction::triggered, this, [this] { GrupoSUS1Click(); });
    ui::connect(Menu1, &QMenu::aboutToShow, this, [this] { Menu1Popup(); });
    // F4 does something only while the header is in Browse; during an edit or insert the key is
    // ignored, so the SUS insertion cannot start over an unsaved header.
    ui::connect(ActInsProcedimentoSUS, &QAction::triggered, this, [this] {
        if (Dados->CPS1->state() == db::State::Browse)
            SpeedButton7Click();
    });
    ui::connect(Cad.PageControl7, &QTabWidget::currentChanged, this, [this](int) { PageControl7Change(); });
    // On Return, Qt emits this signal only when the text satisfies the input mask, so a half-typed
    // value does not run the filter.
    ui::connect(w_Apresentacao, &QLineEdit::editingFinished, this, [this] { w_ApresentacaoExit(); });
    const std::pair<TGradeConta*, QMenu*> popups[] = {
        {GridProcedimento, Menu1}, {GridMatMed, PopMatMedAmb}, {DBGridInter3, Menu3}, {DBGrid32, MenuMatMedInt}};
    for (const auto& [grade, menu] : popups) {
        QMenu* m = menu;
        TGradeConta* gr = grade;
        // A scroll area reports this point in viewport coordinates, so it is the viewport that
        // maps it to the screen; using the grid itself would shift the menu by the headers. popup
        // returns at once and leaves the menu open.
        connect(gr, &QWidget::customContextMenuRequested, this,
                [m, gr](const QPoint& p) { m->popup(gr->viewport()->mapToGlobal(p)); });
    }
}

// Handles just the double click on the shortcut panel and returns true, which ends the event
// there. Anything else goes to the base class and on to its target.
bool TCad_CPSConta::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == PanelAtalhos && evento->type() == QEvent::MouseButtonDblClick) {
        // Exceptions must not pass through Qt's event delivery, and this call comes straight from
        // it rather than through ui::connect, so the handler is wrapped here.
        ui::guarded([this] { PanelAtalhosDblClick(); });
        return true;
    }
    return QObject::eventFilter(alvo, evento);
}

// The position comes from colproc: with Via1 ticked, column 5 is shown, and clearing the tick
// hides it again. Only the procedure grid is served; the two inpatient switches call mostraColuna
// on their own grids.
void TCad_CPSConta::alternaColuna(QAction* entrada, int coluna)
{
    // The entry turns its tick over (the menu did it) and the column follows the tick.
    GridProcedimento->mostraColuna(coluna, entrada->isChecked());
}
