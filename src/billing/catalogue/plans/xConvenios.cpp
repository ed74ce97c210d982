// Creation of the health-plan registry: its one window of the run, the datasets beside
// the data module's plan, the header, the bottom panel and the shortcuts.
#include "billing/catalogue/plans/xConvenios.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/xJanelaUnica.h"
#include "billing/convenios/xDadosConvenios.h"
#include "core/xRotinasGrade.h"
#include "data/xAcessos.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollBody.h"

// Builds the health-plan registration window in a fixed sequence, datasets first, then widgets,
// shortcuts and signal connections, and finally positions it on a plan. Controls are found again
// by the database column they show, through maps filled by registra, so later steps can wire a
// control without a member for it. Buttons, shortcuts and keys lead to the same handlers, which
// act on Convenio, a dataset that belongs to the shared data module and outlives the window.
// Signals of the data source xConvenio carry state and record changes back to the screen. While
// the window lives it also filters the application's events, acting on those of its own child
// widgets.
TCad_Convenios* Cad_Convenios = nullptr;

using servicos::botao;

// Cad_Convenios goes to the helper by name because it is the variable that remembers the window;
// the destructor resets it. FormActivate runs on every call, whether or not the window was already
// open.
TCad_Convenios& TCad_Convenios::Abre(QMdiArea& area)
{
    TCad_Convenios& janela = AbreJanelaUnica(area, Cad_Convenios, Qt::SubWindow | Qt::FramelessWindowHint);
    janela.FormActivate();
    return janela;
}

