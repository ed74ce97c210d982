/*
 * Shows the panel that follows authorization requests: a filtered, partly editable list of request
 * items, with tabs for images, reports and external exams. One panel is kept and reused by Abre,
 * which refreshes it through FormActivate. The constructor builds the list, the widgets and the
 * menus before FormCreate applies the installation's settings and the first filter. From then on
 * the filter widgets lead to FiltroClick, while Solicitacao's current row decides which commands
 * are enabled and what the tabs and dialogs work on.
 */
#include "billing/autorizacao/xControleAutoriza.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/autorizacao/xFiltroAtendimento.h"
#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/autorizacao/xGradeStatusAutorizacao.h"
#include "billing/autorizacao/xGrupoOpcoes.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "billing/autorizacao/xTelaAutorizacao.h"
#include "core/xAjudaOnline.h"
#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAcessos.h"
#include "data/xBancoImagensQuadro.h"
#include "inpatient/surgery/xRelatorioOPME.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/FlowBar.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollBody.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"
#include "platform/ui/Modal.h"
#include "printing/xParametrosLidos.h"

namespace {
namespace WS_UNIDADE {

using telaautorizacao::botao;

}  // namespace WS_UNIDADE
}  // namespace

// The direction lives in a function static, so it outlasts the panel: one closed and opened again
// finds the last direction used. Callers change it through the returned reference.
QString& TControleAutoriza::Ordem()
{
    static QString ordem = QStringLiteral("ASC");
    return ordem;
}

// Opens the panel or brings back the kept one. The factory runs only when there is none, and the
// window's name and title are set just that once.
TControleAutoriza& TControleAutoriza::Abre(TDados& dados, QMdiArea& area)
{
    auto& mantido = ui::KeptSubWindow<TControleAutoriza>::of();
    if (mantido.ensure(area, [&dados] { return new TControleAutoriza(dados); })) {
        mantido.window->setObjectName(QStringLiteral("ControleAutoriza"));
        mantido.window->setWindowTitle(mantido.form->windowTitle());
    }
    mantido.showMaximized();
    area.setActiveSubWindow(mantido.window);
    // Called by hand at each opening, so a kept panel requeries its list and applies the current
    // user's rights instead of showing what it had when last left.
    mantido.form->FormActivate();
    return *mantido.form;
}

// The order matters: montaLista precedes montaTela, which binds the grid and the OPME editor to
// DataSource1, and FormCreate comes last because it adjusts finished widgets and runs the filter.
TControleAutoriza::TControleAutoriza(TDados& dados, QWidget* parent) : QWidget(parent), d(dados)
{
    setObjectName(QStringLiteral("ControleAutoriza"));
    setWindowTitle(QStringLiteral("Controle de Autorizações/Solicitações Médicas"));
    montaLista();
    montaTela();
    montaMenu();
    montaMarcacao();
    montaExames();
    montaDocumentos();
    montaLaudos();
    FormCreate();
}

TControleAutoriza::~TControleAutoriza()
{
    delete RelatorioOPME;
    // Drops the kept pointer, so the next Abre builds a new panel rather than touching this
    // destroyed one.
    ui::KeptSubWindow<TControleAutoriza>::of().forget(this);
}

