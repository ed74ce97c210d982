// The image bank frame: its components, the entry step, the states of its controls and
// the view actions.
#include "support/images/xBancoImagens.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xMostraAuditoria.h"
#include "core/xRotinasGrade.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xFigura.h"
#include "data/xFotografia.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/devices/Scanner.h"

namespace {
namespace WS_UNIDADE {

// The two widths of PainelEsquerdo that AlternaPaineis switches between. The collapsed one is also
// the width of PainelLateral and the side of its square buttons, so when the panel shrinks to 23
// pixels the button strip still fits and the user can expand it again.
constexpr int kLarguraPainel = 481;
constexpr int kLarguraRecolhido = 23;

// The function-local static is built on first use, so a supplier can be registered at any moment
// of program start, whatever the order in which globals are initialised.
std::function<TBancoImagens::Conexao()>& fornecedorBanco()
{
    static std::function<TBancoImagens::Conexao()> f;
    return f;
}

// A registered supplier wins over SGBD, even if what it returns is empty. With neither of them the
// result is an empty Conexao, so callers must be ready for a null database.
TBancoImagens::Conexao conexaoPadrao()
{
    if (fornecedorBanco())
        return fornecedorBanco()();
    if (SGBD)
        return {SGBD->Imagens, SGBD->TransImagens};
    return {};
}

QToolButton* botaoLateral(QWidget* pai, const QString& dica, const QString& texto)
{
    auto* b = new QToolButton(pai);
    b->setToolTip(dica);
    b->setText(texto);
    b->setAutoRaise(true);
    b->setFixedSize(kLarguraRecolhido, kLarguraRecolhido);
    return b;
}

}  // namespace WS_UNIDADE
}  // namespace

TBancoImagens::Conexao TBancoImagens::BancoPadrao()
{
    return WS_UNIDADE::conexaoPadrao();
}

// Replaces the earlier supplier; an empty function brings back the SGBD connection. Frames already
// built keep the banco_ they took in their constructor, so register it before creating them.
void TBancoImagens::DefineBancoPadrao(std::function<Conexao()> fornecedor)
{
    WS_UNIDADE::fornecedorBanco() = std::move(fornecedor);
}

// The order matters: MontaTela creates the labels, buttons and menu actions that
// xImagensStateChange then writes to. Virtual calls made from here run this class's versions,
// because a derived part such as TBancoIMGeral doesn't exist yet; a subclass has to apply its own
// states after this constructor.
TBancoImagens::TBancoImagens(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : BancoImagensQuadro(parent), banco_(banco), transacao_(transacao)
{
    setObjectName(QStringLiteral("BancoImagens"));
    // Database and transaction are replaced as a pair. A transaction passed without a database is
    // dropped, so the frame doesn't mix one connection's transaction with another's database.
    if (!banco_) {
        const Conexao c = WS_UNIDADE::conexaoPadrao();
        banco_ = c.banco;
        transacao_ = c.transacao;
    }
    CriaIcones();
    ConfiguraImag();
    MontaTela();
    // Needed because xImagensStateChange leaves the text alone unless the dataset is in Insert,
    // Edit or Browse, so a dataset that is still closed would otherwise show an empty label.
    Estado->setText(QStringLiteral("Navegando"));
    xImagensStateChange();

    // The entry step runs when the focus comes into the frame from outside it.
    ui::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        // Moving from a field outside to DBGrid4 runs Entrada; moving from DBGrid4 to Incluir
        // doesn't, since the old widget was already inside. A null old widget, as when the
        // application gets the focus back, counts as coming from outside, so Entrada has to bear
        // being run repeatedly.
        if (agora && isAncestorOf(agora) && !(antes && (antes == this || isAncestorOf(antes))))
            Entrada();
    });
}

TBancoImagens::~TBancoImagens()
{
    // A page on its way is waited for: the scanner belongs to the frame.
    if (tarefaScanner_) {
        // Disconnected before the wait, so that the task's signals no longer reach a frame that is
        // being destroyed. The wait blocks the interface until the task ends, and only then may
        // the object be deleted.
        tarefaScanner_->disconnect(this);
        tarefaScanner_->wait();
        delete tarefaScanner_;
    }
    // The hooks are cleared so that a data or state change during the rest of the teardown can't
    // call back into the frame.
    xImagens->onDataChange = nullptr;
    xImagens->onStateChange = nullptr;
    if (DocumentoPDF)
        DocumentoPDF->close();
}