// The order matters: criaTela needs the data sources made by criaDados, and ligaEventos
// dereferences buttons, tabs and grids that criaTela has made. Since the data source signals are
// already connected when the plan is first opened, criado_ stays false until that opening is over,
// and the state and record handlers are then called once by hand so the screen starts out
// consistent.
TCad_Convenios::TCad_Convenios(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Cad_Convenios"));
    setWindowTitle(QStringLiteral("Cadastro de Convênios"));
    criaDados();
    criaTela();
    criaAcoes();
    ligaEventos();
    // These nine buttons are created by criaPainelBotoes, so this can only follow criaTela.
    CarregaBotoesNavegacao(Button1, Button2, Button3, Button4, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    FiguraDoBotao(BotaoResumo, QStringLiteral("print1.bmp"));
    FiguraDoBotao(BotaoEnvelope, QStringLiteral("envelope.bmp"));
    // The registry opens on the plan with the highest key.
    reabreNaLinha(QStringLiteral("WHERE CONVENIO = (SELECT MAX(CONVENIO) FROM CONVENIO)"), {});
    criado_ = true;
    aplicaTipoEmpresa();
    DataSourceStateChange();
    RegistroMostrado();
    // Enter moves on in the single-line controls; the form sees the keys first.
    qApp->installEventFilter(this);
}

// Runs the cancel while the members still exist. The child objects, xConvenio among them, are
// destroyed later by the QWidget base, so its signals can still reach this window during the
// cancel.
TCad_Convenios::~TCad_Convenios()
{
    // Taken off first, so that no event arriving during the rest of the teardown enters
    // eventFilter.
    qApp->removeEventFilter(this);
    // The global is cleared only if it refers to this instance; destroying another instance leaves
    // the registered window reachable.
    if (Cad_Convenios == this)
        Cad_Convenios = nullptr;
    // The data module stays for the run; its plan is left browsing.
    if (Convenio)
        ui::guarded([this] { Convenio->cancel(); });
}

// Convenio is borrowed from the data module, while the data sources and the other datasets made
// here have the window as parent and go with it. This split is why settings placed on Convenio
// need a once-only mark and the rest do not.
void TCad_Convenios::criaDados()
{
    TDadosConvenios& modulo = CriaDadosConvenios();
    Convenio = modulo.Convenio;
    // Once per plan dataset: every way to a change of a plan (a button, a key, a grid, a
    // command that edits on its way) asks the user's right on the registry.
    if (!Convenio->property("DireitosCadastroConvenios").toBool()) {
        // The mark is a dynamic property on the dataset itself, because the dataset survives the
        // window. Opening, closing and reopening the registry would otherwise chain the same three
        // checks a second time.
        Convenio->setProperty("DireitosCadastroConvenios", true);
        // Makes a handler that captures only the right to demand and not the window, so it stays
        // valid on the dataset after this window is destroyed.
        const auto exige = [](Direito direito) {
            return [direito](db::DataSet&) { ExigeDireito(Programa(), direito); };
        };
        // The checks are chained to the events rather than assigned, since the dataset is shared
        // and its events may already have handlers.
        TDados::Encadeia(Convenio->beforeInsert, exige(Direito::Incluir));
        TDados::Encadeia(Convenio->beforeEdit, exige(Direito::Alterar));
        TDados::Encadeia(Convenio->beforeDelete, exige(Direito::Excluir));
    }
    xConvenio = new db::DataSource(Convenio, this);
    const TDados::Conexoes& c = Dados->conexoes();
    using enum db::FieldType;

    // CODIGO and DESCRICAO come from the query; MOSTRA is not in the SELECT and is filled in for
    // each row by onCalcFields below.
    TissTabelas = new db::DataSet(c.Fatura, c.TransFatura, this);
    TissTabelas->setObjectName(QStringLiteral("TissTabelas"));
    TissTabelas->sql().setLines({QStringLiteral("SELECT CODIGO, DESCRICAO FROM TISS15 ORDER BY DESCRICAO")});
    dados::declaraCampos(*TissTabelas, {{"CODIGO", String, 2},
                                        {"DESCRICAO", String, 70},
                                        {"MOSTRA", String, 50, dados::Calculado}});
    // The first 40 characters of the description, then the code.
    TissTabelas->onCalcFields = [](db::DataSet& d) {
        // The cut comes before the trim, so a blank left at the cut does not stand before the
        // dash. With a 60-character description and a two-character code the text has at most 40 +
        // 3 + 2 = 45 characters, which fits the 50 declared for MOSTRA.
        d.field(QStringLiteral("MOSTRA"))
            .setValue(d.field(QStringLiteral("DESCRICAO")).asString().left(40).trimmed() + QStringLiteral(" - ") +
                      d.field(QStringLiteral("CODIGO")).asString());
    };
    xTissTabelas = new db::DataSource(TissTabelas, this);

    log_alteracao = new db::DataSet(c.Fatura, c.TransFatura, this);
    log_alteracao->setObjectName(QStringLiteral("log_alteracao"));
    // CODCONVENIO must be set before opening; the rows then come with the latest DATASINC first.
    log_alteracao->sql().setLines({QStringLiteral("SELECT * FROM LOG_CONVENIOS WHERE CODCONVENIO = :CODCONVENIO "
                                                  "ORDER BY DATASINC DESC")});
    xlog_alteracao = new db::DataSource(log_alteracao, this);

    criaSatelites();

    Utilizado = new db::DataSet(c.Fatura, c.TransFatura, this);
    Utilizado->setObjectName(QStringLiteral("Utilizado"));
    // Totals the services booked for one plan in one calendar month: ANO = 2024 and MES = 3 take
    // in every date of March 2024. The inner join drops bookings whose procedure has no row in
    // SERVICOS. With no matching booking the query still returns one row, whose TOTAL is null, so
    // a reader must not take the presence of a row as a sign of use.
    Utilizado->sql().setLines({QStringLiteral("SELECT SUM(S.TOTAL) AS TOTAL FROM MARCACAO M "
                                              "JOIN SERVICOS S ON (S.CODIGOSERV = M.CODIGOPROC) "
                                              "WHERE M.CONVENIO = :CONVENIO AND EXTRACT(YEAR FROM M.DATA) = :ANO "
                                              "AND EXTRACT(MONTH FROM M.DATA) = :MES")});
}

// Lays out the window from top to bottom as header, pages and command bar, and then runs the
// builders that complete the pages. Those come last because the pages and their containers have to
// exist by then.
void TCad_Convenios::criaTela()
{
    // The header wraps within the main window's area and the pages scroll inside it; the
    // commands stay in sight below them.
    auto* raiz = new QVBoxLayout(ui::scrollBody(this));
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->addWidget(criaCabecalho());
    // Assigned before the page builder below is used, because that builder adds each page to it.
    PageControl1 = servicos::nomeado(new QTabWidget(this), "PageControl1");
    // Each page scrolls inside the main window's area, as tall as its wrapped rows need.
    const auto aba = [this](QWidget* conteudo, const QString& legenda, const char* nome) {
        // The page has no parent at first; addTab hands it to the tab widget, which then owns it.
        // The content passed in is already built at this point, since arguments are evaluated
        // before the call, and moves into the page when the layout takes it.
        auto* pagina = servicos::nomeado(new QWidget, nome);
        QWidget* rolada = ui::scrollBody(pagina);
        ui::wrappedRowsKeepTheirHeight(rolada);
        auto* corpo = new QVBoxLayout(rolada);
        corpo->addWidget(conteudo);
        PageControl1->addTab(pagina, legenda);
        return pagina;
    };
    // The order of these calls is the order of the tabs, so moving one changes the tab index of
    // those after it.
    TabFaturamento = aba(criaFaturamento(), QStringLiteral("Faturamento"), "TabFaturamento");
    TabEndereco = aba(criaEndereco(), QStringLiteral("Endereço"), "TabEndereco");
    TabAtendimento = aba(criaAtendimento(), QStringLiteral("Atendimento"), "TabAtendimento");
    TabObservacoes = aba(criaObservacoes(), QStringLiteral("Observações"), "TabObservacoes");
    TabCobrancas = aba(criaCobrancas(), QStringLiteral("Cobranças Especiais"), "TabCobrancas");
    TabContatos = aba(criaContatos(), QStringLiteral("Contatos"), "TabContatos");
    // The documents page is assembled by hand, without the scroll body and row-height handling the
    // other pages get, so the image panel is laid out directly in the page.
    TabDocumentos = servicos::nomeado(new QWidget, "TabDocumentos");
    auto* documentos = new QVBoxLayout(TabDocumentos);
    BancoImagens1 = BancoImagensQuadro::Cria(TabDocumentos);
    documentos->addWidget(BancoImagens1);
    PageControl1->addTab(TabDocumentos, QStringLiteral("Documentos"));
    // The stretch of 1 gives the pages the height the header leaves over.
    raiz->addWidget(PageControl1, 1);
    ui::sizeToCurrentPage(PageControl1);
    // The bar is attached to the window and not to the layout inside the scroll body; placed in
    // raiz it would scroll away with the pages.
    ui::barBelowScrollBody(this, criaPainelBotoes());
    criaGradesSatelites();
    criaGradesTaxas();
    criaMatMed();
    criaDicasMoeda();
    criaBuscasListas();
    criaAuditorias();
    criaAbreServicos();
}

// Each entry takes two steps: a builder creates the control for a column, then campo looks up its
// container by that column name and poe places it. The builder must therefore come first, and both
// calls must name the same column. The wrapping layout shows the entries in the order they are
// added.
QWidget* TCad_Convenios::criaCabecalho()
{
    auto* cabecalho = servicos::nomeado(new QWidget(this), "PanelCabecalho");
    auto* grade = new ui::FlowLayout(cabecalho);
    grade->setContentsMargins(0, 0, 0, 0);
    const auto poe = [&](QWidget* w, int = 1) { grade->addWidget(w); };
    ui::DBEdit* codigo = edita(cabecalho, QStringLiteral("Codigo"), QStringLiteral("CONVENIO"));
    // The code is the plan's key, used by the queries on the window's other datasets, so it can be
    // seen here but not typed over.
    codigo->setDataReadOnly(true);
    poe(campo(QStringLiteral("CONVENIO")));
    edita(cabecalho, QStringLiteral("Nome"), QStringLiteral("A_NOME"));
    poe(campo(QStringLiteral("A_NOME")), 2);
    edita(cabecalho, QStringLiteral("Contato Principal"), QStringLiteral("CONTATO"));
    poe(campo(QStringLiteral("CONTATO")), 2);
    marca(cabecalho, QStringLiteral("Só Autoriza cobrar Consultas"), QStringLiteral("CONSULTAUNICA"));
    poe(campo(QStringLiteral("CONSULTAUNICA")));
    marca(cabecalho, QStringLiteral("Particular?"), QStringLiteral("PARTICULAR"));
    poe(campo(QStringLiteral("PARTICULAR")));
    marca(cabecalho, QStringLiteral("Paga Honorário?"), QStringLiteral("HONORARIO"));
    poe(campo(QStringLiteral("HONORARIO")));
    // Opened before the lookup is built on it, so its rows are there to be listed.
    DadosConvenios->TabelaHonorario->open();
    pesquisa(cabecalho, QStringLiteral("Tabela de Honorários"), QStringLiteral("TABHON"),
             new db::DataSource(DadosConvenios->TabelaHonorario, this), QStringLiteral("NUMERO"),
             QStringLiteral("DESCRICAO"));
    poe(campo(QStringLiteral("TABHON")), 2);
    pesquisa(cabecalho, QStringLiteral("Tabela de Taxas"), QStringLiteral("TABTAXA"),
             new db::DataSource(DadosConvenios->TabelaTaxas, this), QStringLiteral("NUMERO"),
             QStringLiteral("DESCRICAO"));
    poe(campo(QStringLiteral("TABTAXA")), 2);
    // controle gives the input itself, whereas campo gives the container placed in the layout; the
    // hint therefore belongs to the input.
    controle(QStringLiteral("TABHON"))
        ->setToolTip(QStringLiteral("Tabela de honorários (procedimentos). Uma tabela que não aparece na lista pode "
                                    "estar classificada como de taxas no cadastro de tabelas."));
    controle(QStringLiteral("TABTAXA"))
        ->setToolTip(QStringLiteral("Tabela de taxas e auxiliares (tipo T). Uma tabela que não aparece na lista pode "
                                    "estar classificada como de honorários no cadastro de tabelas."));
    pesquisa(cabecalho, QStringLiteral("Hierarquizada"), QStringLiteral("TABCBHPM"),
             new db::DataSource(DadosConvenios->TabelaCBHPM, this), QStringLiteral("NUMERO"),
             QStringLiteral("DESCRICAO"));
    poe(campo(QStringLiteral("TABCBHPM")), 2);
    LimparCBHPM = botao(QStringLiteral("Limpar"), "LimparCBHPM", cabecalho);
    poe(LimparCBHPM);
    edita(cabecalho, QStringLiteral("Periodo Revisão"), QStringLiteral("REVISAO"));
    poe(campo(QStringLiteral("REVISAO")));
    combo(cabecalho, QStringLiteral("Situação do Convênio"), QStringLiteral("LIBERADO"),
          {QStringLiteral("N - Normal"), QStringLiteral("B - Bloqueado"), QStringLiteral("C - Cancelado")});
    poe(campo(QStringLiteral("LIBERADO")), 2);
    auto* rotulo = new QLabel(QStringLiteral("Utilizado no Mês"), cabecalho);
    poe(rotulo);
    // Only a starting text, written with a decimal comma; the label is not bound to a column, so
    // its value has to be set by code. The same holds for Estado below.
    UtilizadoNoMes = servicos::nomeado(new QLabel(QStringLiteral("0,00"), cabecalho), "UtilizadoNoMes");
    poe(UtilizadoNoMes);
    Estado = servicos::nomeado(new QLabel(QStringLiteral("Navegando..."), cabecalho), "Estado");
    poe(Estado);
    return cabecalho;
}

// Creates the buttons that the constructor and ligaEventos later use without checking them for
// null, which is why it runs as part of criaTela.
QWidget* TCad_Convenios::criaPainelBotoes()
{
    PanelBotoes = servicos::nomeado(new QWidget(this), "PanelBotoes");
    // More commands than a small screen's width: they wrap onto a second row.
    auto* barra = new ui::FlowLayout(PanelBotoes);
    barra->setContentsMargins(0, 0, 0, 0);
    // Creates a button, adds a hint if one is given, and appends it to the bar, so the order of
    // the calls is the order on screen. The keys named in the hints are handled in keyPressEvent
    // and have to be changed there too.
    const auto b = [&](const QString& legenda, const char* nome, const QString& dica = {}) {
        QPushButton* p = botao(legenda, nome, PanelBotoes);
        if (!dica.isEmpty())
            p->setToolTip(dica);
        barra->addWidget(p);
        return p;
    };
    Button1 = b(QStringLiteral("|<"), "Button1", QStringLiteral("Primeiro"));
    Button2 = b(QStringLiteral("<"), "Button2", QStringLiteral("Anterior"));
    Button3 = b(QStringLiteral(">"), "Button3", QStringLiteral("Próximo"));
    Button4 = b(QStringLiteral(">|"), "Button4", QStringLiteral("Último"));
    Incluir = b(QStringLiteral("Incluir"), "Incluir");
    Alterar = b(QStringLiteral("Alterar"), "Alterar");
    Excluir = b(QStringLiteral("Excluir"), "Excluir");
    Confirmar = b(QStringLiteral("Confirmar"), "Confirmar");
    NaoConfirmar = b(QStringLiteral("Cancelar"), "NaoConfirmar");
    BotaoCodigo = b(QStringLiteral("Código"), "BotaoCodigo", QStringLiteral("Busca pelo Código - F6"));
    BotaoNome = b(QStringLiteral("Nome"), "BotaoNome", QStringLiteral("Busca pelo Nome - F3"));
    BotaoAuditoria = b(QStringLiteral("Auditória"), "BotaoAuditoria", QStringLiteral("Auditória - F12"));
    BotaoImagem = b(QStringLiteral("Imagem"), "BotaoImagem", QStringLiteral("Tem Imagem Vinculada"));
    BotaoEnvelope = b(QStringLiteral("Envelope"), "BotaoEnvelope", QStringLiteral("Imprimir Envelope"));
    CheckBox1 = servicos::nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), PanelBotoes), "CheckBox1");
    barra->addWidget(CheckBox1);
    cbEnvp = servicos::nomeado(new QCheckBox(QStringLiteral("Envelope Pequeno"), PanelBotoes), "cbEnvp");
    barra->addWidget(cbEnvp);
    BotaoResumo = b(QStringLiteral("Resumo"), "BotaoResumo");
    BotaoAjuda = b(QStringLiteral("Ajuda"), "BotaoAjuda");
    return PanelBotoes;
}