void TControleAutoriza::montaTela()
{
    using namespace WS_UNIDADE;
    // The panel's filters and buttons need more width than the desk area of a 1366-pixel
    // screen: its body scrolls inside the main window instead of growing past it.
    auto* raiz = new QVBoxLayout(ui::scrollBody(this));
    PageControl1 = new QTabWidget;
    PageControl1->setTabPosition(QTabWidget::South);
    raiz->addWidget(PageControl1);
    Tela1 = new QWidget;
    Tela2 = new QWidget;
    tsLaudo = new QWidget;
    TabSheet1 = new QWidget;
    PageControl1->addTab(Tela1, QStringLiteral("Solicitações"));
    PageControl1->addTab(Tela2, QStringLiteral("Imagens"));
    PageControl1->addTab(tsLaudo, QStringLiteral("Laudos"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Exames Externos"));

    auto* pagina = new QVBoxLayout(Tela1);
    montaFiltros(*pagina);
    montaGrade(*pagina);
    montaBarra(*pagina);

    // The image frame is created empty here; MostraImagens fills it when its tab is selected.
    auto* imagens = new QVBoxLayout(Tela2);
    BancoImagens1 = BancoImagensQuadro::Cria(Tela2);
    imagens->addWidget(BancoImagens1);

    // Connections come after all the widgets they name have been created; a widget added to
    // ligaTela has to be built above this call.
    ligaTela();
}

// The filters over the list: the status, the kind, the dates, the plan, the searches and
// the counts.
void TControleAutoriza::montaFiltros(QVBoxLayout& pagina)
{
    using namespace WS_UNIDADE;
    auto* filtros = new QHBoxLayout;
    Filtro = new GrupoOpcoes(QStringLiteral(" Filtro "),
                             {QStringLiteral("Todos"), QStringLiteral("Solicitados"), QStringLiteral("Env. Email"),
                              QStringLiteral("Negado"), QStringLiteral("Autorizado"), QStringLiteral("Marcado"),
                              QStringLiteral("Faturado")},
                             0);
    RadioGroup1 = new GrupoOpcoes(QStringLiteral(" Tipo "),
                                  {QStringLiteral("Data"), QStringLiteral("Marcação"), QStringLiteral("Envio de email"),
                                   QStringLiteral("Autorização"), QStringLiteral("Validade")},
                                  4);
    cbTipo = new QComboBox;
    cbTipo->addItems({QStringLiteral("Todos"), QStringLiteral("Internação"), QStringLiteral("Prorrogação"),
                      QStringLiteral("Ex. Especializado"), QStringLiteral("Terapias"),
                      QStringLiteral("Con. c/ Especialista")});
    cbOposto = new QCheckBox(QStringLiteral("Oposto"));
    cbNotAutorizado = new QCheckBox(QStringLiteral("Não Autorizado"));
    // Ticked before FormCreate runs the first filter, so the opening list already takes it into
    // account.
    cbNotAutorizado->setChecked(true);
    cbConvenio = new QCheckBox(QStringLiteral("Convênio"));
    Edit1 = new QLineEdit;
    Edit1->setEnabled(false);
    // The panel watches this field for F1 and for the loss of focus, both handled in eventFilter.
    Edit1->installEventFilter(this);
    w_Convenio1 = new ui::DBLookupComboBox;
    w_Convenio1->setList(d.xConvenio, QStringLiteral("CONVENIO"), QStringLiteral("A_NOME"));
    w_Convenio1->setEnabled(false);
    data1 = new QDateEdit;
    data2 = new QDateEdit;
    for (QDateEdit* e : {data1, data2}) {
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
    }
    w_Intervalo = new QComboBox;
    w_Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                           QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    // No preset is selected at first: the dates open on a range of their own, from today to 15
    // days ahead, which none of the presets describes.
    w_Intervalo->setCurrentIndex(-1);
    // The filter's lists and the plan's code show no caption of their own: each is named
    // for a screen reader (the plan's by the check box that opens them).
    cbTipo->setAccessibleName(QStringLiteral("Tipo de Solicitação"));
    w_Intervalo->setAccessibleName(QString::fromUtf8("Período"));
    Edit1->setAccessibleName(QString::fromUtf8("Código do Convênio"));
    w_Convenio1->setAccessibleName(QString::fromUtf8("Convênio"));
    auto* datas = new QVBoxLayout;
    datas->addWidget(new QLabel(QStringLiteral("Início")));
    datas->addWidget(data1);
    datas->addWidget(new QLabel(QStringLiteral("Final")));
    datas->addWidget(data2);
    datas->addWidget(w_Intervalo);
    auto* outros = new QVBoxLayout;
    outros->addWidget(cbTipo);
    outros->addWidget(cbOposto);
    outros->addWidget(cbNotAutorizado);
    auto* plano = new QHBoxLayout;
    plano->addWidget(cbConvenio);
    plano->addWidget(Edit1);
    plano->addWidget(w_Convenio1, 1);
    outros->addLayout(plano);
    SBLPaciente = botao(QStringLiteral("F3"), QStringLiteral("F3-Localizar Paciente"));
    SBLCodigoPac = botao(QStringLiteral("F6"), QStringLiteral("F6-Localizar Pelo Código do Paciente"));
    SBLCodigo = botao(QStringLiteral("F7"), QStringLiteral("F7-Localizar Solitação pelo Código da Solicitação"));
    SB6 = botao(QStringLiteral("F5"), QStringLiteral("Informações Básicas do Paciente - F5"));
    BotaoAuditoria = botao(QStringLiteral("F12"), QStringLiteral("Auditória - F12"));
    // A second button for the same audit: this one goes to the command bar, the other beside the
    // searches, and both call BotaoAuditoriaClick.
    SpeedButton1 = botao(QStringLiteral("F12"), QStringLiteral("Auditória - F12"));
    SB_Percentual = botao(QStringLiteral("Aproveitamento"));
    SB_ContarRegistro = botao(QStringLiteral("Contar Registro"));
    SB_ContarRegistro->hide();
    auto* buscas = new QHBoxLayout;
    for (QPushButton* b : {SBLPaciente, SBLCodigoPac, SBLCodigo, SB6, BotaoAuditoria, SB_Percentual, SB_ContarRegistro})
        buscas->addWidget(b);
    outros->addLayout(buscas);
    w_totalRegistro = new QLabel(QStringLiteral("Total de Reg:"));
    LabelAproveitamento = new QLabel(QStringLiteral("Aproveitamento"));
    Label7 = new QLabel;
    // A QLabel normally lets its parent's background through; with autofill, a background colour
    // set in its palette is painted.
    Label7->setAutoFillBackground(true);
    LabelAproveitamento->hide();
    Label7->hide();
    auto* contagem = new QHBoxLayout;
    contagem->addWidget(w_totalRegistro);
    contagem->addWidget(LabelAproveitamento);
    contagem->addWidget(Label7);
    outros->addLayout(contagem);
    filtros->addWidget(Filtro);
    filtros->addWidget(RadioGroup1);
    filtros->addLayout(datas);
    filtros->addLayout(outros, 1);
    pagina.addLayout(filtros);
}

// The list of the requests' items: which columns are typed here, and the row colours.
void TControleAutoriza::montaGrade(QVBoxLayout& pagina)
{
    using namespace WS_UNIDADE;
    DBGrid1 = new TGradeStatusAutorizacao(DataSource1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Moving past the last row must not start a new record: requests are added through Incluir,
    // which opens the request form.
    DBGrid1->allowAppend = false;
    // With this policy the grid shows no menu of its own and emits a signal with the position
    // instead, which is where the panel's menu can hook in.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->installEventFilter(this);
    // Positions in this table are used as numbers elsewhere, counted from 0: 6 is AVISOU, which
    // receives the S/N choices below, and 18 is AUTORIZADOR, which FormCreate may hide. Insert a
    // column before either of them and both indexes must be corrected.
    const struct {
        const char* campo;
        const char* titulo;
    } colunas[] = {
        {"Ordem", "Iten(s)"},         {"NUMERO", "Núm."},
        {"STATUS", "Status"},         {"OPME2", "OPME"},
        {"A_DATA", "Data"},           {"CODIGOPAC", "Codigo Pac."},
        {"AVISOU", "Pac. Avisado?"},  {"A_NOME", "Nome do Paciente"},
        {"CODIGOAMB", "Codigo AMB"},  {"NOMEPROCEDIMENTO", "Procedimento"},
        {"QUANTIDADE", "Quant."},     {"CONVENIO", "Conv."},
        {"NOMECONVENIO", "Nome Convênio"}, {"A_CID", "Cid"},
        {"DATA", "Autorizado em"},    {"VALIDADE", "Validade"},
        {"SENHA", "Senha"},           {"PRESENHA", "Pré-senha"},
        {"AUTORIZADOR", "Autorizador"}, {"DIARIAS", "Diarias"},
        {"NOMEMEDICO", "Profissional"}, {"MOTIVO", "Motivo"},
        {"DATAENVIO", "Envio p/ Convênio"}, {"MARCACAOREAL", "Marcado em"},
    };
    for (const auto& c : colunas) {
        // A column can be typed in only when OrigemDaColuna places it in "SolicitaGuia2." and it
        // is not DATAENVIO. The dot in "SolicitaGuia." matters: without it the test would also
        // match the SolicitaGuia2 columns and lock the whole list.
        ui::GridColumn& col = DBGrid1->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        // Only the item's follow-up is typed here; the header and the names are read.
        col.readOnly = OrigemDaColuna(col.fieldName).startsWith(QLatin1String("SolicitaGuia.")) ||
                       OrigemDaColuna(col.fieldName).isEmpty() || col.fieldName == QLatin1String("DATAENVIO") ||
                       !OrigemDaColuna(col.fieldName).startsWith(QLatin1String("SolicitaGuia2."));
    }
    DBGrid1->columns().at(6)->pickList = {QStringLiteral("S"), QStringLiteral("N")};
    // Odd rows in the installation's grid colour, the others as the grid draws them.
    DBGrid1->setCellStyle([this](int linha, int, ui::CellStyle& estilo) {
        // Rows arrive counted from 0, so row 0 gives 1 % 2 == 1 and is coloured, while row 1 is
        // not. The text is forced to black along with the background, so the two always change
        // together; an invalid colour leaves the grid's own style.
        if ((linha + 1) % 2 == 1 && d.CorDBGrid.isValid()) {
            estilo.background = d.CorDBGrid;
            estilo.foreground = Qt::black;
        }
    });
    pagina.addWidget(DBGrid1, 1);
}

// The supplementary report of the request (OPME) and the commands under the list.
void TControleAutoriza::montaBarra(QVBoxLayout& pagina)
{
    using namespace WS_UNIDADE;
    Panel3 = new QWidget;
    auto* opme = new QVBoxLayout(Panel3);
    opme->addWidget(new QLabel(QStringLiteral("Relatório Médico Complementar (OPME)")));
    DBRichEdit1 = new ui::DBRichEdit;
    DBRichEdit1->setDataSource(DataSource1);
    DBRichEdit1->setDataField(QStringLiteral("OPME"));
    // The report is only read here; its text follows the list's current row through the shared
    // data source.
    DBRichEdit1->setEnabled(false);
    opme->addWidget(DBRichEdit1);
    // Stays hidden until SolicitacaoAfterScroll finds a row whose OPME text is not blank.
    Panel3->hide();
    pagina.addWidget(Panel3);

    Incluir = botao(QStringLiteral("Incluir Novo"));
    Alterar = botao(QStringLiteral("Editar Solicitação"));
    Excluir = botao(QStringLiteral("Excluir"));
    Button1 = botao(QStringLiteral("Solicitação de Autorização"));
    BitBtn2 = botao(QStringLiteral("Solicitação de Autorização Inter (TISS)"));
    BitBtn4 = botao(QStringLiteral("Solicitação de Autorização Eletivo (TISS)"));
    BitBtn3 = botao(QStringLiteral("Imprimir OPME"));
    BitBtn6 = botao(QStringLiteral("Solicitação de Autorização Externa (Planserv)"));
    BotaoFax = botao(QStringLiteral("email"));
    BitBtn1 = botao(QStringLiteral("Realizar Marcação"));
    FiltroImprimir = botao(QString(), QStringLiteral("Imprimir"));
    // A factory rather than one box: each of the three printing commands needs a separate tick.
    auto direto = [] { return new QCheckBox(QStringLiteral("Direto p/ Impressora")); };
    CheckBox2 = direto();
    CheckBox1 = direto();
    CheckBox4 = direto();
    // The documents, the e-mail and the booking come with their own work.
    auto* ajuda = botao(QStringLiteral("?"));
    connect(ajuda, &QPushButton::clicked, this, ui::guard([] { AbreAjudaOnline(54); }));
    // The commands wrap onto more rows where the page is narrower than they are: on one row
    // they made the panel wider than the screen.
    auto* painelBarra = new ui::FlowBar;
    // The order is the visual one, and it is what ties each tick to its command: CheckBox2 follows
    // Button1, CheckBox1 follows BitBtn2 and CheckBox4 follows BitBtn4.
    for (QWidget* w : std::initializer_list<QWidget*>{Incluir, Alterar, Excluir, Button1, CheckBox2, BitBtn2, CheckBox1,
                                                      BitBtn4, CheckBox4, BitBtn3, BitBtn6, BotaoFax, BitBtn1,
                                                      FiltroImprimir, SpeedButton1, ajuda})
        painelBarra->flow()->addWidget(w);
    pagina.addWidget(painelBarra);
}

// The commands, the filters' reactions and the tabs' work.
void TControleAutoriza::ligaTela()
{
    using namespace WS_UNIDADE;
    // Each command goes through ui::guard because Qt does not support exceptions leaving a slot.
    // With the panel as the context object, the connection also ends when the panel is destroyed.
    const auto liga = [this](QPushButton* b, void (TControleAutoriza::*acao)()) {
        connect(b, &QPushButton::clicked, this, ui::guard([this, acao] { (this->*acao)(); }));
    };
    liga(Incluir, &TControleAutoriza::IncluirClick);
    liga(Alterar, &TControleAutoriza::AlterarClick);
    liga(Excluir, &TControleAutoriza::ExcluirClick);
    liga(SBLPaciente, &TControleAutoriza::SBLPacienteClick);
    liga(SBLCodigoPac, &TControleAutoriza::SBLCodigoPacClick);
    liga(SBLCodigo, &TControleAutoriza::SBLCodigoClick);
    liga(SB6, &TControleAutoriza::SB6Click);
    liga(BotaoAuditoria, &TControleAutoriza::BotaoAuditoriaClick);
    liga(SpeedButton1, &TControleAutoriza::BotaoAuditoriaClick);
    liga(SB_Percentual, &TControleAutoriza::SB_PercentualClick);
    liga(SB_ContarRegistro, &TControleAutoriza::SB_ContarRegistroClick);
    liga(BitBtn1, &TControleAutoriza::BitBtn1Click);
    liga(FiltroImprimir, &TControleAutoriza::FiltroImprimirClick);
    Filtro->onClick = ui::guard([this] { FiltroClick(); });
    RadioGroup1->onClick = ui::guard([this] { FiltroClick(); });
    // The activated signal comes from the user's choice alone, so code may set the index without
    // rerunning the query.
    connect(cbTipo, &QComboBox::activated, this, ui::guard([this](int) { FiltroClick(); }));
    for (QCheckBox* c : {cbOposto, cbNotAutorizado})
        connect(c, &QCheckBox::clicked, this, ui::guard([this](bool) { FiltroClick(); }));
    connect(cbConvenio, &QCheckBox::clicked, this, ui::guard([this](bool) { cbConvenioClick(); }));
    // Reacts to typing only; text put in by code, as the plan list does below, does not emit
    // textEdited.
    connect(Edit1, &QLineEdit::textEdited, this, ui::guard([this](const QString&) { FiltroClick(); }));
    // Keeps three things on the same plan: the list's choice, the row of the shared Convenio
    // dataset when it is open, and the code in Edit1. Since setText does not emit textEdited, the
    // filter has to be called explicitly, after the code is in place.
    connect(w_Convenio1, &QComboBox::activated, this, ui::guard([this](int) {
        const QVariant chave = w_Convenio1->keyValue();
        if (d.Convenio && d.Convenio->active())
            d.Convenio->locate(QStringLiteral("CONVENIO"), chave);
        Edit1->setText(chave.toString());
        FiltroClick();
    }));
    for (QDateEdit* e : {data1, data2})
        connect(e, &QDateEdit::userDateChanged, this, ui::guard([this](const QDate&) { FiltroClick(); }));
    connect(w_Intervalo, &QComboBox::activated, this, ui::guard([this](int) { w_IntervaloChange(); }));
    // Images and reports are loaded on demand, when their tab comes up. Going to any tab but the
    // reports calls FechaLaudos, even when the reports were never opened: moving from the list to
    // the images loads the images and calls it as well. FechaLaudos therefore has to accept having
    // nothing to close.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this](int) {
        if (PageControl1->currentWidget() == Tela2)
            MostraImagens();
        if (PageControl1->currentWidget() == tsLaudo)
            AbreLaudos();
        else
            FechaLaudos();
    }));
    // The header sends the logical column index, which still counts hidden columns, so the numbers
    // match the column table even when AUTORIZADOR is not shown.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ui::guard([this](int coluna) { DBGrid1TitleClick(coluna); }));
}