// ---------------------------------------------------------------- widgets

void TBancoImagens::MontaTela()
{
    // PainelEsquerdo must exist before MontaLateral and MontaBotoes, which use it as parent.
    // DBGrid4, Foto and DBRichEdit4 aren't created by the layout methods, only given a parent and
    // configured, so they have to exist before this runs.
    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(2);

    PainelEsquerdo = new QWidget(this);
    PainelEsquerdo->setObjectName(QStringLiteral("PainelEsquerdo"));
    PainelEsquerdo->setFixedWidth(WS_UNIDADE::kLarguraPainel);
    auto* esquerdo = new QHBoxLayout(PainelEsquerdo);
    esquerdo->setContentsMargins(0, 0, 0, 0);
    esquerdo->setSpacing(2);

    MontaLateral();
    esquerdo->addWidget(PainelLateral);

    auto* lista = new QVBoxLayout;
    lista->setSpacing(2);
    Estado = new QLabel(PainelEsquerdo);
    Estado->setObjectName(QStringLiteral("Estado"));
    lista->addWidget(Estado);

    DBGrid4->setParent(PainelEsquerdo);
    DBGrid4->setAllowAppend(false);
    DBGrid4->allowAppend = false;
    DBGrid4->addColumn(QStringLiteral("DATA"), {}, 65);
    DBGrid4->addColumn(QStringLiteral("NOME"), {}, 278);
    DBGrid4->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Selecionar")).setCheck(true);
    // linha counts from 0 and records from 1: row 0 is record 1 and gets the colour, row 1 is
    // record 2 and keeps the grid's own style. Without Dados no row is coloured.
    DBGrid4->setCellStyle([this](int linha, int, ui::CellStyle& estilo) {
        // Odd record numbers in the company's row colour; the grid paints the selection.
        if ((linha + 1) % 2 == 1 && Dados) {
            estilo.background = Dados->CorDBGrid;
            estilo.foreground = Qt::black;
        }
    });
    lista->addWidget(DBGrid4, 1);

    MontaBotoes();
    lista->addWidget(PainelBotoes);
    lista->addWidget(PainelImpressao);
    esquerdo->addLayout(lista, 1);
    principal->addWidget(PainelEsquerdo);

    MontaAbas();
    principal->addWidget(PageControl1, 1);
    MontaMenus();
}

// These buttons stay in reach when AlternaPaineis hides the rest of the left panel, which is why
// the full screen toggle lives here and not among the editing buttons.
void TBancoImagens::MontaLateral()
{
    using WS_UNIDADE::botaoLateral;
    PainelLateral = new QWidget(PainelEsquerdo);
    PainelLateral->setObjectName(QStringLiteral("PainelLateral"));
    PainelLateral->setFixedWidth(WS_UNIDADE::kLarguraRecolhido);
    auto* l = new QVBoxLayout(PainelLateral);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    Auditoria = botaoLateral(PainelLateral, QStringLiteral("Auditoria de Procedimento Conta"), QStringLiteral("A"));
    Expandir = botaoLateral(PainelLateral, QStringLiteral("Expandir Imagem/Imagem Normal"), QStringLiteral("E"));
    TelaCheia = botaoLateral(PainelLateral, QStringLiteral("Tela Cheia"), QStringLiteral("T"));
    Anterior = botaoLateral(PainelLateral, QStringLiteral("Registro Anterior"), QStringLiteral("<"));
    Posterior = botaoLateral(PainelLateral, QStringLiteral("Registros Posterior"), QStringLiteral(">"));
    CopiarArea =
        botaoLateral(PainelLateral, QStringLiteral("Copiar imagem para Area de Transferencia"), QStringLiteral("C"));
    for (QToolButton* b : {Auditoria, Expandir, TelaCheia, Anterior, Posterior, CopiarArea})
        l->addWidget(b);
    l->addStretch(1);

    ui::connect(Auditoria, &QToolButton::clicked, this, &TBancoImagens::AuditoriaClick);
    ui::connect(Expandir, &QToolButton::clicked, this, &TBancoImagens::ExpandirClick);
    ui::connect(TelaCheia, &QToolButton::clicked, this, &TBancoImagens::TelaCheiaClick);
    ui::connect(Anterior, &QToolButton::clicked, this, &TBancoImagens::AnteriorClick);
    ui::connect(Posterior, &QToolButton::clicked, this, &TBancoImagens::PosteriorClick);
    ui::connect(CopiarArea, &QToolButton::clicked, this, &TBancoImagens::CopiarAreaClick);
}

