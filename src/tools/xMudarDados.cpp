/*
 * Builds the dialog's queries and pages and keeps the compose buttons in step with the message
 * being written. The constructor creates the datasets first and then the pages that bind to them;
 * none of these datasets is opened until FormActivate runs ahead of a showing. Composing works on
 * rows of Mensagens, whose events stamp, check and commit each change, while the inbox, sent and
 * group pages run their queries when the user turns to them. The datasets created here share one
 * connection and one transaction from Dados, so a commit through one also commits what the others
 * have pending.
 */
#include "tools/xMudarDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xAcessos.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Background.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowBar.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// A QPointer turns null by itself when the owning window deletes the dialog, so Mostra then builds
// a new one instead of using a dangling pointer. Only Mostra fills it: a dialog constructed
// directly is not returned by Instancia.
QPointer<TMudarDados> instancia;

// Qt makes push buttons inside a dialog auto-default, so Enter pressed in a field such as the
// subject could click one of them. Switching that off leaves each command to a deliberate click.
// The button has no parent yet; the layout that receives it gives it one.
QPushButton* botao(const QString& texto, const char* nome)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// The colour comes from the shared settings in Dados. When none is valid the label keeps the
// normal background of the window.
QWidget* titulo(const QString& texto)
{
    auto* l = new QLabel(texto);
    l->setAlignment(Qt::AlignCenter);
    if (Dados && Dados->CorTitulo.isValid())
        ui::paintBackground(l, Dados->CorTitulo);
    return l;
}