void TCad_Convenios::criaAcoes()
{
    // Ties a shortcut to a member function. The action must be added to the window, because Qt
    // judges the shortcut's context by the widget that holds the action.
    const auto acao = [this](const char* nome, const QKeySequence& tecla, void (TCad_Convenios::*f)()) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tecla);
        // Limits the shortcut to times when the focus is in this window or one of its children, so
        // another window in the same main window can use the same keys without ambiguity.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        ui::connect(a, &QAction::triggered, this, [this, f] { (this->*f)(); });
        return a;
    };
    ActIncluir = acao("ActIncluir", QKeySequence(QStringLiteral("Ctrl+N")), &TCad_Convenios::ActIncluirExecute);
    ActAlterar = acao("ActAlterar", QKeySequence(QStringLiteral("Ctrl+E")), &TCad_Convenios::ActAlterarExecute);
    ActGravar = acao("ActGravar", QKeySequence(QStringLiteral("Ctrl+G")), &TCad_Convenios::ActGravarExecute);
    ActCancelar = acao("ActCancelar", QKeySequence(Qt::Key_Escape), &TCad_Convenios::ActCancelarExecute);
    ActImprimir = acao("ActImprimir", QKeySequence(QStringLiteral("Ctrl+I")), &TCad_Convenios::ActImprimirExecute);
}