void TBancoImagens::MontaBotoes()
{
    PainelBotoes = new QWidget(PainelEsquerdo);
    PainelBotoes->setObjectName(QStringLiteral("PainelBotoes"));
    auto* g = new QGridLayout(PainelBotoes);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(2);
    const auto botao = [this](const QString& texto) {
        auto* b = new QPushButton(texto, PainelBotoes);
        // Without this, Enter pressed in a field could trigger one of these buttons when the frame
        // sits in a dialog.
        b->setAutoDefault(false);
        return b;
    };
    Incluir = botao(QStringLiteral("Incluir Imagem"));
    Arquivo = botao(QStringLiteral("Arquivo"));
    Arquivo->setToolTip(QStringLiteral("Incluir Imagem de Arquivo"));
    Scanner = botao(QStringLiteral("Scannear"));
    Gravar = botao(QStringLiteral("Gravar Imagem"));
    Cancelar = botao(QStringLiteral("Cancelar Imagem"));
    Excluir = botao(QStringLiteral("Excluir"));
    BitBtn1 = botao(QStringLiteral("Colar"));
    BotaoCamera = botao(QStringLiteral("Fotografar"));
    g->addWidget(Incluir, 0, 0);
    g->addWidget(Arquivo, 0, 1);
    g->addWidget(Scanner, 0, 2);
    g->addWidget(Gravar, 1, 0);
    g->addWidget(Cancelar, 1, 1);
    g->addWidget(Excluir, 1, 2);
    g->addWidget(BitBtn1, 2, 0);
    g->addWidget(BotaoCamera, 2, 1);

    PainelImpressao = new QWidget(PainelEsquerdo);
    PainelImpressao->setObjectName(QStringLiteral("PainelImpressao"));
    auto* p = new QGridLayout(PainelImpressao);
    p->setContentsMargins(0, 0, 0, 0);
    p->setSpacing(2);
    Impressora = new QPushButton(QStringLiteral("Imprimir"), PainelImpressao);
    Impressora->setAutoDefault(false);
    Paisagem = new QCheckBox(QStringLiteral("Imprimir em modo paisagem"), PainelImpressao);
    Redimensionar = new QCheckBox(QStringLiteral("Redimensionar Imagem para caber"), PainelImpressao);
    // Besides normal printing, this box's state is what EnviaEmailClick in TBancoIMGeral hands to
    // PreparaImpressao for the mailed PDF.
    Redimensionar->setChecked(true);
    Cabecalho = new QCheckBox(QStringLiteral("Imprimir Com Cabeçalio da Empresa"), PainelImpressao);
    Cabecalho->setChecked(true);
    p->addWidget(Impressora, 0, 0, 3, 1);
    p->addWidget(Paisagem, 0, 1);
    p->addWidget(Redimensionar, 1, 1);
    p->addWidget(Cabecalho, 2, 1);

    // The lambdas drop the signal's checked argument and call the methods through this, so an
    // override such as ArquivoClick or ImpressoraClick in TBancoIMGeral is the one that runs.
    ui::connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(Arquivo, &QPushButton::clicked, this, [this] { ArquivoClick(); });
    ui::connect(Scanner, &QPushButton::clicked, this, [this] { ScannerClick(); });
    ui::connect(Gravar, &QPushButton::clicked, this, [this] { GravarImagemClick(); });
    ui::connect(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    ui::connect(Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connect(BotaoCamera, &QPushButton::clicked, this, [this] { BotaoCameraClick(); });
    ui::connect(Impressora, &QPushButton::clicked, this, [this] { ImpressoraClick(); });
    // A double click on the editing buttons' panel files an invoice.
    PainelBotoes->installEventFilter(this);
}

// Returning true consumes the double click. The call goes through ui::guarded because an exception
// must not escape into Qt's event delivery, and this path has no ui::connect around it. An
// override of this filter must forward to it, or the double click stops filing invoices.
bool TBancoImagens::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == PainelBotoes && evento->type() == QEvent::MouseButtonDblClick) {
        ui::guarded([this] { NotaFiscalClick(); });
        return true;
    }
    return BancoImagensQuadro::eventFilter(objeto, evento);
}