// The dataset belongs to dono, which deletes it with its other children. Dados must already exist,
// since it is used here without a test, and the SQL is only stored: opening is left to the caller,
// once the parameters have values.
db::DataSet* conjunto(QObject* dono, const char* nome, const QStringList& linhas)
{
    const auto& c = Dados->conexoes();
    auto* ds = new db::DataSet(c.Fatura, c.TransFatura, dono);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->sql().setLines(linhas);
    return ds;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters: the datasets and sources come first because the fields and grids bind to
// them, then the tab control, because each cria method adds its own tab to it. criaRedigir has to
// stay first among these, as FormActivate returns to index 0 for the compose page.
TMudarDados::TMudarDados(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MudarDados"));
    setWindowTitle(QStringLiteral("Correio Eletrônico Interno/Troca de Senha"));
    criaDados();
    auto* corpo = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    // These three show the logged-in user's record from Dados, the same source that the settings
    // page edits, and are read-only so that this header cannot change it.
    auto* nome = new ui::DBEdit(Dados->xVendedor, QStringLiteral("A_NOME"));
    auto* nascimento = new ui::DBEdit(Dados->xVendedor, QStringLiteral("NASCIMENTO"));
    auto* email = new ui::DBEdit(Dados->xVendedor, QStringLiteral("EMAIL"));
    for (ui::DBEdit* e : {nome, nascimento, email})
        e->setReadOnly(true);
    topo->addWidget(new QLabel(QStringLiteral("Usuário")), 0, 0);
    topo->addWidget(nome, 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Nascimento")), 0, 2);
    topo->addWidget(nascimento, 0, 3);
    topo->addWidget(new QLabel(QStringLiteral("E-mail")), 0, 4);
    topo->addWidget(email, 0, 5);
    // The period starts as the last 30 days up to today: opened on 31 March, it runs from 1 March
    // to 31 March. It is set only here, so later showings of the same dialog keep the dates the
    // user left.
    De = new QDateEdit(QDate::currentDate().addDays(-30));
    De->setObjectName(QStringLiteral("De"));
    Ate = new QDateEdit(QDate::currentDate());
    Ate->setObjectName(QStringLiteral("Ate"));
    for (QDateEdit* d : {De, Ate}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    topo->addWidget(new QLabel(QStringLiteral("De")), 1, 0);
    topo->addWidget(De, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("Até")), 1, 2);
    topo->addWidget(Ate, 1, 3);
    // This button and the check box beside it sit above the tabs and serve both the inbox and the
    // sent page; the page-change handler shows them on those two pages only.
    BotaoImprimirMensagem = WS_UNIDADE::botao(QStringLiteral("Imprimir Mensagem"), "BotaoImprimirMensagem");
    FiguraDoBotao(BotaoImprimirMensagem, QStringLiteral("print1.bmp"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"));
    DiretoImpressora->setObjectName(QStringLiteral("DiretoImpressora"));
    topo->addWidget(BotaoImprimirMensagem, 1, 4);
    topo->addWidget(DiretoImpressora, 1, 5);
    corpo->addLayout(topo);

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    corpo->addWidget(PageControl1, 1);
    criaRedigir();
    criaGrupo();
    criaCaixas();
    criaDadosProprios();
    connect(BotaoImprimirMensagem, &QPushButton::clicked, this, ui::guard([this] { ImprimirMensagem(); }));
    // Connected after all the pages exist, because adding the first tab to an empty tab control
    // already changes the current page and would run this handler during construction.
    connect(PageControl1, &QTabWidget::currentChanged, this, ui::guard([this](int) {
                const bool caixa = PageControl1->currentWidget() == TabEntrada || PageControl1->currentWidget() == TabEnviados;
                BotaoImprimirMensagem->setVisible(caixa);
                DiretoImpressora->setVisible(caixa);
                if (PageControl1->currentWidget() == TabGrupo) {
                    // The departments are read again at each visit, so a new one appears without
                    // reopening the dialog. Each combo entry shows the name and carries the DEPTO
                    // code as its data, which carregaUsuariosDepto passes to its query.
                    Depto->close();
                    Depto->open();
                    ParaDepto->clear();
                    for (Depto->first(); !Depto->eof(); Depto->next())
                        ParaDepto->addItem(Depto->field(QStringLiteral("NOME")).asString().trimmed(),
                                           Depto->field(QStringLiteral("DEPTO")).value());
                    // Filling the combo can already have loaded the users through its index
                    // signal. This call makes the list match the selected department whether or
                    // not the index moved, and leaves it empty when there are no departments.
                    carregaUsuariosDepto();
                }
                // Received and sent messages are queried only when their page is chosen, so each
                // visit shows the current rows and a showing that stays on the compose page does
                // not run these queries.
                if (PageControl1->currentWidget() == TabEntrada)
                    reabre(*Recebidas);
                if (PageControl1->currentWidget() == TabEnviados)
                    reabre(*Enviadas);
            }));
    // The dialog starts on the compose page and no page change has been signalled to the handler
    // yet, so the two print controls are hidden by hand.
    BotaoImprimirMensagem->hide();
    DiretoImpressora->hide();
    resize(900, 600);
}

TMudarDados::~TMudarDados() = default;

TMudarDados* TMudarDados::Instancia()
{
    return WS_UNIDADE::instancia;
}

// The dialog is refreshed before it is shown, on first use and on later ones alike. As the object
// survives between showings, anything that must start afresh belongs in FormActivate and not in
// the constructor.
void TMudarDados::Mostra(QWidget* dono)
{
    if (!WS_UNIDADE::instancia)
        WS_UNIDADE::instancia = new TMudarDados(dono);
    WS_UNIDADE::instancia->FormActivate();
    ui::Modal::exec(*WS_UNIDADE::instancia);
}

// Asked of Dados at each call and not kept in the dialog, so queries and stamps use whoever is
// logged in at that moment.
int TMudarDados::usuario() const
{
    return Dados->UsuarioLogado();
}

// Closing first makes the query run again with the current user instead of keeping the old rows.
// The test for CODIGO lets queries without that parameter, such as Usuarios, use the same method.
// UsuariosDepto takes DEPTO instead and is opened by carregaUsuariosDepto.
void TMudarDados::reabre(db::DataSet& ds)
{
    ds.close();
    if (ds.params().find(QStringLiteral("CODIGO")))
        ds.param(QStringLiteral("CODIGO")).setValue(usuario());
    ds.open();
}

void TMudarDados::criaDados()
{
    namespace x = WS_UNIDADE;
    // Only messages written by the logged-in user are in this set, newest first, so browsing,
    // editing and deleting on the compose page reach no one else's messages. Of the datasets here
    // it is the only one set up for writing; the others feed lists and read-only views.
    Mensagens = x::conjunto(this, "Mensagens", {QStringLiteral("SELECT * FROM CARTA WHERE DE = :CODIGO"),
                                                QStringLiteral("ORDER BY DATA1 DESC")});
    Mensagens->setUpdateTable(QStringLiteral("CARTA"), QStringLiteral("INDICE"));
    Mensagens->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CARTA"));
    // The flags are set at each opening because reabre closes and reopens the set. A message needs
    // a recipient, a subject and a sender; the sender is filled in by onNewRecord, so the user has
    // to supply only the other two.
    Mensagens->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("PARA")).required = true;
        ds.field(QStringLiteral("ASSUNTO")).required = true;
        ds.field(QStringLiteral("DE")).required = true;
    };
    // DE must be the logged-in user, since the query selects on it: with another value the new
    // message would drop out of this list at the next opening. IP and version are cut to 16 and 20
    // characters, so a 25-character version text loses its last 5; shorter ones pass whole.
    Mensagens->onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("DE")).setValue(usuario());
        ds.field(QStringLiteral("USER1")).setValue(usuario());
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(20));
    };
    // The check hangs on the dataset's own events, here and in beforeDelete, so it runs whichever
    // button or method starts the change. A new message does not pass through it, as inserting
    // raises neither event.
    Mensagens->beforeEdit = [this](db::DataSet&) { recusaSeLida(); };
    // An edit fills the second set of stamps and leaves USER1, DATA1, IP and VERSAO as they were,
    // so the record keeps who created it and when beside the last change. DATA1 staying put also
    // means that an edited message keeps its place in the lists.
    Mensagens->afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(usuario());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(20));
    };
    Mensagens->beforeDelete = [this](db::DataSet&) { recusaSeLida(); };
    // Saving is sending: committed at once, so the recipient sees it.
    Mensagens->afterPost = [](db::DataSet& ds) { ds.transaction()->commitWork(); };
    // A deletion is committed at once too; otherwise the message would stay visible to other
    // connections until some later commit on the shared transaction.
    Mensagens->afterDelete = [](db::DataSet& ds) { ds.transaction()->commitWork(); };
    xMensagens = new db::DataSource(Mensagens, this);
    // Both signals are needed: the state tells browsing from editing, while a change of record can
    // alter whether there is a row at all without leaving Browse, as when the last message is
    // deleted. estadoMensagens uses the buttons and the label without testing them, so Mensagens
    // must stay closed until criaRedigir has built them.
    connect(xMensagens, &db::DataSource::stateChanged, this, [this] { estadoMensagens(); });
    connect(xMensagens, &db::DataSource::recordChanged, this, [this] { estadoMensagens(); });

    // In SQL a null ATIVO compared with 'N' is neither true nor false, so without the IS NULL test
    // users whose flag was never filled would be missing from the recipients.
    Usuarios = x::conjunto(this, "Usuarios", {QStringLiteral("SELECT A_NOME, CODIGO, CELULAR FROM USUARIOS"),
                                              QStringLiteral("WHERE ATIVO IS NULL OR ATIVO <> 'N'"),
                                              QStringLiteral("ORDER BY A_NOME")});
    xUsuarios = new db::DataSource(Usuarios, this);
    // The left join keeps a received message even when its sender has no user row; A_NOME is then
    // null. In this query A_NOME is the sender.
    Recebidas = x::conjunto(this, "Recebidas", {QStringLiteral("SELECT C.*, U.A_NOME FROM CARTA C"),
                                                QStringLiteral("LEFT JOIN USUARIOS U ON (U.CODIGO = C.DE)"),
                                                QStringLiteral("WHERE C.PARA = :CODIGO"),
                                                QStringLiteral("ORDER BY C.DATA1 DESC")});
    xRecebidas = new db::DataSource(Recebidas, this);
    // Here A_NOME and CELULAR are the recipient's. The inner join lists only messages whose
    // recipient still has a user row.
    Enviadas = x::conjunto(this, "Enviadas", {QStringLiteral("SELECT C.*, U.A_NOME, U.CELULAR FROM CARTA C"),
                                              QStringLiteral("INNER JOIN USUARIOS U ON (U.CODIGO = C.PARA)"),
                                              QStringLiteral("WHERE C.DE = :CODIGO"),
                                              QStringLiteral("ORDER BY C.DATA1 DESC")});
    xEnviadas = new db::DataSource(Enviadas, this);
    Depto = x::conjunto(this, "Depto", {QStringLiteral("SELECT DEPTO, NOME FROM DEPTO ORDER BY NOME")});
    xDepto = new db::DataSource(Depto, this);
    // The parentheses are needed because AND binds tighter than OR: without them, users of other
    // departments with a filled ATIVO other than 'N' would be listed as well.
    UsuariosDepto = x::conjunto(this, "UsuariosDepto",
                                {QStringLiteral("SELECT CODIGO, A_NOME, EMAIL FROM USUARIOS"),
                                 QStringLiteral("WHERE DEPTO = :DEPTO AND (ATIVO IS NULL OR ATIVO <> 'N')"),
                                 QStringLiteral("ORDER BY A_NOME")});
    // A table name cannot be a bound parameter, so it is joined into the text. It is asked for
    // once, at construction, and holds for the life of the dialog.
    Acessos = x::conjunto(this, "Acessos",
                          {QStringLiteral("SELECT PROGRAMA, INCLUIR, ALTERAR, EXCLUIR FROM ") + TabelaAcessosDoSistema(),
                           QStringLiteral("WHERE OPERADOR = :CODIGO ORDER BY PROGRAMA")});
    xAcessos = new db::DataSource(Acessos, this);
}