// Applies what depends on the installation: colours, icons, parameters and hooks. It runs once per
// panel, so a parameter changed later affects these choices only when the panel is built again.
void TControleAutoriza::FormCreate()
{
    if (d.CorDBGridTit.isValid())
        DBGrid1->setTitleColor(d.CorDBGridTit);
    const QDir figuras(QCoreApplication::applicationDirPath() + QStringLiteral("/figuras"));
    // Icons are optional files beside the executable; when one is missing the button simply keeps
    // its text.
    const auto figura = [&figuras](QPushButton* b, const char* nome) {
        const QString f = figuras.filePath(QString::fromLatin1(nome));
        if (QFileInfo::exists(f))
            b->setIcon(QIcon(f));
    };
    figura(Incluir, "Incluir.bmp");
    figura(Alterar, "Alterar.bmp");
    figura(Excluir, "excluir.bmp");
    figura(FiltroImprimir, "print1.bmp");
    figura(BitBtn3, "print1.bmp");
    // The grid's status pictures are replaced only when the folder yields some, so an absent
    // folder does not empty the list.
    if (const QList<QPixmap> status = TGradeStatusAutorizacao::ImagensDaPasta(figuras); !status.isEmpty())
        DBGrid1->Imagens = status;
    PageControl1->setCurrentIndex(0);
    // The hook has to be installed before the panel is built, or the button stays disabled for
    // this panel's whole life.
    SB6->setEnabled(bool(GanchosControleAutoriza().PacDados));
    // This parameter takes away the first two guides with their direct-print ticks; BitBtn4 and
    // its CheckBox4 stay.
    if (ParametroAparado("SolicitaParaExecutante") == QLatin1String("S")) {
        for (QWidget* w : std::initializer_list<QWidget*>{Button1, BitBtn2, CheckBox2, CheckBox1})
            w->hide();
    }
    // The opening range looks forward: on the 1st of a month it runs to the 16th.
    data1->setDate(QDate::currentDate());
    data2->setDate(QDate::currentDate().addDays(15));
    // Fills the list for the first time, and so needs the dates and the default filters set above.
    FiltroClick();
    // Without daily rates the authorizer's column goes; the daily rates stay.
    if (ParametroAparado("CtrlAutorizacaoSemDiarias") == QLatin1String("S"))
        DBGrid1->columns().at(18)->visible = false;
}