void TBancoImagens::MontaAbas()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabImagem = new QWidget;
    auto* pilha = new QVBoxLayout(TabImagem);
    pilha->setContentsMargins(0, 0, 0, 0);
    AreaFoto = new QScrollArea(TabImagem);
    AreaFoto->setObjectName(QStringLiteral("AreaFoto"));
    AreaFoto->setWidgetResizable(true);
    AreaFoto->setStyleSheet(QStringLiteral("QScrollArea { background: black; }"));
    Foto->fundo = Qt::black;
    Foto->alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    Foto->onDblClick = [this] { ArquivoClick(); };
    // The scroll area takes ownership of Foto here. AplicaEsticar later switches the resizable
    // flag, which decides whether Foto follows the viewport or keeps a size of its own.
    AreaFoto->setWidget(Foto);
    pilha->addWidget(AreaFoto);
    PanelPDF = new QWidget(TabImagem);
    PanelPDF->setObjectName(QStringLiteral("PanelPDF"));
    auto* pdf = new QVBoxLayout(PanelPDF);
    pdf->setContentsMargins(0, 0, 0, 0);
    DocumentoPDF = new QPdfDocument(this);
    VisorPDF = new QPdfView(PanelPDF);
    VisorPDF->setObjectName(QStringLiteral("VisorPDF"));
    VisorPDF->setPageMode(QPdfView::PageMode::MultiPage);
    VisorPDF->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    VisorPDF->setDocument(DocumentoPDF);
    pdf->addWidget(VisorPDF);
    pilha->addWidget(PanelPDF);
    // PanelPDF shares the tab with AreaFoto and starts hidden; Entrada swaps the two when the
    // current record is a PDF.
    PanelPDF->hide();
    PageControl1->addTab(TabImagem, QStringLiteral("Imagem Individual"));

    TabLista = new QWidget;
    auto* lista = new QVBoxLayout(TabLista);
    lista->setContentsMargins(0, 0, 0, 0);
    PainelImagens = new QScrollArea(TabLista);
    PainelImagens->setObjectName(QStringLiteral("PainelImagens"));
    ConteudoImagens = new QWidget;
    ConteudoImagens->setObjectName(QStringLiteral("ConteudoImagens"));
    PainelImagens->setWidget(ConteudoImagens);
    lista->addWidget(PainelImagens);
    PageControl1->addTab(TabLista, QStringLiteral("Lista de Imagens"));

    TabObservacoes = new QWidget;
    auto* obs = new QVBoxLayout(TabObservacoes);
    auto* titulo = new QLabel(QStringLiteral("Observações sobre o Documento"), TabObservacoes);
    obs->addWidget(titulo);
    DBRichEdit4->setParent(TabObservacoes);
    obs->addWidget(DBRichEdit4, 1);
    PageControl1->addTab(TabObservacoes, QStringLiteral("Observações"));

    // Connected after the tabs are in, because adding the first tab already emits currentChanged
    // and would run the handler on a half-built frame.
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, &TBancoImagens::PageControl1Change);
}

void TBancoImagens::MontaMenus()
{
    MontaMenuTipos();
    DBGrid4->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scrolling view reports the menu position in viewport coordinates, so it is mapped through
    // the viewport; mapping through the grid itself would shift the menu by the height of the
    // header. Foto is mapped directly because it is no scrolling view.
    ui::connect(DBGrid4, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { PopupTipos->popup(DBGrid4->viewport()->mapToGlobal(p)); });

    PopupFoto = new QMenu(this);
    PopupFoto->setObjectName(QStringLiteral("PopupFoto"));
    ImportarImagens = PopupFoto->addAction(QStringLiteral("Importar Imagens"));
    PopupFoto->setDefaultAction(ImportarImagens);
    ExportarArquivo = PopupFoto->addAction(QStringLiteral("&Exportar para Arquivo"));
    ExportarTudo = PopupFoto->addAction(QStringLiteral("Exportar tudo"));
    AbrirArquivo = PopupFoto->addAction(QStringLiteral("&Abrir Arquivo (Exibir por exmplo um PDF)"));
    LimparConteudo = PopupFoto->addAction(QStringLiteral("&Limpar Conteudo do Objeto/Imagem"));
    EnviarEmail = PopupFoto->addAction(QStringLiteral("Enviar por &Email"));
    CopiarMemoria = PopupFoto->addAction(QStringLiteral("Copiar da Memoria"));
    ui::connect(CopiarMemoria, &QAction::triggered, this, [this] { BitBtn1Click(); });
    LigaSaidas();
    Foto->setContextMenuPolicy(Qt::CustomContextMenu);
    ui::connect(Foto, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { PopupFoto->popup(Foto->mapToGlobal(p)); });
}

