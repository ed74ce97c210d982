// Layout of the desk, its keys, the buttons that follow the header's state, the display
// rules of the current header and item, and the inner tab strip the form draws itself.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Background.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "support/exams/xCadNotaExame.h"

namespace {
namespace WS_UNIDADE {

// The parent owns the button. With a null layout it is only created, and the caller has to place
// it.
QPushButton* Botao(const QString& texto, const QString& dica, QWidget* dono, QBoxLayout* onde)
{
    auto* b = new QPushButton(texto, dono);
    b->setToolTip(dica);
    if (onde)
        onde->addWidget(b);
    return b;
}

// A colour that was never set is invalid; the widget then keeps its normal background.
void Pinta(QWidget* w, const QColor& cor)
{
    if (!cor.isValid())
        return;
    ui::paintBackground(w, cor);
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the whole form in an order that matters: the tabs come before the header and list that
// are parented to them, and the event filter goes in last so that it reaches the controls created
// on the way. The data sources the controls bind to must exist before this runs.
void TCad_NotaExame::CriaTela()
{
    namespace x = WS_UNIDADE;
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setTabPosition(QTabWidget::East);
    raiz->addWidget(PageControl1);
    TabFicha = new QWidget;
    TabLista = new QWidget;
    PageControl1->addTab(TabFicha, QStringLiteral("Ficha do Exame"));
    PageControl1->addTab(TabLista, QString::fromUtf8("Lista de Solicitações do Paciente"));

    auto* ficha = new QVBoxLayout(TabFicha);
    // Top bar.
    auto* topo = new QFrame(TabFicha);
    x::Pinta(topo, Dados->CorTitulo);
    auto* lt = new QHBoxLayout(topo);
    lt->addWidget(new QLabel(QString::fromUtf8("Número"), topo));
    EditNumero = new ui::DBEdit(xExames1, QStringLiteral("A_NOTAMED"), topo);
    EditNumero->setReadOnly(true);
    lt->addWidget(EditNumero);
    BotaoBusca = x::Botao(QStringLiteral("Busca pelo Codigo   F6"), {}, topo, lt);
    BotaoAuditoria = x::Botao(QString::fromUtf8("Auditória - F12"), {}, topo, lt);
    lt->addStretch();
    BotaoAjuda = x::Botao(QStringLiteral("?"), QStringLiteral("Ajuda"), topo, lt);
    ficha->addWidget(topo);
    ficha->addWidget(CriaCabecalho());

    // Inner tabs.
    PageControl2 = new QTabBar(TabFicha);
    // Without tracking, Qt sends mouse moves only while a button is held, and eventFilter could
    // not follow the hovered tab.
    PageControl2->setMouseTracking(true);
    PageControl2->setDrawBase(false);
    // The loop at the end of this method installs the same filter again. Qt then moves it instead
    // of adding a second one, so the strip's events are still handled once.
    PageControl2->installEventFilter(this);
    Paginas2 = new QStackedWidget(TabFicha);
    TabExames = CriaPaginaExames();
    // Only an empty page here; CriaPaginaLaudos puts the layout, search box and grid into it.
    TabLaudos = new QWidget;
    TabMatMed = new QWidget;
    TabImagens = new QWidget;
    auto* li = new QVBoxLayout(TabImagens);
    BancoImagens1 = BancoImagensQuadro::Cria(TabImagens);
    li->addWidget(BancoImagens1);
    const std::pair<QWidget*, const char*> paginas[] = {
        {TabExames, "Exames"}, {TabLaudos, "Laudos Emitidos"}, {TabMatMed, "Mat/Med"}, {TabImagens, "Imagens"}};
    // Tab and page are added in the same step, so they share an index; the handler below passes
    // the tab's index straight to the page stack. A page added to only one of them would shift
    // those after it.
    for (const auto& [pagina, titulo] : paginas) {
        PageControl2->addTab(QString::fromUtf8(titulo));
        Paginas2->addWidget(pagina);
    }
    // Connected after the tabs are added, since adding the first one already changes the current
    // index. Images need the extra call because MostraCabecalho loads them only while their page
    // is in front: request 123 is looked up as "exame123".
    ui::connect(PageControl2, &QTabBar::currentChanged, this, [this](int i) {
        Paginas2->setCurrentIndex(i);
        if (Paginas2->currentWidget() == TabImagens)
            MostraCabecalho();
    });
    ficha->addWidget(PageControl2);
    ficha->addWidget(Paginas2, 1);

    // Bottom bar.
    auto* baixo = new QHBoxLayout;
    Incluir = x::Botao(QStringLiteral("Incluir"), QStringLiteral("Incluir"), TabFicha, baixo);
    Confirmar = x::Botao(QStringLiteral("Gravar"), QStringLiteral("Gravar"), TabFicha, baixo);
    NaoConfirmar = x::Botao(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), TabFicha, baixo);
    BitBtn1 = x::Botao(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), TabFicha, baixo);
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), TabFicha);
    baixo->addWidget(DiretoImpressora);
    Alterar = x::Botao(QStringLiteral("Alterar"), QStringLiteral("Alterar"), TabFicha, baixo);
    Excluir = x::Botao(QStringLiteral("Excluir"), QStringLiteral("Excluir"), TabFicha, baixo);
    BotaoExporta = x::Botao(QStringLiteral("Exportar p/CPS"), QStringLiteral("Exportar p/CPS"), TabFicha, baixo);
    BotaoExporta->hide();
    auto* rotuloEnvio = new QLabel(QString::fromUtf8("Enviar para o Laboratório"), TabFicha);
    rotuloEnvio->setToolTip(QString::fromUtf8("Enviar a Solicitação para o setor de diagnostico"));
    baixo->addWidget(rotuloEnvio);
    BitBtn4 = x::Botao(QString::fromUtf8("Enviar para o Laboratório"), QString::fromUtf8("Enviar para o Laboratório"),
                       TabFicha, baixo);
    LabelAvaliacaoEsp = new QLabel(QStringLiteral("Avaliação de Especialista"), TabFicha);
    baixo->addWidget(LabelAvaliacaoEsp);
    BotaoAvaliacaoEsp = x::Botao(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), TabFicha, baixo);
    DiretoAvaliacaoEsp = new QCheckBox(QStringLiteral("Direto p/ Impressora"), TabFicha);
    baixo->addWidget(DiretoAvaliacaoEsp);
    baixo->addStretch();
    ficha->addLayout(baixo);
    CarregaBotoesEdicao(Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    FiguraDoBotao(BitBtn1, QStringLiteral("Print1.bmp"));
    FiguraDoBotao(BotaoAvaliacaoEsp, QStringLiteral("Print1.bmp"));
    FiguraDoBotao(BotaoHorario, QStringLiteral("relogioparede.bmp"));
    FiguraDoBotao(BitBtn4, QStringLiteral("commit.bmp"));
    // The prints are wired by their own unit; until then their buttons stay off.
    for (QPushButton* b : {BitBtn1, BotaoAvaliacaoEsp})
        b->setProperty("semAcao", true);

    // Has to come before the filter loop below, or the list's grid would miss the Enter handling.
    CriaLista();

    ui::connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(Alterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    ui::connect(Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    ui::connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    ui::connect(BotaoBusca, &QPushButton::clicked, this, [this] { BuscaCodigoClick(); });
    ui::connect(BotaoAuditoria, &QPushButton::clicked, this, [this] { AuditoriaClick(); });
    ui::connect(BotaoAjuda, &QPushButton::clicked, this, [this] { AjudaClick(); });
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabLista)
            ListaShow();
    });
    // Each key calls the same method as its button, so both ways lead through the same code.
    const struct {
        QKeySequence tecla;
        void (TCad_NotaExame::*acao)();
    } atalhos[] = {{QKeySequence(Qt::CTRL | Qt::Key_N), &TCad_NotaExame::IncluirClick},
                   {QKeySequence(Qt::CTRL | Qt::Key_G), &TCad_NotaExame::ConfirmarClick},
                   {QKeySequence(Qt::CTRL | Qt::Key_E), &TCad_NotaExame::AlterarClick},
                   {QKeySequence(Qt::Key_Escape), &TCad_NotaExame::NaoConfirmarClick}};
    for (const auto& a : atalhos) {
        auto* s = new QShortcut(a.tecla, this);
        // The keys work only while the focus is in this form or one of its children, so other
        // windows can use the same combinations.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // The lambda keeps its own copy of the method pointer; the array it comes from is gone
        // once CriaTela returns, long before a key is pressed.
        auto acao = a.acao;
        // The matching button decides whether the key may act: Ctrl+G does nothing while browsing,
        // because AtualizaBotoes has disabled Confirmar. The last branch takes whatever is left,
        // now Escape, so a new shortcut needs its own branch or it follows the state of
        // NaoConfirmar.
        ui::connect(s, &QShortcut::activated, this, [this, acao] {
            QPushButton* b = acao == &TCad_NotaExame::IncluirClick     ? Incluir
                             : acao == &TCad_NotaExame::ConfirmarClick ? Confirmar
                             : acao == &TCad_NotaExame::AlterarClick   ? Alterar
                                                                       : NaoConfirmar;
            if (b->isEnabled())
                (this->*acao)();
        });
    }
    // The form sees every key first: Enter moves to the next control everywhere.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Builds the header panel on TabFicha, which must already exist, and returns it for CriaTela to