void TControleAutoriza::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
}

// Brings a kept panel up to date. Abre calls it at every opening, so whatever may have changed
// since the last one (rows, rights, the column parameter) is read again here.
void TControleAutoriza::FormActivate()
{
    if (Solicitacao->active()) {
        // Closing and opening runs the same query again to show what others have saved; the counts
        // are redone afterwards because they describe the new rows. A list that is closed is left
        // closed.
        Solicitacao->close();
        Solicitacao->open();
        Conta();
    }
    // User 1 skips the rights altogether and the controls keep the state they have. For the
    // others, all four settings are assigned from the current access, which both grants and
    // withdraws.
    if (d.UsuarioLogado() != 1) {
        const DireitosPrograma direitos = DireitosDoAcessoAtual();
        Incluir->setEnabled(direitos.incluir);
        Alterar->setEnabled(direitos.alterar);
        Excluir->setEnabled(direitos.excluir);
        // Typing the plan's answers into the list is a change like "Editar Solicitação".
        DBGrid1->setEditingEnabled(direitos.alterar);
    }
    d.habilitaColunaAutoriz = ParametroAparado("habilitaColunaAutoriz");
}

// Adjusts the commands to the current row. The emptiness test comes first and short-circuits the
// rest, so no field is read from a closed or empty list; in that case the OPME panel is hidden and
// the commands set here are disabled.
void TControleAutoriza::SolicitacaoAfterScroll()
{
    const bool vazia = !Solicitacao->active() || Solicitacao->isEmpty();
    const bool comOpme =
        !vazia && !Solicitacao->field(QStringLiteral("OPME")).asString().trimmed().isEmpty();
    Panel3->setVisible(comOpme);
    BitBtn3->setVisible(comOpme);
    // A row without a patient's name counts as having no patient, and all the guides, the e-mail
    // and the booking are disabled for it.
    const bool comPaciente = !vazia && !Solicitacao->field(QStringLiteral("A_NOME")).asString().trimmed().isEmpty();
    const TGanchosControleAutoriza& g = GanchosControleAutoriza();
    // Booking can lead to a consultation or to a surgery, so both hooks must be installed, not
    // just one.
    BitBtn1->setEnabled(comPaciente && g.MarcaConsulta && g.MarcaCirurgia);
    Button1->setEnabled(comPaciente);
    BitBtn3->setEnabled(comPaciente);
    BitBtn6->setEnabled(comPaciente);
    BotaoFax->setEnabled(comPaciente);
    // The TISS guides are reached through hooks; a build of the program that has not installed one
    // shows its button disabled rather than calling an empty function.
    BitBtn2->setEnabled(comPaciente && bool(GanchosGuiasSolicitacao().TissSolInternacao));
    BitBtn4->setEnabled(comPaciente && bool(GanchosGuiasSolicitacao().Tiss2Sol));
}

