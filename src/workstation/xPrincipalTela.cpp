// The main window's components, built in code and named as the rest of the system
// reaches them.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/ExceptionGuard.h"
#include "workstation/xAbasPrincipal.h"
#include "workstation/xPrincipal.h"

namespace {

// Builds the main window in code: a top bar, a column of shortcuts, a stack holding the tabbed
// lists and the desk area, a status bar, then the menus and timers. criaTela drives it: each
// part-building method creates its widgets, stores them in members and returns its outermost
// widget, which criaTela puts into the central layout. The small helpers here give panels, labels
// and pages their object names. Ownership follows Qt parents, so nothing is deleted by hand, but a
// widget made without a parent must be given one before its method is done with it.
QFrame* painel(QWidget* parent, const char* nome)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(nome));
    return p;
}

QLabel* rotulo(const QString& texto, QWidget* parent, const char* nome)
{
    // The text may be empty, as with the patient and status labels, which are filled in later.
    auto* l = new QLabel(texto, parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A label whose text comes at run time (a patient's name, a notice, a long title in a
// larger font) takes its whole width when there is room, but never widens the window.
void cedeLargura(QLabel* l)
{
    // Qt reads a minimum width of 0 as "not set" and falls back to the label's size hint, which
    // grows with the text. Any positive value replaces the hint, so 1 lets the layout shrink the
    // label almost to nothing.
    l->setMinimumWidth(1);
}

QWidget* aba(const char* nome)
{
    // Made without a parent; criaPainelPrincipal hands each page to PageCtlPrincipal with addTab,
    // and from then on the tab control owns it.
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

}  // namespace

// The order matters. The widgets come first because the timer handlers read Label3,
// PageCtlPrincipal, TabEmergencia and lblStatusSaida, and criaListas and poeIcones run once every
// part built here exists.
void TPrincipal::criaTela()
{
    auto* central = new QWidget(this);
    auto* vertical = new QVBoxLayout(central);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);
    vertical->addWidget(criaBarraTopo());
    auto* meio = new QHBoxLayout;
    meio->setSpacing(0);
    meio->addWidget(criaPainelLateral());
    // The stretch of 1 gives the stack all the spare width, since the side column has a fixed one.
    // The row has no parent widget yet: its two widgets move from the window to the central widget
    // when addLayout places it below.
    meio->addWidget(criaPainelPrincipal(), 1);
    vertical->addLayout(meio, 1);
    vertical->addWidget(criaBarraStatus());
    setCentralWidget(central);
    criaMenu();
    criaTimers();
    criaListas();
    poeIcones();
}

// Lays out the picture, the title with its icons and the patient panel side by side. The height is
// fixed: 78 less the two margins of 2 leaves 74, enough for the picture's 70.
QWidget* TPrincipal::criaBarraTopo()
{
    PanelTopo = painel(this, "PanelTopo");
    PanelTopo->setFixedHeight(78);
    auto* layout = new QHBoxLayout(PanelTopo);
    layout->setContentsMargins(2, 2, 2, 2);

    ImageFoto = rotulo({}, PanelTopo, "ImageFoto");
    ImageFoto->setToolTip(QStringLiteral("Exibe informações sobre o Paciente"));
    ImageFoto->setFixedSize(60, 70);
    Imagem = rotulo({}, PanelTopo, "Imagem");
    Imagem->setFixedWidth(120);

    PanelAtalho = painel(PanelTopo, "PanelAtalho");
    auto* atalho = new QHBoxLayout(PanelAtalho);
    LabelTopo = rotulo(QStringLiteral("Assistência Profissional "), PanelAtalho, "LabelTopo");
    // The title is sized from the label's own font, so it follows the application's: a 9 point
    // font gives a 13 point title.
    QFont titulo = LabelTopo->font();
    titulo.setPointSize(titulo.pointSize() + 4);
    titulo.setBold(true);
    LabelTopo->setFont(titulo);
    PanelIcones = painel(PanelAtalho, "PanelIcones");
    auto* icones = new QHBoxLayout(PanelIcones);
    Ciclico = new QToolButton(PanelIcones);
    Ciclico->setObjectName("Ciclico");
    Ciclico->setToolTip(QStringLiteral("Retorna p/ Tela Anterior"));
    Ciclico->hide();
    BotaoMensagens = new QToolButton(PanelIcones);
    BotaoMensagens->setObjectName("BotaoMensagens");
    BotaoMensagens->setToolTip(QStringLiteral("Ler Minhas Mensagens"));
    // A picture only: the name is what a screen reader (and the keyboard user) hears.
    BotaoMensagens->setAccessibleName(BotaoMensagens->toolTip());
    Label3 = rotulo(QStringLiteral("Novo"), PanelIcones, "Label3");
    Label3->setStyleSheet(QStringLiteral("color: yellow"));
    // Being hidden also means "no unread message found yet": BuscaMensagem queries only while this
    // label is hidden, and shows it when it finds one. Started visible, it would stop the check
    // from ever querying.
    Label3->hide();
    icones->addWidget(Ciclico);
    icones->addWidget(BotaoMensagens);
    icones->addWidget(Label3);
    atalho->addWidget(LabelTopo, 1);
    atalho->addWidget(PanelIcones);

    PanelPaciente = painel(PanelTopo, "PanelPaciente");
    // Without this the panel would not paint the Window colour set below, and its parent's
    // background would show through.
    PanelPaciente->setAutoFillBackground(true);
    QPalette p = PanelPaciente->palette();
    p.setColor(QPalette::Window, QColor(0x15, 0x5A, 0x86));   // 8805141
    p.setColor(QPalette::WindowText, Qt::yellow);
    // Set on the panel, the palette passes down to the labels created inside it, so the name and
    // the vital signs are yellow without a style of their own.
    PanelPaciente->setPalette(p);
    auto* paciente = new QVBoxLayout(PanelPaciente);
    NomePaciente = rotulo({}, PanelPaciente, "NomePaciente");
    auto* sinais = new QHBoxLayout;
    w_Temperatura = rotulo({}, PanelPaciente, "w_Temperatura");
    w_FC = rotulo({}, PanelPaciente, "w_FC");
    w_FR = rotulo({}, PanelPaciente, "w_FR");
    w_pressao = rotulo({}, PanelPaciente, "w_pressao");
    for (QLabel* l : {w_Temperatura, w_FC, w_FR, w_pressao})
        sinais->addWidget(l);
    paciente->addWidget(NomePaciente);
    paciente->addLayout(sinais);

    for (QLabel* l : {LabelTopo, NomePaciente, w_Temperatura, w_FC, w_FR, w_pressao})
        cedeLargura(l);
    layout->addWidget(ImageFoto);
    layout->addWidget(Imagem);
    layout->addWidget(PanelAtalho, 1);
    layout->addWidget(PanelPaciente, 1);
    return PanelTopo;
}

// Makes one entry of the side column: a framed panel with a button and a caption. The panel has no
// parent yet; criaPainelLateral gives it one. The inner names derive from the panel's, so
// "PanelAlta" yields "PanelAltaBotao" and "PanelAltaLegenda". Pass rotuloSaida to receive the
// caption label, or null when it is not needed.
QFrame* TPrincipal::atalho(const QString& nome, const QString& legenda, QLabel** rotuloSaida)
{
    auto* p = painel(nullptr, nome.toLatin1().constData());
    p->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(p);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* botao = new QToolButton(p);
    botao->setObjectName(nome + "Botao");
    // The helper takes a plain C string, so the label starts with an empty name and gets its real
    // one, a QString, on the next line.
    auto* l = rotulo(legenda, p, "");
    l->setObjectName(nome + "Legenda");
    // The button carries the caption too, for whoever reaches it without the label beside it.
    botao->setAccessibleName(QString(legenda).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    layout->addWidget(botao);
    layout->addWidget(l, 1);
    if (rotuloSaida)
        *rotuloSaida = l;
    return p;
}

// This list sets the order of the entries on screen. It returns the members as they stand, so it
// is usable only after criaPainelLateral has created all of them. A new shortcut panel must be
// added here too, or it gets neither a parent nor a place in the column.
QList<QFrame*> TPrincipal::Atalhos() const
{
    return {Panel17,   PanelAdmissao, PanelPrescricao, PanelEvolucao, PanelExames,        PanelBoletim,  PanelAlta,
            PanelAPAC, PanelAIH,      PanelHemo,       PanelResultadoExame, PanelRegulacao, PanelEscolhePaciente};
}

QWidget* TPrincipal::criaPainelLateral()
{
    Panel1 = painel(this, "Panel1");
    Panel1->setFixedWidth(215);
    auto* layout = new QVBoxLayout(Panel1);
    layout->setContentsMargins(0, 0, 0, 0);
    SpeedButton7 = new QToolButton(Panel1);
    SpeedButton7->setObjectName("SpeedButton7");
    SpeedButton7->setText(QStringLiteral("<>"));
    ui::connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    layout->addWidget(SpeedButton7, 0, Qt::AlignRight);

    ScrollBox1 = new QScrollArea(Panel1);
    ScrollBox1->setObjectName("ScrollBox1");
    // Makes the inner widget follow the width of the scroll area, so the entries fill the column
    // and only the height needs scrolling.
    ScrollBox1->setWidgetResizable(true);
    auto* lista = new QWidget;
    auto* atalhos = new QVBoxLayout(lista);
    // The multi-word captions carry their line breaks from the start.
    Panel17 = atalho("Panel17", QStringLiteral("Eletivo\nEmergência"), &Label19);
    // Replaces the name "Panel17Legenda" given by atalho, so a search by object name must use
    // "Label19" for this one caption.
    Label19->setObjectName("Label19");
    PanelAdmissao = atalho("PanelAdmissao", QStringLiteral("Admissão"));
    PanelPrescricao = atalho("PanelPrescricao", QStringLiteral("Prescrição"));
    PanelEvolucao = atalho("PanelEvolucao", QStringLiteral("Evolução"));
    PanelExames = atalho("PanelExames", QStringLiteral("Exame de\nIntercorrência\nInterconsulta"));
    PanelBoletim = atalho("PanelBoletim", QStringLiteral("Boletim\nCirurgíco"));
    PanelAlta = atalho("PanelAlta", QStringLiteral("Relatório\nde Alta"));
    PanelAPAC = atalho("PanelAPAC", QStringLiteral("Autorização de\nProcedimento\nAlta Complexidade"));
    PanelAIH = atalho("PanelAIH", QStringLiteral("Autorização de\nInternação\nHospitalar"));
    PanelHemo = atalho("PanelHemo", QStringLiteral("Hemoderivados"));
    PanelResultadoExame = atalho("PanelResultadoExame", QStringLiteral("Resultado Exames"));
    PanelRegulacao = atalho("PanelRegulacao", QStringLiteral("Regulação"));
    PanelEscolhePaciente = atalho("PanelEscolhePaciente", QStringLiteral("Seleciona\nPaciente"));
    for (QFrame* p : Atalhos()) {
        p->setParent(lista);
        atalhos->addWidget(p);
    }
    // Takes the leftover height, keeping the entries together at the top instead of spread over a
    // tall window.
    atalhos->addStretch(1);
    // Done once the inner layout is filled; the scroll area takes ownership of the widget.
    ScrollBox1->setWidget(lista);
    layout->addWidget(ScrollBox1, 1);
    return Panel1;
}

// Builds the stack with its two faces: the search row over the tabs, and the area where desks
// open. The tab pages receive only the controls that later creation steps need.
QWidget* TPrincipal::criaPainelPrincipal()
{
    AreaCentral = new QStackedWidget(this);
    AreaCentral->setObjectName("AreaCentral");
    PanelPrincipal = painel(AreaCentral, "PanelPrincipal");
    auto* layout = new QVBoxLayout(PanelPrincipal);
    layout->setContentsMargins(0, 0, 0, 0);

    Panel4 = painel(PanelPrincipal, "Panel4");
    auto* busca = new QHBoxLayout(Panel4);
    busca->addWidget(rotulo(QStringLiteral("Buscar"), Panel4, "LabelBuscar"));
    w_Busca = new QLineEdit(Panel4);
    w_Busca->setObjectName("w_Busca");
    w_BuscaParcial = new QCheckBox(QStringLiteral("Busca Parcial"), Panel4);
    w_BuscaParcial->setObjectName("w_BuscaParcial");
    LimparConsultaNome = new QPushButton(QStringLiteral("Limpar"), Panel4);
    LimparConsultaNome->setObjectName("LimparConsultaNome");
    OpcaoTabx = new QPushButton(QStringLiteral("Consulta Tabelas"), Panel4);
    OpcaoTabx->setObjectName("OpcaoTabx");
    busca->addWidget(w_Busca, 1);
    busca->addWidget(w_BuscaParcial);
    busca->addWidget(LimparConsultaNome);
    busca->addWidget(OpcaoTabx);
    layout->addWidget(Panel4);

    // Kept in a local of its own type to reach abas(), the tab bar, which the two hooks below
    // need.
    auto* paginas = new TPaginasPrincipal(PanelPrincipal);
    PageCtlPrincipal = paginas;
    PageCtlPrincipal->setObjectName("PageCtlPrincipal");
    abas_ = paginas->abas();
    // The tab bar hands the painting of each tab back to the window, with the tab's index, its
    // rectangle and whether it is the active one.
    abas_->desenhaAba = [this](QPainter& painter, int indice, const QRect& area, bool ativa) {
        PageCtlPrincipalDrawTab(painter, indice, area, ativa);
    };
    // Sends the tab bar's events through the window's own eventFilter before the bar handles them.
    abas_->installEventFilter(this);

    TabListaInternados = aba("TabListaInternados");
    TabPorAla = aba("TabPorAla");
    TabEmergencia = aba("TabEmergencia");
    PaginaAmbulatorio = aba("PaginaAmbulatorio");
    TabSheetImag = aba("TabSheetImag");
    TabAntigos = aba("TabAntigos");
    Exames = aba("Exames");
    interconsultageral = aba("interconsultageral");
    TabAlerta = aba("TabAlerta");
    // The order of these calls fixes the tab indexes, starting at 0, so TabEmergencia is 2.
    // Timer2Timer compares the page pointer rather than the index, so moving a tab does not
    // disturb it.
    PageCtlPrincipal->addTab(TabListaInternados, QStringLiteral("Internados"));
    PageCtlPrincipal->addTab(TabPorAla, QStringLiteral("Busca por Ala"));
    PageCtlPrincipal->addTab(TabEmergencia, QStringLiteral("Emergência"));
    PageCtlPrincipal->addTab(PaginaAmbulatorio, QStringLiteral("Consultório"));
    PageCtlPrincipal->addTab(TabSheetImag, QStringLiteral("Imagens do Profissional"));
    PageCtlPrincipal->addTab(TabAntigos, QStringLiteral("Pacientes Antigos"));
    PageCtlPrincipal->addTab(Exames, QStringLiteral("Resultados de Exames"));
    PageCtlPrincipal->addTab(interconsultageral, QStringLiteral("Interconsulta (Geral)"));
    PageCtlPrincipal->addTab(TabAlerta, QStringLiteral("Alerta"));
    // Each page is known by its tab's caption to whoever reads the window without seeing it.
    for (int i = 0; i < PageCtlPrincipal->count(); ++i)
        PageCtlPrincipal->widget(i)->setAccessibleName(PageCtlPrincipal->tabText(i));
    layout->addWidget(PageCtlPrincipal, 1);

    // Controls of the lists that the creation steps prepare; the lists come with their tabs.
    auto* inter = new QHBoxLayout(interconsultageral);
    data1 = new QDateEdit(interconsultageral);
    data1->setObjectName("data1");
    data2 = new QDateEdit(interconsultageral);
    data2->setObjectName("data2");
    inter->addWidget(data1);
    inter->addWidget(data2);
    inter->addStretch(1);
    auto* ambulatorio = new QHBoxLayout(PaginaAmbulatorio);
    Atendimento1 = new QDateEdit(PaginaAmbulatorio);
    Atendimento1->setObjectName("Atendimento1");
    Atendimento2 = new QDateEdit(PaginaAmbulatorio);
    Atendimento2->setObjectName("Atendimento2");
    ambulatorio->addWidget(Atendimento1);
    ambulatorio->addWidget(Atendimento2);
    ambulatorio->addStretch(1);
    auto* alerta = new QHBoxLayout(TabAlerta);
    BitBtn8 = new QPushButton(QStringLiteral("Alterar"), TabAlerta);
    BitBtn8->setObjectName("BitBtn8");
    BotaoAlerta = new QPushButton(QStringLiteral("Gravar"), TabAlerta);
    BotaoAlerta->setObjectName("BotaoAlerta");
    BotaoAtertaCancela = new QPushButton(QStringLiteral("Cancelar"), TabAlerta);
    BotaoAtertaCancela->setObjectName("BotaoAtertaCancela");
    for (QPushButton* b : {BitBtn8, BotaoAlerta, BotaoAtertaCancela})
        alerta->addWidget(b);
    alerta->addStretch(1);

    // Panels that take the installation's colours; their contents come with the lists.
    Panel5 = painel(TabListaInternados, "Panel5");
    // These panels are children of their tabs but are added to no layout here, so nothing in this
    // method gives them a position or size.
    Panel13 = painel(TabEmergencia, "Panel13");
    Panel14 = painel(TabPorAla, "Panel14");
    Panel15 = painel(TabAntigos, "Panel15");
    Panel18 = painel(Exames, "Panel18");
    Panel133 = painel(TabSheetImag, "Panel133");

    AreaMDI = new QMdiArea(AreaCentral);
    AreaMDI->setObjectName("AreaMDI");
    // A desk larger than the area scrolls inside it: without scroll bars the area takes
    // the desks' minimum sizes as its own, and the window outgrows the screen.
    AreaMDI->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AreaMDI->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A maximised desk puts its window icon into the menu bar; the desks have none of
    // their own, so the toolkit's logo would stand there.
    ui::connect(AreaMDI, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* janela) {
        // The signal also arrives with null when no desk is active any more. The property marks a
        // desk already handled, so the icon is set on its first activation only and one given to
        // it later is kept.
        if (janela && janela->property("semIcone").isNull()) {
            QPixmap vazio(16, 16);
            // A new pixmap has undefined contents, so it must be filled before use.
            vazio.fill(Qt::transparent);
            janela->setWindowIcon(QIcon(vazio));
            janela->setProperty("semIcone", true);
        }
    });
    // The first widget added becomes the current one, so the window opens on the tabs (index 0)
    // and not on the desk area (index 1).
    AreaCentral->addWidget(PanelPrincipal);
    AreaCentral->addWidget(AreaMDI);
    return AreaCentral;
}

QWidget* TPrincipal::criaBarraStatus()
{
    w_URL = painel(this, "w_URL");
    w_URL->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(w_URL);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(rotulo(QStringLiteral("Usuário:"), w_URL, "LabelUsuario"));
    w_Usuario = rotulo({}, w_URL, "w_Usuario");
    w_UsuarioNome = rotulo({}, w_URL, "w_UsuarioNome");
    w_Arquivos = rotulo({}, w_URL, "w_Arquivos");
    lblStatusSaida = rotulo({}, w_URL, "lblStatusSaida");
    w_Aviso = rotulo({}, w_URL, "w_Aviso");
    w_Aviso->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // w_Usuario is left out on purpose of layout: it keeps its full width while the others give
    // way in a narrow window.
    for (QLabel* l : {w_UsuarioNome, w_Arquivos, lblStatusSaida, w_Aviso})
        cedeLargura(l);
    layout->addWidget(w_Usuario);
    layout->addWidget(w_UsuarioNome);
    // The spare width goes here, which pushes the closing countdown, written by
    // TimerInatividadeTimer, and the notice to the right edge.
    layout->addWidget(w_Arquivos, 1);
    layout->addWidget(lblStatusSaida);
    layout->addWidget(w_Aviso);
    return w_URL;
}

// Creates the two menus and the actions that belong to the window. Fichas is left empty here.
void TPrincipal::criaMenu()
{
    MenuProfissionais = menuBar()->addMenu(QStringLiteral("&Profissionais"));
    MenuOutros = menuBar()->addMenu(QStringLiteral("&Outros"));
    Opcao130 = MenuProfissionais->addMenu(QStringLiteral("Fichas"));
    Opcao130->setObjectName("Opcao130");
    Opcao36 = MenuOutros->addAction(QStringLiteral("Dados da Empresa"));
    Opcao36->setObjectName("Opcao36");
    ui::connect(Opcao36, &QAction::triggered, this, [this] { Opcao36Click(); });
    OpcaoSobre = MenuOutros->addAction(QStringLiteral("Sobre"));
    OpcaoSobre->setObjectName("OpcaoSobre");
    ui::connect(OpcaoSobre, &QAction::triggered, this, [this] { MostraSobre(); });

    const struct {
        const char* texto;
        QKeySequence tecla;
    } padrao[] = {
        {"&Recortar", QKeySequence::Cut},     {"&Copiar", QKeySequence::Copy},
        {"Co&lar", QKeySequence::Paste},      {"Selecionar &Tudo", QKeySequence()},
        {"&Desfazer", QKeySequence::Undo},    {"&Apagar", QKeySequence()},
    };
    // These actions are children of the window but are added to no widget here, and Qt fires an
    // action's shortcut only through a widget that holds it. So Ctrl+C and the like stay with the
    // text box being edited. AcaoPadrao keeps the table's order: 0 is cut and 5 is delete.
    for (const auto& a : padrao) {
        auto* acao = new QAction(QString::fromUtf8(a.texto), this);
        acao->setShortcut(a.tecla);
        AcaoPadrao.append(acao);
    }
    Action1 = new QAction(QStringLiteral("Informações sobre Registros"), this);
    Action1->setObjectName("Action1");
    Action1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+I")));
    // The action is put in no menu here; adding it to the window is what makes its shortcut work.
    addAction(Action1);
}

void TPrincipal::criaTimers()
{
    // Each timer belongs to the window. One started here loses no tick before LigaTimers connects
    // it, because timeouts are delivered by the event loop.
    auto timer = [this](const char* nome, int intervalo, bool ativo) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->setInterval(intervalo);
        if (ativo)
            t->start();
        return t;
    };
    // Intervals are in milliseconds: messages are checked every 10 minutes, the first time 10
    // minutes after start. The inactivity check runs every second so that its countdown can show
    // each second of the last 60. Timer2, at 30 seconds, and Timer1 are created stopped.
    ChecaMensagem = timer("ChecaMensagem", 600000, true);
    Timer2 = timer("Timer2", 30000, false);
    TimerInatividade = timer("TimerInatividade", 1000, true);
    Timer1 = timer("Timer1", 75, false);
    // Must come last, as it connects the timers through the members just set. It also records the
    // first activity time, from which the 45 minutes of inactivity are counted.
    LigaTimers();
}