void TMudarDados::criaRedigir()
{
    namespace x = WS_UNIDADE;
    TabRedigir = new QWidget;
    PageControl1->addTab(TabRedigir, QStringLiteral("Redigir Mensagens"));
    auto* l = new QVBoxLayout(TabRedigir);
    l->addWidget(x::titulo(QStringLiteral("Enviar Mensagem Nova")));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Para")), 0, 0);
    Para = new ui::DBLookupComboBox;
    Para->setObjectName(QStringLiteral("Para"));
    // The combo shows A_NOME from the user list but stores the matching CODIGO in the message's
    // PARA, so the list's key has to stay the same code that the inbox query compares with PARA.
    Para->bind(xMensagens, QStringLiteral("PARA"));
    Para->setList(xUsuarios, QStringLiteral("CODIGO"), QStringLiteral("A_NOME"));
    g->addWidget(Para, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Assunto")), 1, 0);
    Assunto = new ui::DBEdit(xMensagens, QStringLiteral("ASSUNTO"));
    Assunto->setObjectName(QStringLiteral("Assunto"));
    g->addWidget(Assunto, 1, 1);
    l->addLayout(g);
    PaginasMensagem = new QTabWidget;
    Texto = new ui::DBMemo(xMensagens, QStringLiteral("MENSAGEM"));
    Texto->setObjectName(QStringLiteral("Texto"));
    PaginasMensagem->addTab(Texto, QStringLiteral("Mensagens"));
    auto* anexos = new QWidget;
    PaginasMensagem->addTab(anexos, QStringLiteral("Anexo(s)"));
    // The attachment panel is built at the first visit to its tab with a message present. If Cria
    // returns null the pointer stays null and the next visit tries again; once built, the panel is
    // reused, so the tab's widget gets its layout only once.
    connect(PaginasMensagem, &QTabWidget::currentChanged, this, ui::guard([this, anexos](int) {
                if (PaginasMensagem->currentWidget() != anexos || Mensagens->isEmpty())
                    return;
                if (!AnexosMensagem) {
                    AnexosMensagem = BancoImagensQuadro::Cria(anexos);
                    if (!AnexosMensagem)
                        return;
                    (new QVBoxLayout(anexos))->addWidget(AnexosMensagem);
                }
                // Opened again at each visit because another message may be current by then. The
                // key is a prefix plus the message number: INDICE 57 gives "MSM57".
                AnexosMensagem->AbreImagens(QStringLiteral("MSM") + Mensagens->field(QStringLiteral("INDICE")).asString());
            }));
    l->addWidget(PaginasMensagem, 1);

    // The message commands wrap onto a second row where the window is narrower than they are.
    auto* painelBarra = new ui::FlowBar;
    ui::FlowLayout* barra = painelBarra->flow();
    Estado = new QLabel;
    Estado->setObjectName(QStringLiteral("Estado"));
    barra->addWidget(Estado);
    Primeiro = new QToolButton;
    Anterior = new QToolButton;
    Proximo = new QToolButton;
    Ultimo = new QToolButton;
    Primeiro->setText(QStringLiteral("|<"));
    Anterior->setText(QStringLiteral("<"));
    Proximo->setText(QStringLiteral(">"));
    Ultimo->setText(QStringLiteral(">|"));
    for (QToolButton* b : {Primeiro, Anterior, Proximo, Ultimo})
        barra->addWidget(b);
    BotaoNova = x::botao(QStringLiteral("Mensagem Nova"), "BotaoNova");
    BotaoEditar = x::botao(QStringLiteral("Editar Mensagem"), "BotaoEditar");
    BotaoExcluir = x::botao(QStringLiteral("Excluir Mensagem"), "BotaoExcluir");
    BotaoGravar = x::botao(QStringLiteral("Gravar  e Enviar Mensagem"), "BotaoGravar");
    BotaoCancelar = x::botao(QStringLiteral("Cancelar Envio de mensagem"), "BotaoCancelar");
    BotaoWhatsApp = x::botao(QStringLiteral("Enviar por WhatsApp"), "BotaoWhatsApp");
    BotaoAuditoria = x::botao(QStringLiteral("Auditoria - F12"), "BotaoAuditoria");
    // Qt fires a button's shortcut only while the button is visible and enabled, so F12 works on
    // the compose page and not on the others.
    BotaoAuditoria->setShortcut(QKeySequence(Qt::Key_F12));
    for (QPushButton* b : {BotaoNova, BotaoEditar, BotaoExcluir, BotaoGravar, BotaoCancelar, BotaoWhatsApp, BotaoAuditoria})
        barra->addWidget(b);
    l->addWidget(painelBarra);
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, BotaoNova, BotaoEditar, BotaoExcluir, BotaoGravar,
                           BotaoCancelar);
    // An exception must not escape from a slot into Qt's event loop, so the handlers are wrapped
    // in ui::guard; a new command button should be connected the same way.
    connect(Primeiro, &QToolButton::clicked, this, ui::guard([this] { Mensagens->first(); }));
    connect(Anterior, &QToolButton::clicked, this, ui::guard([this] { Mensagens->prior(); }));
    connect(Proximo, &QToolButton::clicked, this, ui::guard([this] { Mensagens->next(); }));
    connect(Ultimo, &QToolButton::clicked, this, ui::guard([this] { Mensagens->last(); }));
    connect(BotaoNova, &QPushButton::clicked, this, ui::guard([this] { MensagemNova(); }));
    connect(BotaoEditar, &QPushButton::clicked, this, ui::guard([this] { EditarMensagem(); }));
    connect(BotaoExcluir, &QPushButton::clicked, this, ui::guard([this] { ExcluirMensagem(); }));
    connect(BotaoGravar, &QPushButton::clicked, this, ui::guard([this] { GravarMensagem(); }));
    connect(BotaoCancelar, &QPushButton::clicked, this, ui::guard([this] { CancelarMensagem(); }));
    connect(BotaoWhatsApp, &QPushButton::clicked, this, ui::guard([this] { EnviarWhatsApp(false); }));
    connect(BotaoAuditoria, &QPushButton::clicked, this, ui::guard([this] { AuditoriaMensagem(); }));
}