// Connects widgets and data source to the handlers. It runs once per window; a second run would
// make each handler fire twice.
void TCad_Convenios::ligaEventos()
{
    const std::pair<QPushButton*, int> navegacao[] = {{Button1, 1}, {Button2, 2}, {Button3, 3}, {Button4, 4}};
    // The direction is copied into each lambda, since the table is local and gone by the time a
    // button is clicked.
    for (const auto& [b, direcao] : navegacao)
        ui::connect(b, &QPushButton::clicked, this, [this, d = direcao] { Navega(d); });
    // Save, cancel, insert, edit and print use the same functions as the shortcuts in criaAcoes,
    // so a rule added to one of them holds for both ways in.
    const std::pair<QPushButton*, void (TCad_Convenios::*)()> botoes[] = {
        {Incluir, &TCad_Convenios::ActIncluirExecute},     {Alterar, &TCad_Convenios::ActAlterarExecute},
        {Excluir, &TCad_Convenios::ExcluirClick},          {Confirmar, &TCad_Convenios::ActGravarExecute},
        {NaoConfirmar, &TCad_Convenios::ActCancelarExecute}, {BotaoCodigo, &TCad_Convenios::BotaoCodigoClick},
        {BotaoNome, &TCad_Convenios::BotaoNomeClick},       {BotaoAuditoria, &TCad_Convenios::BotaoAuditoriaClick},
        {BotaoImagem, &TCad_Convenios::BotaoImagemClick},   {BotaoEnvelope, &TCad_Convenios::ActImprimirExecute},
        {BotaoResumo, &TCad_Convenios::BotaoResumoClick},   {BotaoAjuda, &TCad_Convenios::BotaoAjudaClick},
        {LimparCBHPM, &TCad_Convenios::LimparCBHPMClick},   {LimparLogo, &TCad_Convenios::LimparLogoClick},
        {AtualizarImpostos, &TCad_Convenios::AtualizarImpostosClick},
        {LiberarEspecialidades, &TCad_Convenios::LiberarEspecialidadesClick},
        {CopiarServicos, &TCad_Convenios::CopiarServicosClick},
        {LimparObservacao, &TCad_Convenios::LimparObservacaoClick},
    };
    // Null entries are passed over, so a button that was not created simply stays unconnected. The
    // connections that follow have no such check and need their widgets to exist.
    for (const auto& [b, f] : botoes)
        if (b)
            ui::connect(b, &QPushButton::clicked, this, [this, f = f] { (this->*f)(); });
    ui::connect(LimparNormal, &QPushButton::clicked, this, [this] { LimparHorarioClick(false); });
    ui::connect(LimparSabado, &QPushButton::clicked, this, [this] { LimparHorarioClick(true); });
    // The first argument is the column holding the address; the second is true for the two mail
    // columns and false for the two site columns.
    ui::connect(BotaoEmail, &QPushButton::clicked, this, [this] { AbreEndereco(QStringLiteral("EMAIL"), true); });
    ui::connect(BotaoSite, &QPushButton::clicked, this, [this] { AbreEndereco(QStringLiteral("HTML"), false); });
    ui::connect(BotaoEmail2, &QPushButton::clicked, this, [this] { AbreEndereco(QStringLiteral("EMAIL2"), true); });
    ui::connect(BotaoSite2, &QPushButton::clicked, this, [this] { AbreEndereco(QStringLiteral("HTML2"), false); });
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    ui::connect(PageControl2, &QTabWidget::currentChanged, this, [this] { PageControl2Change(); });
    for (QTabWidget* abas : {PageControl3, PageControlObs})
        ui::connect(abas, &QTabWidget::currentChanged, this, [this] { AbreListasDaPagina(); });
    ui::connect(GridEspecialidades->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { EspecialidadesTitleClick(coluna); });
    ui::connect(GridServicos->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { ServicosTitleClick(coluna); });
    ui::connect(GridPlanos->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { PlanosTitleClick(coluna); });

    // Plain Qt connections are used here, so the body is wrapped in ui::guarded by hand: an
    // exception must not escape into Qt's signal delivery.
    connect(xConvenio, &db::DataSource::stateChanged, this, [this] { ui::guarded([this] { DataSourceStateChange(); }); });
    connect(xConvenio, &db::DataSource::recordChanged, this, [this] { ui::guarded([this] { RegistroMostrado(); }); });
    // A null field stands for a change not tied to one column, and only then is the whole record
    // shown again. Reacting to each single field would rerun RegistroMostrado for every value
    // edited.
    connect(xConvenio, &db::DataSource::dataChanged, this, [this](db::Field* f) {
        if (!f)
            ui::guarded([this] { RegistroMostrado(); });
    });
    // The radio groups and check boxes with rules act on a click of the user.
    for (int i = 0; i < RadioTipo->values().size(); ++i) {
        QAbstractButton* b = RadioTipo->button(i);
        // Qt emits pressed before clicked, so the flag keeps whether the plan was already being
        // edited before the click could change the dataset's state.
        connect(b, &QAbstractButton::pressed, this, [this] { editandoAntesDoClique_ = editando(); });
        // Passes the value stored for the button and not its position, so the handler does not
        // depend on the order in which the options are shown.
        ui::connect(b, &QAbstractButton::clicked, this,
                    [this, tipo = RadioTipo->values().at(i).toInt()] { RadioTipoClick(tipo); });
    }
    const std::pair<const char*, void (TCad_Convenios::*)()> cliques[] = {
        {"INTERNAMENTO", &TCad_Convenios::InternamentoClick},
        {"MOSTRAPLANO", &TCad_Convenios::MostraPlanoClick},
        {"CODESPECIALIDADE", &TCad_Convenios::CodEspecialidadeClick},
    };
    // The cast gives null when the column has no control or the control is not a button, and the
    // column is then skipped.
    for (const auto& [coluna, f] : cliques)
        if (auto* caixa = qobject_cast<QAbstractButton*>(controle(QString::fromLatin1(coluna))))
            ui::connect(caixa, &QAbstractButton::clicked, this, [this, f = f] { (this->*f)(); });
    for (const char* coluna : {"MOSTRAULTPAGTO", "MOSTRAVALIDADE", "MOSTRAPRODUTO", "MOSTRAGUIA", "MOSTRAMEDSOL"})
        if (auto* caixa = qobject_cast<QAbstractButton*>(controle(QString::fromLatin1(coluna))))
            ui::connect(caixa, &QAbstractButton::clicked, this,
                        [this, c = QString::fromLatin1(coluna)] { AcoplaMarcacao(c); });
    // Unticked, the emergency and admission regimes keep a single blank, as the other
    // programs of the family read them.
    for (const char* coluna : {"EMERGENCIA", "INTERNAMENTO"})
        ui::connect(static_cast<QAbstractButton*>(controle(QString::fromLatin1(coluna))), &QAbstractButton::clicked, this,
                    [this, c = QString::fromLatin1(coluna)] {
                        // Written only while the plan is being edited, and only over an empty
                        // value: \"\" becomes one blank, while a ticked value stays. For
                        // INTERNAMENTO this is connected after InternamentoClick, so it sees the
                        // field as that handler left it.
                        if (editando() && Convenio->field(c).asString().isEmpty())
                            Convenio->field(c).setValue(QStringLiteral(" "));
                    });
    controle(QStringLiteral("PARTICULAR"))->installEventFilter(this);
    controle(QStringLiteral("LOGOMARCA"))->installEventFilter(this);
}