// place. Its fields are bound to xExames1, while the two labels for names have no binding and are
// filled by the display methods.
QWidget* TCad_NotaExame::CriaCabecalho()
{
    namespace x = WS_UNIDADE;
    auto* painel = new QFrame(TabFicha);
    x::Pinta(painel, Dados->CorDBGrid);
    auto* g = new QGridLayout(painel);
    g->addWidget(new QLabel(QStringLiteral("Data"), painel), 0, 0);
    EditData = new ui::DBEdit(xExames1, QStringLiteral("DATAHORA"), painel);
    EditData->setReadOnly(true);
    EditData->setToolTip(QString::fromUtf8("Este campo é somente leitura"));
    g->addWidget(EditData, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Profissional"), painel), 0, 2);
    EditMedico = new ui::DBEdit(xExames1, QStringLiteral("A_MEDICOS"), painel);
    g->addWidget(EditMedico, 0, 3);
    NomeMedico = new QLabel(painel);
    g->addWidget(NomeMedico, 0, 4);
    BotaoMedico = new QPushButton(QStringLiteral("Busca Profissional"), painel);
    g->addWidget(BotaoMedico, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Cid"), painel), 1, 0);
    EditCid = new ui::DBEdit(xExames1, QStringLiteral("A_CID"), painel);
    g->addWidget(EditCid, 1, 1);
    BotaoCid = new QPushButton(QStringLiteral("Pesquisar Cid"), painel);
    g->addWidget(BotaoCid, 1, 2);
    DescricaoCid = new QLabel(painel);
    g->addWidget(DescricaoCid, 1, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Tratamento"), painel), 2, 0);
    EditTratamento = new ui::DBEdit(xExames1, QStringLiteral("TRATAMENTO"), painel);
    g->addWidget(EditTratamento, 2, 1);
    // Bound to the same field as the edit before it: a code typed there and a name picked here
    // both store TRATAMENTO. MostraCabecalho therefore enables and disables the two together.
    ComboTratamento = new ui::DBLookupComboBox(painel);
    ComboTratamento->bind(xExames1, QStringLiteral("TRATAMENTO"));
    ComboTratamento->setList(xTratamentos, QStringLiteral("TRATAMENTO"), QStringLiteral("NOME"));
    g->addWidget(ComboTratamento, 2, 2, 1, 2);
    CheckUrgente = new ui::DBCheckBox(QStringLiteral("Urgente"), xExames1, QStringLiteral("URGENTE"), painel);
    g->addWidget(CheckUrgente, 2, 4);
    TipoVisita = new ui::DBRadioGroup(QString::fromUtf8(" Tipo de Avaliação "), painel);
    // Labels and stored values pair by position, so "Interconsulta" stores "I". MostraCabecalho
    // tests for these letters; changing one here means changing it there.
    TipoVisita->setItems({QStringLiteral("Exames"), QStringLiteral("Interconsulta"), QStringLiteral("Acompanhamento")},
                         {QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("A")});
    TipoVisita->setColumns(3);
    TipoVisita->bind(xExames1, QStringLiteral("TIPOVISITA"));
    g->addWidget(TipoVisita, 3, 0, 1, 3);
    LabelEspecialidade = new QLabel(QStringLiteral("Especialidade da Interconsulta"), painel);
    g->addWidget(LabelEspecialidade, 3, 3);
    ComboEspecialidade = new ui::DBLookupComboBox(painel);
    ComboEspecialidade->bind(xExames1, QStringLiteral("ESPECIALIDADE"));
    ComboEspecialidade->setList(xEspecialidades, QStringLiteral("CODESP"), QStringLiteral("NOME"));
    g->addWidget(ComboEspecialidade, 3, 4);
    LabelEnviado = new QLabel(QStringLiteral("ENVIADO"), painel);
    LabelEnviado->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(LabelEnviado, 3, 5);
    // The ward stock request fields of the "Mat/Med" tab.
    PainelEstoque = new QWidget(painel);
    auto* le = new QHBoxLayout(PainelEstoque);
    le->addWidget(new QLabel(QStringLiteral("Estoque:"), PainelEstoque));
    le->addWidget(new QLabel(QString::fromUtf8("Solicitação:"), PainelEstoque));
    PainelEstoque->hide();
    g->addWidget(PainelEstoque, 4, 0, 1, 6);
    // With automatic editing off, touching a bound control is not meant to put the header into
    // edit; that is left to explicit actions such as Incluir and Alterar.
    xExames1->autoEdit = false;
    ui::connect(BotaoMedico, &QPushButton::clicked, this, [this] { ConsultaMedicoCabecalho(); });
    ui::connect(BotaoCid, &QPushButton::clicked, this, [this] { ConsultaCidCabecalho(); });
    return painel;
}

// Fills TabLista with a grid for choosing a request, not for typing: cell editing is off, a whole
// row is selected and a double click hands over to ListaDblClick.
void TCad_NotaExame::CriaLista()
{
    auto* v = new QVBoxLayout(TabLista);
    GradeLista = new ui::DBGrid(xLista, TabLista);
    GradeLista->setEditingEnabled(false);
    GradeLista->setRowSelect(true);
    GradeLista->setTitleColor(Dados->CorDBGridTit);
    const struct {
        const char* campo;
        const char* titulo;
    } colunas[] = {{"A_NOTAMED", "Exame"},        {"A_CID", "CID"},         {"CODIGOCPS", "Atendimento"},
                   {"DATAHORA", "Data/Hora"},     {"IMPRESSO", "Impresso"}, {"CODIGO", "Usuário"},
                   {"A_NOME", "Profissional"},    {"IMPORTADO", "Importado"}, {"URGENTE", "Urg."},
                   {"TIPOVISITA", "Tipo"}};
    for (const auto& c : colunas)
        GradeLista->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
    Lista->addField(QStringLiteral("DATAHORA"), db::FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    PintaLinhaGrid(*GradeLista);
    GradeLista->onDblClick = [this](ui::DBGrid&) { ListaDblClick(); };
    v->addWidget(GradeLista);
}

// ---------------------------------------------------------------- state and display rules

void TCad_NotaExame::AtualizaBotoes()
{
    // One value drives all the buttons: while browsing, records can be added, changed or deleted,
    // and while editing only storing or cancelling is offered. The shortcuts read these enabled
    // states, so this has to run after each change between the two.
    const bool navegando = !EmEdicao();
    // The null test lets this run while one of these buttons has not been created.
    for (QPushButton* b : {Incluir, Alterar, Excluir, BotaoAuditoria, BotaoECG, BotaoTorax})
        if (b)
            b->setEnabled(navegando);
    // A button marked semAcao in CriaTela stays disabled even while browsing; without this test
    // the first return to browsing would turn it on.
    for (QPushButton* b : {BitBtn1, BotaoAvaliacaoEsp})
        b->setEnabled(navegando && !b->property("semAcao").toBool());
    Confirmar->setEnabled(!navegando);
    NaoConfirmar->setEnabled(!navegando);
    // The first five entries are left as they are. With five or fewer in the list the loop does
    // nothing.
    for (int i = 5; i < BotoesConfiguraveis.size(); ++i)
        BotoesConfiguraveis[i]->setEnabled(navegando);
}

// Brings the display in line with the current request and its attendance, and ends with
// MostraItem, so a caller need not call both. With the dataset closed it returns at once and the
// controls keep their last state.
void TCad_NotaExame::MostraCabecalho()
{
    if (!Exames1->active())
        return;
    const AtendimentoExame a = Atendimento();
    // The first item column is shown only when the attendance's sus() holds. The grid's own flag
    // and the hidden state of the view column are set together so that they cannot disagree.
    if (GradeItens && !GradeItens->columns().empty()) {
        GradeItens->columns().front()->visible = a.sus();
        GradeItens->setColumnHidden(0, !a.sus());
    }
    // The treatment can be entered only under plan code 3; with code 2, for example, both the edit
    // and the combo are disabled.
    EditTratamento->setEnabled(a.codigopla == 3);
    ComboTratamento->setEnabled(a.codigopla == 3);
    MostraCid();
    // An empty dataset has no row to read, except during an insert, when the new row already
    // carries values. That is why emptiness counts only outside editing. The trim removes padding,
    // so "A " still equals "A".
    const QString tipo = Exames1->isEmpty() && !EmEdicao() ? QString()
                                                           : Exames1->field(QStringLiteral("TIPOVISITA")).asString().trimmed();
    // "A" and "I" bring up the specialist print controls; "E" or a blank type hides them.
    const bool especialista = tipo == QLatin1String("A") || tipo == QLatin1String("I");
    for (QWidget* w : {static_cast<QWidget*>(LabelAvaliacaoEsp), static_cast<QWidget*>(BotaoAvaliacaoEsp),
                       static_cast<QWidget*>(DiretoAvaliacaoEsp)})
        w->setVisible(especialista);
    NomeMedico->setText(Exames1->isEmpty() && !EmEdicao() ? QString()
                                                          : Exames1->field(QStringLiteral("A_NOME")).asString());
    // The documents of this request in the image bank.
    if (BancoImagens1 && Paginas2->currentWidget() == TabImagens && !Exames1->isEmpty() && !EmEdicao())
        BancoImagens1->AbreImagens(QStringLiteral("exame") + Exames1->field(QStringLiteral("A_NOTAMED")).asString());
    MostraItem();
}

// Works without an open dataset, unlike MostraCabecalho: it then hides the sent mark and the
// specialty controls.
void TCad_NotaExame::MostraItem()
{
    // The tests below start with this flag, so no field is read when there is neither a row nor an
    // insert in progress.
    const bool vazio = !Exames1->active() || (Exames1->isEmpty() && !EmEdicao());
    LabelEnviado->setVisible(!vazio &&
                             Exames1->field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S"));
    // A filled type is enough, "E" included; only a blank one hides the specialty.
    const bool comTipo = !vazio && !Exames1->field(QStringLiteral("TIPOVISITA")).asString().trimmed().isEmpty();
    LabelEspecialidade->setVisible(comTipo);
    ComboEspecialidade->setVisible(comTipo);
}

// ---------------------------------------------------------------- keys and the inner tab strip

bool TCad_NotaExame::eventFilter(QObject* objeto, QEvent* evento)
{
    // Sees the events of the tab strip and of the controls CriaTela registered before they do.
    // Returning true swallows an event; leaving the switch with break lets the strip handle it as
    // well.
    if (objeto == PageControl2) {
        switch (evento->type()) {
        case QEvent::Paint:
            // The event is swallowed because the strip would otherwise paint its standard tabs
            // over these.
            PintaAbas();
            return true;
        case QEvent::MouseMove: {
            // Outside the tabs tabAt gives -1, which matches no tab when painting. The repaint is
            // asked for only when the index changes, not for each pixel the mouse moves.
            const int i = PageControl2->tabAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
            if (i != FHoverIndex) {
                FHoverIndex = i;
                PageControl2->update();
            }
            break;
        }
        case QEvent::Leave:
            // No further move arrives once the mouse has left, so the last hovered tab would stay
            // highlighted without this.
            FHoverIndex = -1;
            PageControl2->update();
            break;
        default:
            break;
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Return is the main key and Enter the one on the keypad. Since the key is swallowed here,
        // it moves on from a memo too instead of starting a new line.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Qt does not support exceptions that leave an event handler, so work that can touch
            // the database runs inside ui::guarded.
            ui::guarded([this] {
                // The focus may be on the grid or on a cell editor inside it, so both are tested.
                // The cell is committed before the focus moves, while the edit is still the
                // current one.
                if (GradeItens->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == GradeItens)
                    GradeItens->commitPendingEdit();
                focusNextChild();
            });
            return true;
        }
        if (objeto == EditMedico && k->key() == Qt::Key_F1) {
            ui::guarded([this] { ConsultaMedicoCabecalho(); });
            return true;
        }
        // Applies only to keys that reach the grid itself with a column selected; a key typed into
        // a control inside the grid arrives with a different object.
        if (objeto == GradeItens && GradeItens->selectedField()) {
            // F1 or a letter typed in a coded column opens that column's lookup.
            const QString campo = GradeItens->selectedField()->fieldName().toUpper();
            // Shift is allowed, but Ctrl and Alt are not, so Ctrl+C on a coded column does not
            // open a lookup.
            const bool letra = k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z &&
                               !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            const bool consulta = campo == QLatin1String("CODIGOAMB") || campo == QLatin1String("A_MEDICOS") ||
                                  campo == QLatin1String("MATERIAL") || campo == QLatin1String("MNM");
            if (consulta && (k->key() == Qt::Key_F1 || letra)) {
                // Only CODIGOAMB passes the letter on: typing "h" opens its lookup with "H". The
                // other columns, and F1 anywhere, open it with an empty key.
                const QString tecla = letra && campo == QLatin1String("CODIGOAMB") ? k->text().toUpper() : QString();
                ui::guarded([this, campo, tecla] { ConsultaColuna(campo, tecla); });
                // Swallowed so that the letter does not also land in the cell.
                return true;
            }
        }
        // The search is offered only while browsing, so it cannot start over a header that is
        // still being typed.
        if (k->key() == Qt::Key_F6 && k->modifiers() == Qt::NoModifier && Exames1->active() &&
            Exames1->state() == db::State::Browse) {
            ui::guarded([this] { BuscaCodigoClick(); });
            return true;
        }
    }
    // The specialty is stored as soon as its combo loses the focus, without waiting for a button.
    if (evento->type() == QEvent::FocusOut && objeto == ComboEspecialidade)
        ui::guarded([this] { GravaItemPendente(); });
    if (evento->type() == QEvent::FocusIn && (objeto == GradeItens || objeto == MemoJustificativa)) {
        // A new header is stored before its items are typed; a typed item before its texts.
        ui::guarded([this, objeto] {
            if (objeto == GradeItens)
                ConfirmarClick();
            else
                GravaItemPendente();
        });
    }
    // What was not swallowed goes on to its control, so the focus changes handled above still take
    // effect there.
    return QWidget::eventFilter(objeto, evento);
}

// Must be called only during the strip's paint event, where Qt allows a painter on the widget. As
// eventFilter swallows that event, nothing else draws the tabs.
void TCad_NotaExame::PintaAbas()
{
    QPainter p(PageControl2);
    for (int i = 0; i < PageControl2->count(); ++i) {
        const QRect r = PageControl2->tabRect(i);
        QColor fundo = Qt::gray;
        // The current tab is tested first, so hovering over it does not change its colour. Each
        // theme colour has a fixed one to fall back on when it was never set.
        if (i == PageControl2->currentIndex())
            fundo = Dados->CorTitulo.isValid() ? Dados->CorTitulo : QColor(Qt::darkBlue);
        else if (i == FHoverIndex)
            fundo = Dados->CorDBGridTit.isValid() ? Dados->CorDBGridTit : QColor(Qt::darkCyan);
        p.fillRect(r, fundo);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, PageControl2->tabText(i));
    }
}