void TBancoImagens::CarregaFigurasBotoes()
{
    CarregaBotoesEdicao(Incluir, nullptr, Excluir, Gravar, Cancelar);
}

// ---------------------------------------------------------------- entry step and states

void TBancoImagens::AbreImagens(const QString& tipo)
{
    // The query has to be closed before its parameter changes and reopened to fetch the new type's
    // records. Entrada then finds Imag active and doesn't open it again. If the focus was outside
    // the frame, the final setFocus runs Entrada once more through the focusChanged connection.
    Imag->close();
    Imag->param(QStringLiteral("tipo")).setValue(tipo);
    CarregaFigurasBotoes();
    Imag->open();
    Entrada();
    DBGrid4->setFocus();
}

void TBancoImagens::Entrada()
{
    CarregaFigurasBotoes();
    if (Dados)
        DBGrid4->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: %1; }").arg(Dados->CorDBGridTit.name()));
    // Imag is opened only if it is closed, so coming back into the frame keeps the current record
    // and any edit in progress.
    if (!Imag->active()) {
        CarregaFigurasBotoes();
        Imag->open();
    }
    xImagensStateChange();
    // For a PDF record the viewer takes the place of the picture and the print controls disappear.
    // While a record is being inserted both displays stay hidden, so the previous document isn't
    // shown under the new one. Subclasses whose MostraVisorPDF returns false skip this whole
    // block.
    if (MostraVisorPDF() && Imag->field(QStringLiteral("EXTENSAO")).asString() == QLatin1String("PDF")) {
        MostraImpressao(false);
        AreaFoto->hide();
        if (Imag->state() == db::State::Insert) {
            PanelPDF->hide();
        } else {
            MostraPDF(false);
            PanelPDF->show();
        }
    }
}

bool TBancoImagens::navegando() const
{
    return Imag->state() == db::State::Browse;
}

bool TBancoImagens::editando() const
{
    return Imag->state() == db::State::Insert || Imag->state() == db::State::Edit;
}

// The one place that turns the dataset's state into enabled controls; a new button or action that
// depends on the state belongs in here. Browse and edit are never true together, and with a closed
// dataset both are false, so navigation, printing and saving are all disabled.
void TBancoImagens::xImagensStateChange()
{
    switch (Imag->state()) {
    case db::State::Insert: Estado->setText(QStringLiteral("Incluindo...")); break;
    case db::State::Edit: Estado->setText(QStringLiteral("Editando...")); break;
    case db::State::Browse: Estado->setText(QStringLiteral("Navegando...")); break;
    default: break;
    }
    const bool browse = navegando();
    const bool edicao = editando();
    for (QWidget* w : std::initializer_list<QWidget*>{Incluir, Impressora, Expandir, TelaCheia, Anterior, Posterior})
        w->setEnabled(browse);
    for (QAction* a : {EnviarEmail, ImportarImagens, ExportarArquivo, ExportarTudo, AbrirArquivo, LimparConteudo})
        a->setEnabled(browse);
    // Only the master user deletes documents, whatever the state was before.
    Excluir->setEnabled(browse && Dados && Dados->UsuarioLogado() == 1);
    Gravar->setEnabled(edicao);
    Cancelar->setEnabled(edicao);
    Arquivo->setEnabled(edicao);
    // digitalizando_ keeps the button off while a page is still coming in, so a second scan can't
    // be started over the first.
    Scanner->setEnabled(edicao && !digitalizando_);
    // Depends on whether a camera function has been registered, not on the record's state, and is
    // looked up again at every state change.
    BotaoCamera->setEnabled(bool(Fotografia().Abre));
}

// ---------------------------------------------------------------- view actions