// Files a control under its column in upper case, so a name given as Nome or NOME ends up under
// the same key. The container, the input and the caption go into separate maps; the caption may be
// null and is then left out.
void TCad_Convenios::registra(const QString& coluna, QWidget* recipiente, QWidget* controle, QLabel* legenda)
{
    campos_.insert(coluna.toUpper(), recipiente);
    controles_.insert(coluna.toUpper(), controle);
    if (legenda) {
        legendas_.insert(coluna.toUpper(), legenda);
        // The caption names its control (screen readers, the keyboard's mnemonic).
        legenda->setBuddy(controle);
    }
}

// Looks first for a child widget with this object name, at any depth, and only then for a column's
// container. An object name equal to a column name therefore wins, and the first search is
// case-sensitive.
QWidget* TCad_Convenios::componente(const QString& nome) const
{
    if (QWidget* w = findChild<QWidget*>(nome))
        return w;
    return campo(nome);
}

// True for a changed plan as well as for a new one not yet saved; false as long as no dataset is
// assigned.
bool TCad_Convenios::editando() const
{
    return Convenio && (Convenio->state() == db::State::Edit || Convenio->state() == db::State::Insert);
}

// Receives the keys that the focused child did not accept. Moving and searching are allowed only
// while browsing, so that these keys cannot leave a plan halfway through an edit.
void TCad_Convenios::keyPressEvent(QKeyEvent* event)
{
    ui::guarded([&] {
        const bool navegando = Convenio->state() == db::State::Browse;
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        if (ctrl && navegando) {
            // The numbers are the directions of Navega, the same as for the four buttons:
            // Ctrl+Down goes to the first plan and Ctrl+Up to the last, while Left and Right step
            // back and forward.
            const std::pair<int, int> teclas[] = {
                {Qt::Key_Down, 1}, {Qt::Key_Left, 2}, {Qt::Key_Right, 3}, {Qt::Key_Up, 4}};
            for (const auto& [tecla, direcao] : teclas)
                if (event->key() == tecla) {
                    Navega(direcao);
                    // Leaves only the lambda, but nothing follows it, so the key is not passed on
                    // to the base class.
                    return;
                }
        }
        // While editing, F6 and F3 fall through to the base class. F12 does not depend on the
        // dataset's state, only on the audit button being enabled.
        if (navegando && event->key() == Qt::Key_F6)
            BotaoCodigoClick();
        else if (navegando && event->key() == Qt::Key_F3)
            BotaoNomeClick();
        else if (event->key() == Qt::Key_F12 && BotaoAuditoria->isEnabled())
            BotaoAuditoriaClick();
        else
            QWidget::keyPressEvent(event);
    });
}