// These fields are plain widgets, not bound to Mensagens: one text goes to several people, so
// there is no single row to hold it while it is being written. Text typed here therefore does not
// put the compose page into editing.
void TMudarDados::criaGrupo()
{
    namespace x = WS_UNIDADE;
    TabGrupo = new QWidget;
    PageControl1->addTab(TabGrupo, QStringLiteral("Regidir Mensagem para Grupo"));
    auto* l = new QVBoxLayout(TabGrupo);
    l->addWidget(x::titulo(QStringLiteral("Enviar Mensagem Nova para Grupo")));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Para")), 0, 0);
    ParaDepto = new QComboBox;
    ParaDepto->setObjectName(QStringLiteral("ParaDepto"));
    g->addWidget(ParaDepto, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Assunto")), 1, 0);
    AssuntoGrupo = new QLineEdit;
    AssuntoGrupo->setObjectName(QStringLiteral("AssuntoGrupo"));
    AssuntoGrupo->setMaxLength(100);
    g->addWidget(AssuntoGrupo, 1, 1);
    l->addLayout(g);
    auto* meio = new QHBoxLayout;
    TextoGrupo = new QPlainTextEdit;
    TextoGrupo->setObjectName(QStringLiteral("TextoGrupo"));
    meio->addWidget(TextoGrupo, 2);
    ListaUsuariosDepto = new QListWidget;
    ListaUsuariosDepto->setObjectName(QStringLiteral("ListaUsuariosDepto"));
    // Each click switches one user on or off without a modifier key, which makes picking several
    // recipients easy.
    ListaUsuariosDepto->setSelectionMode(QAbstractItemView::MultiSelection);
    meio->addWidget(ListaUsuariosDepto, 1);
    l->addLayout(meio, 1);
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    BotaoEnviarGrupo = x::botao(QStringLiteral("Enviar"), "BotaoEnviarGrupo");
    BotaoEnviarGrupo->setToolTip(QStringLiteral("Enviar mensagem para Itens Selecionados"));
    FiguraDoBotao(BotaoEnviarGrupo, QStringLiteral("email.bmp"));
    BotaoLimpar = x::botao(QStringLiteral("Limpar"), "BotaoLimpar");
    FiguraDoBotao(BotaoLimpar, QStringLiteral("excluir.bmp"));
    barra->addWidget(BotaoEnviarGrupo);
    barra->addWidget(BotaoLimpar);
    l->addLayout(barra);
    connect(ParaDepto, &QComboBox::currentIndexChanged, this, ui::guard([this](int) { carregaUsuariosDepto(); }));
    connect(BotaoEnviarGrupo, &QPushButton::clicked, this, ui::guard([this] { EnviarGrupo(); }));
    connect(BotaoLimpar, &QPushButton::clicked, this, ui::guard([this] { LimparGrupo(); }));
}

// The list is emptied before the index is tested, so a combo with no selection (index -1, as right
// after it is cleared) leaves no users of the former department on view. The logged-in user is not
// filtered out by this query and can appear in the list.
void TMudarDados::carregaUsuariosDepto()
{
    ListaUsuariosDepto->clear();
    UsuariosDepto->close();
    if (ParaDepto->currentIndex() < 0)
        return;
    UsuariosDepto->param(QStringLiteral("DEPTO")).setValue(ParaDepto->currentData());
    UsuariosDepto->open();
    for (UsuariosDepto->first(); !UsuariosDepto->eof(); UsuariosDepto->next()) {
        auto* item = new QListWidgetItem(UsuariosDepto->field(QStringLiteral("A_NOME")).asString().trimmed(),
                                         ListaUsuariosDepto);
        // The list shows names, but a message is addressed by code, so each item carries its
        // CODIGO under UserRole for the sending step.
        item->setData(Qt::UserRole, UsuariosDepto->field(QStringLiteral("CODIGO")).value());
    }
}

void TMudarDados::criaCaixas()
{
    namespace x = WS_UNIDADE;
    // Builds one mailbox page for both uses. The grid and memo come in as references to pointers,
    // so the calls below fill the dialog's own members, and the returned layout lets each caller
    // add its own row of buttons under the message text.
    auto caixa = [&](const QString& aba, const QString& cabecalho, db::DataSource* fonte, ui::DBGrid*& grade,
                     ui::DBMemo*& texto, const QString& outro, const QString& tituloOutro) {
        auto* w = new QWidget;
        PageControl1->addTab(w, aba);
        auto* l = new QVBoxLayout(w);
        l->addWidget(x::titulo(cabecalho));
        grade = new ui::DBGrid;
        grade->setDataSource(fonte);
        grade->setGridReadOnly(true);
        grade->setRowSelect(true);
        grade->addColumn(outro, tituloOutro, 200);
        // Only the Enviadas query selects CELULAR, so the inbox grid must not get this column.
        if (fonte == xEnviadas)
            grade->addColumn(QStringLiteral("CELULAR"), QStringLiteral("Celular"), 100);
        grade->addColumn(QStringLiteral("ASSUNTO"), QStringLiteral("Assunto"), 300);
        grade->addColumn(QStringLiteral("DATA1"), QStringLiteral("Data"), 130);
        PintaLinhaGrid(*grade);
        grade->setTitleColor(Dados->CorDBGridTit);
        l->addWidget(grade, 2);
        // The memo shares the grid's source, so it shows the text of whichever row is current in
        // the grid.
        texto = new ui::DBMemo(fonte, QStringLiteral("MENSAGEM"));
        texto->setReadOnly(true);
        l->addWidget(texto, 1);
        return l;
    };
    QVBoxLayout* entrada = caixa(QStringLiteral("Caixa de Entrada"), QStringLiteral("Minhas Mensagens Recebidas"),
                                 xRecebidas, GridRecebidas, TextoRecebida, QStringLiteral("A_NOME"), QStringLiteral("De"));
    // The helper does not hand back the page itself, so it is taken as the last tab, which is
    // right only straight after the call. With the compose and group pages already there, the
    // count is now 3 and the inbox is index 2; the sent page below becomes index 3.
    TabEntrada = PageControl1->widget(PageControl1->count() - 1);
    GridRecebidas->setObjectName(QStringLiteral("GridRecebidas"));
    auto* b1 = new QHBoxLayout;
    BotaoImprimirRecebidas = x::botao(QStringLiteral("Imprimir"), "BotaoImprimirRecebidas");
    BotaoResponder = x::botao(QStringLiteral("Responder"), "BotaoResponder");
    b1->addStretch();
    b1->addWidget(BotaoImprimirRecebidas);
    b1->addWidget(BotaoResponder);
    entrada->addLayout(b1);
    // With this policy Qt builds the grid's right-click menu from the actions added to it, so no
    // menu handler is needed.
    GridRecebidas->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* imprimeUma = new QAction(QStringLiteral("Imprimir Mensagem"), GridRecebidas);
    GridRecebidas->addAction(imprimeUma);
    connect(imprimeUma, &QAction::triggered, this, ui::guard([this] { ImprimirMensagem(); }));

    QVBoxLayout* enviados = caixa(QStringLiteral("Itens Enviados"), QStringLiteral("Minhas Mensagens Enviadas"),
                                  xEnviadas, GridEnviadas, TextoEnviada, QStringLiteral("A_NOME"), QStringLiteral("Para"));
    TabEnviados = PageControl1->widget(PageControl1->count() - 1);
    GridEnviadas->setObjectName(QStringLiteral("GridEnviadas"));
    auto* b2 = new QHBoxLayout;
    BotaoImprimirEnviadas = x::botao(QStringLiteral("Imprimir"), "BotaoImprimirEnviadas");
    BotaoWhatsAppEnviada = x::botao(QStringLiteral("Enviar por WhatsApp"), "BotaoWhatsAppEnviada");
    b2->addStretch();
    b2->addWidget(BotaoImprimirEnviadas);
    b2->addWidget(BotaoWhatsAppEnviada);
    enviados->addLayout(b2);
    connect(BotaoImprimirRecebidas, &QPushButton::clicked, this, ui::guard([this] { ImprimirRecebidas(); }));
    connect(BotaoResponder, &QPushButton::clicked, this, ui::guard([this] { Responder(); }));
    connect(BotaoImprimirEnviadas, &QPushButton::clicked, this, ui::guard([this] { ImprimirEnviadas(); }));
    connect(BotaoWhatsAppEnviada, &QPushButton::clicked, this, ui::guard([this] { EnviarWhatsApp(true); }));
}

void TMudarDados::criaDadosProprios()
{
    namespace x = WS_UNIDADE;
    TabAcessos = new QWidget;
    PageControl1->addTab(TabAcessos, QStringLiteral("Acessos"));
    auto* a = new QVBoxLayout(TabAcessos);
    a->addWidget(x::titulo(QStringLiteral("Meus Acessos")));
    GridAcessos = new ui::DBGrid;
    GridAcessos->setObjectName(QStringLiteral("GridAcessos"));
    GridAcessos->setDataSource(xAcessos);
    GridAcessos->setGridReadOnly(true);
    GridAcessos->addColumn(QStringLiteral("PROGRAMA"), QStringLiteral("Modulo"), 320);
    GridAcessos->addColumn(QStringLiteral("INCLUIR"), QStringLiteral("Incluir"), 60);
    GridAcessos->addColumn(QStringLiteral("ALTERAR"), QStringLiteral("Alterar"), 60);
    GridAcessos->addColumn(QStringLiteral("EXCLUIR"), QStringLiteral("Excluir"), 60);
    PintaLinhaGrid(*GridAcessos);
    a->addWidget(GridAcessos, 1);
    BotaoAcessosEmail = x::botao(QStringLiteral("Enviar para meu email os meus acessos"), "BotaoAcessosEmail");
    a->addWidget(BotaoAcessosEmail);
    connect(BotaoAcessosEmail, &QPushButton::clicked, this, ui::guard([this] { EnviarAcessosPorEmail(); }));

    TabDados = new QWidget;
    PageControl1->addTab(TabDados, QStringLiteral("Mudar Dados/Senha"));
    auto* d = new QVBoxLayout(TabDados);
    d->addWidget(x::titulo(QStringLiteral("Meus Dados Pessoais")));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Página Inicial")), 0, 0);
    // Unlike the fields at the top of the dialog, this one and the check box below can be edited,
    // and they write to the user record that Dados holds, not to a copy kept by this page.
    PaginaInicial = new ui::DBEdit(Dados->xVendedor, QStringLiteral("HTML"));
    PaginaInicial->setObjectName(QStringLiteral("PaginaInicial"));
    g->addWidget(PaginaInicial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Senha")), 1, 0);
    BotaoSenha = x::botao(QStringLiteral("Alterar Senha..."), "BotaoSenha");
    g->addWidget(BotaoSenha, 1, 1);
    auto* direto = new ui::DBCheckBox(QStringLiteral("Vai direto p/ Site Selecionado"), Dados->xVendedor,
                                      QStringLiteral("DIRETOAOSITE"));
    DiretoAoSite = direto;
    DiretoAoSite->setObjectName(QStringLiteral("DiretoAoSite"));
    g->addWidget(DiretoAoSite, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Pele (Skin)")), 3, 0);
    Pele = new QComboBox;
    Pele->setObjectName(QStringLiteral("Pele"));
    g->addWidget(Pele, 3, 1);
    d->addLayout(g);
    d->addStretch();
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    BotaoOk = x::botao(QStringLiteral("&Ok"), "BotaoOk");
    BotaoCancela = x::botao(QStringLiteral("&Cancela"), "BotaoCancela");
    barra->addWidget(BotaoOk);
    barra->addWidget(BotaoCancela);
    d->addLayout(barra);
    // The activated signal comes only from a choice made by the user. An index-change signal would
    // also fire while FormActivate clears and refills the list, and would apply a skin nobody
    // picked.
    connect(Pele, &QComboBox::activated, this, ui::guard([this](int i) { PeleEscolhida(Pele->itemText(i)); }));
    connect(BotaoOk, &QPushButton::clicked, this, ui::guard([this] { OkClick(); }));
    connect(BotaoCancela, &QPushButton::clicked, this, ui::guard([this] { CancelaClick(); }));
    connect(BotaoSenha, &QPushButton::clicked, this, ui::guard([this] { TrocarSenha(); }));
}

void TMudarDados::FormActivate()
{
    // The users are loaded before the messages, so the recipient combo can already turn the PARA
    // code of the current message into a name.
    reabre(*Usuarios);
    reabre(*Mensagens);
    // The rights are queried at the first showing and afterwards only if the set is found closed;
    // the other two sets above are read again every time.
    if (!ativado_ || !Acessos->active())
        reabre(*Acessos);
    ativado_ = true;
    // The skins of the installation's folder; only the chosen name is stored.
    Pele->clear();
    Pele->addItem(QStringLiteral("Normal"));
    // Without a configuration or a folder name the list holds just "Normal". Otherwise the
    // folder's .skn files follow it in name order: b.skn and a.skn give Normal, a.skn, b.skn.
    const QString pasta = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("pastaskins")).trimmed()
                                    : QString();
    if (!pasta.isEmpty())
        for (const QString& f : QDir(pasta).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name))
            Pele->addItem(f);
    // Returning from another page also runs the page-change handler, which hides the print
    // controls. If the compose page was already current Qt sends no signal, and they are hidden
    // already.
    PageControl1->setCurrentIndex(0);
    estadoMensagens();
}

// Browsing with rows enables moving, editing, deleting and a new message; browsing with none
// leaves only the new message; Insert and Edit enable only saving and cancelling. So the user
// cannot move off a half-written message with these buttons. A closed set disables all of them.
void TMudarDados::estadoMensagens()
{
    const db::State s = Mensagens->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    const bool temLinha = navegando && !Mensagens->isEmpty();
    // The element type is written out because the list mixes tool buttons and push buttons, from
    // which the compiler could not deduce a common type.
    for (QWidget* b : std::initializer_list<QWidget*>{Primeiro, Anterior, Proximo, Ultimo, BotaoEditar, BotaoExcluir})
        b->setEnabled(temLinha);
    BotaoNova->setEnabled(navegando);
    BotaoGravar->setEnabled(editando);
    BotaoCancelar->setEnabled(editando);
    Estado->setText(s == db::State::Insert ? QStringLiteral("Incluindo...")
                    : s == db::State::Edit ? QStringLiteral("Editando...")
                                           : QStringLiteral("Navegando..."));
}