void TControleAutoriza::MostraImagens()
{
    // With no row the index is 0: the frame is then asked for "sola0", while a request item of
    // index 57 asks for "sola57". The prefix keeps these keys apart from bare numbers.
    const QVariant indice = Solicitacao->active() && !Solicitacao->isEmpty()
                                ? Solicitacao->field(QStringLiteral("INDICE")).value()
                                : QVariant(0);
    BancoImagens1->AbreImagens(QStringLiteral("sola") + indice.toString());
    BancoImagens1->setFocus();
}

// Opens the request form on a number, 0 standing for a new request. The form is a reused instance,
// so Solicita must be set before FormActivate, or the form would start from the previous request's
// number.
void TControleAutoriza::AbreSolicitaInter(unsigned numero)
{
    TSolicitaInter& f = TSolicitaInter::Instancia(d);
    f.Solicita = numero;
    f.FormActivate();
    ui::Modal::exec(f);
    // The modal call returns only after the form closes; the list is then reopened on the same
    // row, whether or not anything was saved.
    if (Solicitacao->active())
        ReabreNoMesmo(*Solicitacao);
}

void TControleAutoriza::SB6Click()
{
    TGanchosControleAutoriza& g = GanchosControleAutoriza();
    if (!g.PacDados || !Solicitacao->active() || Solicitacao->isEmpty())
        return;
    // The left join keeps a patient whose plan is missing or unknown; only the plan's name comes
    // out blank.
    const QVariantMap p = agenda::Linha(
        d,
        QStringLiteral("SELECT P.A_NOME, P.SEGURADO, P.COMPLEMENTO, P.NUMERO, P.IDENTIDADE, P.MATRICULA, P.NASC, "
                       "P.ENDERECO, P.CODIGOPAC, P.BAIRRO, P.TELEFONE, P.CELULAR, P.CIDADE, P.UF, P.PLANO, "
                       "C.A_NOME AS NOMECONVENIO FROM PACIENTE P LEFT JOIN CONVENIO C ON C.CONVENIO = P.CONVENIO "
                       "WHERE P.CODIGOPAC = :C"),
        {{QStringLiteral("C"), Solicitacao->field(QStringLiteral("CODIGOPAC")).value()}});
    // A column absent from the result, as when the patient is not found, reads as empty text, so
    // the summary is filled without further checks.
    const auto t = [&p](const char* c) { return p.value(QString::fromLatin1(c)).toString().trimmed(); };
    ResumoPaciente r;
    r.w_CodigoPacVV = p.value(QStringLiteral("CODIGOPAC")).toInt();
    r.nome = t("A_NOME");
    r.Titular = t("SEGURADO");
    r.Matricula = t("MATRICULA");
    r.Nasc = p.value(QStringLiteral("NASC")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    r.Convenio = t("NOMECONVENIO");
    QStringList endereco;
    // Blank parts are skipped so no stray separators appear: "Rua A", "10" and no complement give
    // "Rua A, 10".
    for (const char* c : {"ENDERECO", "NUMERO", "COMPLEMENTO"})
        if (!t(c).isEmpty())
            endereco << t(c);
    r.Endereco = endereco.join(QStringLiteral(", "));
    // The district is joined by a comma without a space, giving "Rua A, 10,Centro".
    if (!t("BAIRRO").isEmpty())
        r.Endereco += QStringLiteral(",") + t("BAIRRO");
    // One of the two is enough for the line, and the slash stays either way: a state alone comes
    // out as "/BA".
    if (!t("CIDADE").isEmpty() || !t("UF").isEmpty())
        r.CidadeUF = t("CIDADE") + QStringLiteral("/") + t("UF");
    r.w_Plano = t("PLANO");
    g.PacDados(r);
}

void TControleAutoriza::FiltroImprimirClick()
{
    // The main window is prepared before the filter opens, because exec holds this method until
    // the filter is closed.
    JanelaPrincipal().MostraPainelPrincipal();
    JanelaPrincipal().PoeTituloTopo(QStringLiteral("Sistema de Faturamento ") +
                                    (d.Empresas && d.Empresas->active() && !d.Empresas->isEmpty()
                                         ? d.Empresas->field(QStringLiteral("APELIDO")).asString().trimmed()
                                         : QString()));
    // The filter form is a shared instance, so its title is set for this use each time, before it
    // is shown.
    TFiltroAtendimento& filtro = TFiltroAtendimento::Instancia(d);
    filtro.setWindowTitle(QStringLiteral("Controle de Autorizações"));
    filtro.FormActivate();
    ui::Modal::exec(filtro);
}

void TControleAutoriza::IncluirClick() { AbreSolicitaInter(0); }

void TControleAutoriza::AlterarClick()
{
    // Without a current row there is no number to read, and passing 0 on would open a new request
    // instead of an edit.
    if (!Solicitacao->active() || Solicitacao->isEmpty())
        return;
    AbreSolicitaInter(Solicitacao->field(QStringLiteral("NUMERO")).asInteger());
}

// Sees events of DBGrid1 and Edit1 before they do. Returning true consumes the event; whatever is
// not handled goes on to the base class, which lets it through.
bool TControleAutoriza::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (alvo == DBGrid1 && tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier))
            return true;   // no physical deletion here: Excluir deactivates
        if (alvo == Edit1 && tecla->key() == Qt::Key_F1) {
            ui::guard([this] { Edit1F1(); })();
            return true;
        }
        // The search keys work only while no row is being edited, since a search moves or replaces
        // the list under the pending change. A closed list also qualifies, so a search can be the
        // first thing done.
        const bool navegando = Solicitacao->state() == db::State::Browse || !Solicitacao->active();
        if (navegando && (tecla->key() == Qt::Key_F3 || tecla->key() == Qt::Key_F6 || tecla->key() == Qt::Key_F7)) {
            const int k = tecla->key();
            // The guard is needed here as well: an exception must not travel out through Qt's
            // event dispatch.
            ui::guard([this, k] {
                k == Qt::Key_F3 ? SBLPacienteClick() : k == Qt::Key_F6 ? SBLCodigoPacClick() : SBLCodigoClick();
            })();
            return true;
        }
    }
    // The event is not consumed: the field still needs its own focus-out handling, such as hiding
    // the cursor, after Edit1Exit has run.
    if (alvo == Edit1 && evento->type() == QEvent::FocusOut)
        ui::guard([this] { Edit1Exit(); })();
    return QWidget::eventFilter(alvo, evento);
}