// Installed on the whole application, so it is called for objects of other windows too. Returning
// true ends the delivery of an event; the order of the tests decides who gets a key first.
bool TCad_Convenios::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // isAncestorOf is false for the window itself and for widgets in a separate top-level window,
    // so a dialog opened from here keeps its own handling of keys.
    if (!w || !isAncestorOf(w))
        return QWidget::eventFilter(watched, event);
    // The event is not consumed: the control must still receive its loss of focus, or it would go
    // on behaving as if it were active.
    if (event->type() == QEvent::FocusOut && w == controle(QStringLiteral("PARTICULAR")))
        ui::guarded([this] { ParticularExit(); });
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on the help button cancels the edit. Its first click has already run
        // BotaoAjudaClick as an ordinary click; returning true keeps the second press from the
        // button.
        if (w == BotaoAjuda) {
            ui::guarded([this] { ActCancelarExecute(); });
            return true;
        }
        if (w == controle(QStringLiteral("LOGOMARCA"))) {
            ui::guarded([this] { LogoDblClick(); });
            return true;
        }
    }
    if (event->type() == QEvent::Enter)
        DicaMoeda(w);
    // The grid handlers come before the general rule for Enter, so a grid can claim the key for
    // itself. The first one to return true stops the search.
    if (event->type() == QEvent::KeyPress && TeclaGradeMatMed(w, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && TeclaGradeListas(w, static_cast<QKeyEvent*>(event)))
        return true;
    // This handler is also given key releases, unlike the two before it; both event types carry a
    // QKeyEvent, so the cast holds for either.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        TeclaGradeTaxas(w, static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Enter moves on from the single-line controls; the notes keep it as a line break.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && qobject_cast<ui::DBEdit*>(w)) {
            // Covers the main Enter key and the one on the numeric pad. The key is then swallowed,
            // so the edit that had the focus does not process it as well.
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