void TBancoImagens::IncluirClick()
{
    // The append comes first so that the focus lands on the grid with the new record already
    // current.
    Imag->append();
    DBGrid4->setFocus();
    DBGrid4->setSelectedIndex(1);
}

void TBancoImagens::ExcluirClick()
{
    if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Excluir Registro?"), {ui::Button::Yes, ui::Button::No}) ==
        ui::Button::No)
        return;
    Imag->remove();
}

void TBancoImagens::CancelarClick()
{
    Imag->cancel();
}

void TBancoImagens::AuditoriaClick()
{
    const auto texto = [this](const char* campo) { return Imag->field(QString::fromLatin1(campo)).asString(); };
    MostraAuditoria(texto("USER1"), texto("USER2"), texto("DATA1"), texto("DATA2"), {}, {}, {}, {});
}

void TBancoImagens::ExpandirClick()
{
    expandido_ = !expandido_;
    AplicaEsticar();
}

// The factor expandido_ is only the user's wish; the type of the current record can overrule it.
// With expandido_ true, a JPG is stretched to the viewport, while a DOCX keeps its real size. The
// wish is kept, so it applies again when this is next called on a type that allows it. The
// comparison is case-sensitive and expects upper case.
void TBancoImagens::AplicaEsticar()
{
    const QString tipo = Imag->active() ? Imag->field(QStringLiteral("EXTENSAO")).asString() : QString();
    static const QStringList semEsticar = {QStringLiteral("XLSX"), QStringLiteral("RTF"), QStringLiteral("DOC"),
                                           QStringLiteral("XLS"), QStringLiteral("DOCX")};
    const bool esticar = expandido_ && !semEsticar.contains(tipo);
    Foto->setStretch(esticar);
    AreaFoto->setWidgetResizable(esticar);
    // With the resizable flag off the scroll area leaves Foto's size alone, so it is set by hand:
    // the picture's own size, which brings scroll bars when it is larger than the viewport, or the
    // viewport's size when there is no picture.
    if (!esticar)
        Foto->resize(Foto->picture().isNull() ? AreaFoto->viewport()->size() : Foto->picture().size());
}

// Hides or shows everything in the left panel that takes up width, then fixes the panel at 481 or
// 23 pixels. The fixed width has to change too, or hiding the contents would leave an empty strip
// instead of giving the room to the tabs.
void TBancoImagens::AlternaPaineis(bool visiveis)
{
    DBGrid4->setVisible(visiveis);
    DBRichEdit4->setVisible(visiveis);
    PainelBotoes->setVisible(visiveis);
    PainelImpressao->setVisible(visiveis);
    PainelEsquerdo->setFixedWidth(visiveis ? WS_UNIDADE::kLarguraPainel
                                           : WS_UNIDADE::kLarguraRecolhido);
}

void TBancoImagens::TelaCheiaClick()
{
    telaCheia_ = !telaCheia_;
    AlternaPaineis(!telaCheia_);
}

void TBancoImagens::AnteriorClick()
{
    Imag->prior();
}

void TBancoImagens::PosteriorClick()
{
    Imag->next();
}

void TBancoImagens::CopiarAreaClick()
{
    // With no picture the clipboard keeps what it had instead of being overwritten with an empty
    // image.
    if (!Foto->picture().isNull())
        QApplication::clipboard()->setImage(Foto->picture());
}

// Hides the four controls one by one and not PainelImpressao. AlternaPaineis shows and hides that
// panel, and controls hidden here stay hidden when it brings the panel back.
void TBancoImagens::MostraImpressao(bool visivel)
{
    Impressora->setVisible(visivel);
    Paisagem->setVisible(visivel);
    Redimensionar->setVisible(visivel);
    Cabecalho->setVisible(visivel);
}

void TBancoImagens::PageControl1Change(int pagina)
{
    // The old thumbnails are released before new ones are built, so returning to the list doesn't
    // pile them up. The side panels are hidden first to give the thumbnails the full width.
    if (PageControl1->widget(pagina) == TabLista) {
        LiberaMiniaturas();
        AlternaPaineis(false);
        MontaMiniaturas();
    } else {
        AlternaPaineis(true);
        // The panels have just been shown again, so the flag is cleared to match; otherwise the
        // next click on TelaCheia would only show them once more instead of hiding them.
        telaCheia_ = false;
    }
    paginaAnterior_ = pagina;
}
