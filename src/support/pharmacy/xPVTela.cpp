// Layout, keys, activation and the buttons and panels by state.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xMostraAuditoria.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xMapaOcupacao.h"
#include "platform/ui/Background.h"
#include "platform/ui/Modal.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/ScrollBody.h"
#include "support/pharmacy/xConsultaAlmoxa.h"
#include "support/pharmacy/xPV.h"
#include "support/pharmacy/xPVPaginaAprazamento.h"
#include "support/pharmacy/xPVPaginaPrescricao.h"

namespace {

// `onde` may be null: the button then only gets its parent, and the caller places it, as the two
// patient searches do in their grid.
QPushButton* BotaoPV(const QString& texto, QWidget* dono, QBoxLayout* onde)
{
    auto* b = new QPushButton(texto, dono);
    if (onde)
        onde->addWidget(b);
    return b;
}

// An invalid colour means none was configured, and the widget keeps its default look.
void PintaPV(QWidget* w, const QColor& cor)
{
    if (!cor.isValid())
        return;
    ui::paintBackground(w, cor);
}

// Returns the label so that the caller can keep it when its text changes later, as the attendance
// labels do; fixed captions ignore the result.
QLabel* RotuloPV(const QString& texto, QWidget* dono, QGridLayout* g, int linha, int coluna)
{
    auto* l = new QLabel(texto, dono);
    g->addWidget(l, linha, coluna);
    return l;
}

}  // namespace

// Builds the whole screen once. The data sources xPV1, xPV2, xPV3 and xConteudoKit must exist
// already, because the edits and grids are bound to them as they are created. The order inside
// matters too: the tabs come before the pages that fill them, and the header and footer before the
// lines below that use their panels and buttons.
void TCad_PV::CriaTela()
{
    // The body scrolls rather than making the window taller than the desk area at 1366x768.
    auto* raiz = new QVBoxLayout(ui::scrollBody(this));
    raiz->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setTabPosition(QTabWidget::South);
    raiz->addWidget(PageControl1);
    // Created without a parent, as addTab takes ownership of them. They must exist before the page
    // builders below, which receive them or use them as parent.
    TabPedido = new QWidget;
    TabAnteriores = new QWidget;
    TabPrescricao = new QWidget;
    TabAprazamento = new QWidget;
    PageControl1->addTab(TabPedido, QStringLiteral("Pedido"));
    PageControl1->addTab(TabAnteriores, QStringLiteral("Pedidos Anteriores"));
    PageControl1->addTab(TabPrescricao, QStringLiteral("Prescrição Médica"));
    PageControl1->addTab(TabAprazamento, QStringLiteral("Aprazamento"));
    CriaPaginaAnteriores();
    new TPaginaPrescricao(*this, TabPrescricao);
    new TPaginaAprazamento(*this, TabAprazamento);

    // The order's header and items scroll above its commands, which stay in sight.
    auto* pedido = new QVBoxLayout(TabPedido);
    auto* corpo = new QWidget(TabPedido);
    auto* itens = new QVBoxLayout(ui::scrollBody(corpo));
    itens->setContentsMargins(0, 0, 0, 0);
    itens->addWidget(CriaCabecalho());
    PageControl2 = new QTabWidget(TabPedido);
    TabItens = CriaPaginaItens();
    TabKits = CriaPaginaKits();
    TabObservacao = new QWidget;
    auto* obs = new QVBoxLayout(TabObservacao);
    obs->addWidget(new QLabel(QStringLiteral("Observações sobre o Pedido"), TabObservacao));
    MemoObservacao = new ui::DBMemo(xPV1, QStringLiteral("OBSERVACAO"), TabObservacao);
    obs->addWidget(MemoObservacao);
    PageControl2->addTab(TabItens, QStringLiteral("Itens Individuais"));
    PageControl2->addTab(TabKits, QStringLiteral("Kits"));
    PageControl2->addTab(TabObservacao, QStringLiteral("Observação"));
    itens->addWidget(PageControl2, 1);
    pedido->addWidget(corpo, 1);
    pedido->addWidget(CriaRodape());
    ui::sizeToCurrentPage(PageControl1);
    // The contents of a kit are loaded when the kit page comes to the front, so the other pages do
    // not pay for that query.
    ui::connect(PageControl2, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl2->currentWidget() == TabKits)
            AbreConteudoKit();
    });

    // The panel is hidden, not left out: its edits, labels and buttons exist in both cases, and
    // the rest of the form uses them without testing.
    PainelAtendimento->setVisible(!SemProntuario);
    // Needs the nine buttons that CriaRodape has just created.
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Gravar, Cancelar);
    const QString figura = QCoreApplication::applicationDirPath() + QStringLiteral("/figuras/Print1.bmp");
    // The picture is optional and is looked for beside the program; without it the button stays as
    // it was built.
    if (QFile::exists(figura))
        FiguraDoBotao(BotaoImprimir, figura);
    // findField is asked first because the company table may lack this column. Only the wording
    // changes for type 4: the button still runs ImprimirClick.
    if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty() &&
        Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA")) &&
        Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString().trimmed() == QLatin1String("4")) {
        BotaoImprimir->setText(QStringLiteral("Confirmar"));
        BotaoImprimir->setToolTip(QStringLiteral("Confirmar"));
    }

    // Ties a key to this form. The context limits it to when the focus is in the form or one of
    // its children, so the same key can serve another window.
    const auto atalho = [this](const QKeySequence& tecla, const std::function<void()>& acao) {
        auto* s = new QShortcut(tecla, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        ui::connect(s, &QShortcut::activated, this, acao);
    };
    // A shortcut fires whatever the state of the button it stands for, so each action asks the
    // button first. AtualizaBotoes thereby governs the keys as well as the mouse: Ctrl+G does
    // nothing while browsing, and Ctrl+N nothing while editing.
    atalho(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { if (Incluir->isEnabled()) IncluirClick(); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { if (Alterar->isEnabled()) AlterarClick(); });
    atalho(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { if (Gravar->isEnabled()) GravarClick(); });
    atalho(QKeySequence(Qt::Key_F6), [this] { if (BotaoBusca->isEnabled()) BuscaCodigoClick(); });
    atalho(QKeySequence(Qt::Key_F12), [this] { if (BotaoAuditoria->isEnabled()) AuditoriaClick(); });
}

// Builds the number strip, the request's data and the attendance panel. The edits follow PV1 by
// themselves through xPV1; the combos and check boxes are not bound to a field and show the record
// only when MostraCabecalho sets them.
QWidget* TCad_PV::CriaCabecalho()
{
    auto* topo = new QWidget(TabPedido);
    auto* lt = new QVBoxLayout(topo);
    lt->setContentsMargins(0, 0, 0, 0);

    auto* numero = new QFrame(topo);
    PintaPV(numero, Dados->CorTitulo);
    auto* ln = new QHBoxLayout(numero);
    ln->addWidget(new QLabel(QStringLiteral("Número"), numero));
    EditNumero = new ui::DBEdit(xPV1, QStringLiteral("NUMERO"), numero);
    EditNumero->setReadOnly(true);
    ln->addWidget(EditNumero);
    CheckImpresso = new QCheckBox(QStringLiteral("Pedido já Impresso"), numero);
    // Display only, filled from IMPRESSO by MostraCabecalho.
    CheckImpresso->setEnabled(false);
    ln->addWidget(CheckImpresso);
    ln->addStretch();
    lt->addWidget(numero);

    PainelDados = new QFrame(topo);
    PintaPV(PainelDados, Dados->CorDBGrid);
    auto* gd = new QGridLayout(PainelDados);
    RotuloPV(QStringLiteral(" DADOS DO PEDIDO"), PainelDados, gd, 0, 0);
    RotuloPV(QStringLiteral("Data"), PainelDados, gd, 1, 0);
    EditData = new ui::DBEdit(xPV1, QStringLiteral("DATA"), PainelDados);
    gd->addWidget(EditData, 1, 1);
    RotuloPV(QStringLiteral("Hora"), PainelDados, gd, 1, 2);
    EditHora = new ui::DBEdit(xPV1, QStringLiteral("HORA"), PainelDados);
    EditHora->setReadOnly(true);
    gd->addWidget(EditHora, 1, 3);
    RotuloPV(QStringLiteral("Centro de Custos"), PainelDados, gd, 2, 0);
    EditCCusto = new ui::DBEdit(xPV1, QStringLiteral("CCUSTO"), PainelDados);
    gd->addWidget(EditCCusto, 2, 1);
    ComboCCusto = new QComboBox(PainelDados);
    gd->addWidget(ComboCCusto, 2, 2, 1, 2);
    RotuloPV(QStringLiteral("Estoque"), PainelDados, gd, 3, 0);
    ComboEstoque = new QComboBox(PainelDados);
    gd->addWidget(ComboEstoque, 3, 1, 1, 3);
    RotuloPV(QStringLiteral("Tipo"), PainelDados, gd, 4, 0);
    ComboTipo = new QComboBox(PainelDados);
    // The text before the dash is the stored code: MostraCabecalho finds the entry by comparing
    // its beginning with TIPOSOLPROD. A change of wording must keep the leading number.
    ComboTipo->addItems(
        {QStringLiteral("1-Solicitado"), QStringLiteral("2-Cancelado"), QStringLiteral("4-Transferência")});
    gd->addWidget(ComboTipo, 4, 1, 1, 3);
    // These combos use `activated`, which Qt sends only for a choice made by the user.
    // MostraCabecalho can therefore set their index while moving through records without writing
    // back to the request.
    ui::connect(ComboTipo, &QComboBox::activated, this, [this](int i) { EscolheTipo(i); });
    ui::connect(ComboEstoque, &QComboBox::activated, this, [this](int i) { EscolheEstoque(i); });
    ui::connect(ComboCCusto, &QComboBox::activated, this, [this](int i) { EscolheCCusto(i); });
    lt->addWidget(PainelDados);

    PainelAtendimento = new QFrame(topo);
    PintaPV(PainelAtendimento, Dados->CorDBGrid);
    auto* ga = new QGridLayout(PainelAtendimento);
    RotuloPV(QStringLiteral(" ATENDIMENTO"), PainelAtendimento, ga, 0, 0);
    RotuloPV(QStringLiteral("Atendimento"), PainelAtendimento, ga, 1, 0);
    EditAtendimento = new ui::DBEdit(xPV1, QStringLiteral("CODIGOINT"), PainelAtendimento);
    ga->addWidget(EditAtendimento, 1, 1);
    RotuloPV(QStringLiteral("Prescrição"), PainelAtendimento, ga, 1, 2);
    EditPrescricao = new ui::DBEdit(xPV1, QStringLiteral("PRESCRICAO"), PainelAtendimento);
    EditPrescricao->setReadOnly(true);
    ga->addWidget(EditPrescricao, 1, 3);
    RotuloPV(QStringLiteral("Tratamento"), PainelAtendimento, ga, 2, 0);
    EditTratamento = new ui::DBEdit(xPV1, QStringLiteral("TRATAMENTO"), PainelAtendimento);
    EditTratamento->setReadOnly(true);
    ga->addWidget(EditTratamento, 2, 1);
    ComboTratamento = new QComboBox(PainelAtendimento);
    ga->addWidget(ComboTratamento, 2, 2, 1, 2);
    ui::connect(ComboTratamento, &QComboBox::activated, this, [this](int i) { EscolheTratamento(i); });
    CheckDispensado = new QCheckBox(QStringLiteral("Pedido Dispensado"), PainelAtendimento);
    CheckDispensado->setEnabled(false);
    ga->addWidget(CheckDispensado, 1, 4);
    CheckUrgencia = new QCheckBox(QStringLiteral("Urgência"), PainelAtendimento);
    ga->addWidget(CheckUrgencia, 2, 4);
    // `clicked` is likewise silent when MostraCabecalho calls setChecked. The field is written
    // only while the header is being edited, as a value cannot be set on a record in browse.
    ui::connect(CheckUrgencia, &QCheckBox::clicked, this, [this](bool marcado) {
        if (EmEdicao())
            PV1->field(QStringLiteral("URGENCIA")).setValue(marcado ? QStringLiteral("S") : QStringLiteral("N"));
    });
    RotuloPV(QStringLiteral("Tipo de Atendimento"), PainelAtendimento, ga, 3, 0);
    // The value labels start empty, and MostraCabecalho clears them again for a request without an
    // attendance.
    LabelTipoAtendimento = RotuloPV({}, PainelAtendimento, ga, 3, 1);
    RotuloPV(QStringLiteral("Data de Admissão"), PainelAtendimento, ga, 3, 2);
    LabelAdmissao = RotuloPV({}, PainelAtendimento, ga, 3, 3);
    RotuloPV(QStringLiteral("Convênio"), PainelAtendimento, ga, 4, 0);
    LabelConvenio = RotuloPV({}, PainelAtendimento, ga, 4, 1);
    RotuloPV(QStringLiteral("Profissional Responsável"), PainelAtendimento, ga, 4, 2);
    LabelProfissional = RotuloPV({}, PainelAtendimento, ga, 4, 3);
    RotuloPV(QStringLiteral("Codigo Principal"), PainelAtendimento, ga, 5, 0);
    LabelPrincipal = RotuloPV({}, PainelAtendimento, ga, 5, 1);
    RotuloPV(QStringLiteral("CID"), PainelAtendimento, ga, 5, 2);
    LabelCid = RotuloPV({}, PainelAtendimento, ga, 5, 3);
    RotuloPV(QStringLiteral("Nome do Paciente"), PainelAtendimento, ga, 6, 0);
    LabelPaciente = RotuloPV({}, PainelAtendimento, ga, 6, 1);
    BotaoBuscaPaciente = BotaoPV(QStringLiteral("Busca pelo nome do Paciente"), PainelAtendimento, nullptr);
    ga->addWidget(BotaoBuscaPaciente, 1, 5);
    BotaoBuscaMapa = BotaoPV(QStringLiteral("Busca pelo Mapa de Ocupação"), PainelAtendimento, nullptr);
    ga->addWidget(BotaoBuscaMapa, 2, 5);
    ui::connect(BotaoBuscaPaciente, &QPushButton::clicked, this, [this] { BuscaPacienteClick(); });
    ui::connect(BotaoBuscaMapa, &QPushButton::clicked, this, [this] { BuscaMapaClick(); });
    lt->addWidget(PainelAtendimento);

    // Only these three edits need the filter: the date and the attendance act when left, the cost
    // centre and the attendance open a search on F1, and Enter moves on from all of them.
    for (QWidget* w : std::initializer_list<QWidget*>{EditData, EditCCusto, EditAtendimento})
        w->installEventFilter(this);
    return topo;
}

// Builds the item page: the grid over PV2 and the commands that add or look up items. PV2 must
// already have its fields defined, since the flag columns attach a handler to them here.
QWidget* TCad_PV::CriaPaginaItens()
{
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* titulo = new QLabel(QStringLiteral("       Solicitação de Itens Individuais"), pagina);
    PintaPV(titulo, Dados->CorTitulo);
    l->addWidget(titulo);
    GradeItens = new ui::DBGrid(xPV2, pagina);
    // The positions are used elsewhere as plain numbers: 5 to 7 are the balance columns that
    // MostraCabecalho hides, and 8 to 11 the flags given titles and marks below. A column added in
    // the middle shifts both.
    const struct {
        const char* campo;
        int largura;
    } colunas[] = {{"CODIGO", 70},        {"A_NOME", 300},     {"NOME", 100},          {"QUANTIDADE", 80},
                   {"SALDO", 70},         {"SaldoProdStok", 80}, {"SaldoMax", 80},     {"SaldoLiberado", 90},
                   {"CONTROLADO", 30},    {"ANTIBIOTICO", 30}, {"ALTAVIGILANCIA", 30}, {"CONSIGNADO", 30}};
    for (const auto& c : colunas) {
        ui::GridColumn& col = GradeItens->addColumn(QString::fromLatin1(c.campo), QString(), c.largura);
        const QString campo = QString::fromLatin1(c.campo);
        // Only the code and the quantity can be typed; the other columns show what the data set
        // supplies. The code also gets the button that opens the product search.
        col.readOnly = campo != QLatin1String("CODIGO") && campo != QLatin1String("QUANTIDADE");
        col.ellipsis = campo == QLatin1String("CODIGO");
    }
    GradeItens->columns()[8]->title = QStringLiteral("CT");
    GradeItens->columns()[9]->title = QStringLiteral("AT");
    GradeItens->columns()[10]->title = QStringLiteral("AV");
    GradeItens->columns()[11]->title = QStringLiteral("CG");
    // The flags show a mark where the product's flag is set.
    for (int c = 8; c <= 11; ++c) {
        const QString campo = GradeItens->columns()[size_t(c)]->fieldName;
        // Changes only the text shown. The field keeps its "S", so code that reads the value is
        // not affected, but anything else that displays this field's text gets the mark as well.
        xPV2->dataSet()->field(campo).onGetText = [](db::Field& f, QString& texto, bool) {
            texto = f.asString().trimmed() == QLatin1String("S") ? QString::fromUtf8("\u25CF") : QString();
        };
    }
    // After the search the same step runs as when the focus leaves the grid, so a product chosen
    // with the mouse is not left half finished.
    GradeItens->onEllipsis = [this](ui::DBGrid&, const QString&) {
        ConsultaProduto({}, true);
        SaiDaGradeItens();
    };
    // Without this Qt does not send sectionClicked, and sorting by a click on the title would not
    // work.
    GradeItens->horizontalHeader()->setSectionsClickable(true);
    ui::connect(GradeItens->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenaItens(c); });
    // Lets eventFilter see the grid's keys and its gain and loss of focus.
    GradeItens->installEventFilter(this);
    PintaLinhaGrid(*GradeItens);
    l->addWidget(GradeItens, 1);
    auto* botoes = new QHBoxLayout;
    BotaoIncluirItem = BotaoPV(QStringLiteral("Incluir Item (INS)"), pagina, botoes);
    BotaoGenericos = BotaoPV(QStringLiteral("Lista de Genericos/Similar"), pagina, botoes);
    BotaoReposicao = BotaoPV(QStringLiteral("Incluir itens para reposição do estoque"), pagina, botoes);
    BotaoAuditoriaItem = BotaoPV(QStringLiteral("Auditória"), pagina, botoes);
    BotaoGerarPedido = BotaoPV(QStringLiteral("Gerar Pedido"), pagina, botoes);
    ui::connect(BotaoGerarPedido, &QPushButton::clicked, this, [this] { GerarPedidoClick(); });
    ui::connect(BotaoAuditoriaItem, &QPushButton::clicked, this, [this] { AuditoriaItemClick(); });
    botoes->addStretch();
    l->addLayout(botoes);
    ui::connect(BotaoIncluirItem, &QPushButton::clicked, this, [this] { IncluirItemClick(); });
    ui::connect(BotaoGenericos, &QPushButton::clicked, this, [this] { ListaGenericosClick(); });
    ui::connect(BotaoReposicao, &QPushButton::clicked, this, [this] { ReposicaoClick(); });
    return pagina;
}

// Builds the kit page: the kits of the request above, and below them the contents of a kit, from a
// data source of their own that AbreConteudoKit fills when the page is shown.
QWidget* TCad_PV::CriaPaginaKits()
{
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    auto* titulo = new QLabel(QStringLiteral("       Solicitação de Kits"), pagina);
    PintaPV(titulo, Dados->CorTitulo);
    l->addWidget(titulo);
    GradeKits = new ui::DBGrid(xPV3, pagina);
    // addColumn returns the column itself, so its options can be set on the same line. The code
    // opens the kit search, the name is read only and the quantity is typed.
    GradeKits->addColumn(QStringLiteral("KIT"), {}, 70).ellipsis = true;
    GradeKits->addColumn(QStringLiteral("NOMEKIT"), {}, 300).readOnly = true;
    GradeKits->addColumn(QStringLiteral("QUANTIDADE"), {}, 60);
    GradeKits->onEllipsis = [this](ui::DBGrid&, const QString&) { ConsultaKit(); };
    GradeKits->horizontalHeader()->setSectionsClickable(true);
    ui::connect(GradeKits->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { OrdenaKits(c); });
    GradeKits->installEventFilter(this);
    PintaLinhaGrid(*GradeKits);
    l->addWidget(GradeKits, 1);
    BotaoIncluirKit = BotaoPV(QStringLiteral("Incluir Kit"), pagina, nullptr);
    l->addWidget(BotaoIncluirKit);
    BotaoAuditoriaKit = BotaoPV(QStringLiteral("Auditória"), pagina, nullptr);
    l->addWidget(BotaoAuditoriaKit);
    ui::connect(BotaoAuditoriaKit, &QPushButton::clicked, this, [this] { AuditoriaKitClick(); });
    ui::connect(BotaoIncluirKit, &QPushButton::clicked, this, [this] { IncluirKitClick(); });
    l->addWidget(new QLabel(QStringLiteral("Itens contidos no KIT"), pagina));
    GradeConteudo = new ui::DBGrid(xConteudoKit, pagina);
    GradeConteudo->addColumn(QStringLiteral("CODIGO"), {}, 70);
    GradeConteudo->addColumn(QStringLiteral("A_NOME"), {}, 300);
    GradeConteudo->addColumn(QStringLiteral("QUANTIDADE"), {}, 60);
    GradeConteudo->addColumn(QStringLiteral("Total"), QStringLiteral("Total"), 60);
    GradeConteudo->addColumn(QStringLiteral("DISPENSAR"), {}, 70);
    // The contents describe the kit and are not lines of the request, so nothing can be typed
    // here.
    GradeConteudo->setGridReadOnly(true);
    l->addWidget(GradeConteudo, 1);
    return pagina;
}

// Builds the commands under the request. LabelEstado is created after the buttons on purpose:
// AtualizaBotoes and MostraCabecalho take it as the sign that the screen is ready.
QWidget* TCad_PV::CriaRodape()
{
    auto* rodape = new QFrame(TabPedido);
    // Two rows, the moves and searches above the record's commands: in one row they made
    // the window wider than the screen.
    auto* linhas = new QVBoxLayout(rodape);
    linhas->setContentsMargins(0, 0, 0, 0);
    auto* l = new QHBoxLayout;
    linhas->addLayout(l);
    Primeiro = BotaoPV(QStringLiteral("Primeiro Registro"), rodape, l);
    Anterior = BotaoPV(QStringLiteral("Registro Anterior"), rodape, l);
    Proximo = BotaoPV(QStringLiteral("Próximo Registro"), rodape, l);
    Ultimo = BotaoPV(QStringLiteral("Ultimo Registro"), rodape, l);
    int tag = 1;
    for (QPushButton* b : {Primeiro, Anterior, Proximo, Ultimo}) {
        // Each button needs its own copy of the number, as `tag` goes on changing. The moves are 1
        // first, 2 previous, 3 next and 4 last; the refusal of a prescription for a discharged
        // patient also uses 4.
        const int t = tag++;
        ui::connect(b, &QPushButton::clicked, this, [this, t] { Button1Click(t); });
    }
    BotaoBusca = BotaoPV(QStringLiteral("Busca por Codigo - F6"), rodape, l);
    BotaoBuscaPrescricao = BotaoPV(QStringLiteral("Busca pela Prescrição"), rodape, l);
    BotaoAuditoria = BotaoPV(QStringLiteral("Auditória - F12"), rodape, l);
    l->addStretch();
    // From here `l` is the second row, so the buttons created below land there.
    l = new QHBoxLayout;
    linhas->addLayout(l);
    Incluir = BotaoPV(QStringLiteral("Incluir"), rodape, l);
    Alterar = BotaoPV(QStringLiteral("Alterar"), rodape, l);
    Excluir = BotaoPV(QStringLiteral("Excluir"), rodape, l);
    Gravar = BotaoPV(QStringLiteral("Gravar"), rodape, l);
    Cancelar = BotaoPV(QStringLiteral("Cancelar"), rodape, l);
    BotaoImprimir = BotaoPV(QStringLiteral("Imprimir"), rodape, l);
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), rodape);
    l->addWidget(DiretoImpressora);
    CondensarItens = new QCheckBox(QStringLiteral("Condensar Itens"), rodape);
    CondensarItens->setChecked(true);
    l->addWidget(CondensarItens);
    BotaoAutorizar = BotaoPV(QStringLiteral("Autorizar Solicitação"), rodape, l);
    // Read once, while the screen is built: AssinaSolicitacao must have its value before CriaTela
    // runs.
    BotaoAutorizar->setVisible(AssinaSolicitacao);
    // The print button's menu orders the printed items.
    BotaoImprimir->setContextMenuPolicy(Qt::ActionsContextMenu);
    const char* const ordens[] = {"Listar Itens por Alfabetica", "Listar por Codigo", "Listar por Digitacao"};
    for (int i = 0; i < 3; ++i) {
        // Passes 1, 2 or 3 for the order chosen, while a plain click leaves the order to
        // ImprimirClick's default. The actions are not disabled along with the button, so they ask
        // for its state themselves.
        auto* acao = new QAction(QString::fromLatin1(ordens[i]), BotaoImprimir);
        BotaoImprimir->addAction(acao);
        ui::connect(acao, &QAction::triggered, this, [this, i] {
            if (BotaoImprimir->isEnabled())
                ImprimirClick(i + 1);
        });
    }
    ui::connect(BotaoImprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    // The number is read at the moment of the click, so it is that of the request then on screen.
    ui::connect(BotaoAutorizar, &QPushButton::clicked, this, [this] { AutorizarClick(NumeroAtual()); });
    BotaoAjuda = BotaoPV(QStringLiteral("Ajuda"), rodape, l);
    LabelEstado = new QLabel(rodape);
    l->addWidget(LabelEstado);
    l->addStretch();
    ui::connect(BotaoBusca, &QPushButton::clicked, this, [this] { BuscaCodigoClick(); });
    ui::connect(BotaoBuscaPrescricao, &QPushButton::clicked, this, [this] { BuscaPrescricaoClick(); });
    ui::connect(BotaoAuditoria, &QPushButton::clicked, this, [this] { AuditoriaClick(); });
    ui::connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(Alterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    ui::connect(Gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    ui::connect(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    ui::connect(BotaoAjuda, &QPushButton::clicked, this, [this] { AjudaClick(); });
    return rodape;
}

// `direito` is the name of a column of the access table, such as "INCLUIR", and the right is held
// when it contains "S". Without data, or without an open access record, the answer is no.
bool TCad_PV::TemDireito(const char* direito) const
{
    if (!Dados)
        return false;
    // User 1 has every right, with no access record consulted.
    if (Dados->UsuarioLogado() == 1)
        return true;
    db::DataSet* acesso = Dados->Acesso;
    return acesso && acesso->active() && !acesso->isEmpty() &&
           acesso->field(QStringLiteral("OPERADOR")).asInteger() == Dados->UsuarioLogado() &&
           acesso->field(QString::fromLatin1(direito)).asString() == QLatin1String("S");
}

// Sets what can be used from three things: whether the header is being edited, whether there is a
// record, and the user's rights. Moves, searches and printing belong to browsing; Gravar, Cancelar
// and the patient searches belong to editing. It must run after each change of state or record,
// because the shortcuts rely on the result.
void TCad_PV::AtualizaBotoes()
{
    // Null until CriaRodape has run; data events that arrive earlier have no buttons to set.
    if (!LabelEstado)
        return;
    const bool ativo = PV1->active();
    const bool navegando = !EmEdicao();
    // A closed data set counts as empty, and the tests below check this first, so no field is read
    // without a record.
    const bool vazio = !ativo || PV1->isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{Primeiro, Anterior, Proximo, Ultimo, BotaoBusca,
                                                      BotaoBuscaPrescricao, DiretoImpressora, CondensarItens})
        w->setEnabled(navegando);
    BotaoAuditoria->setEnabled(navegando && !vazio);
    BotaoBuscaPaciente->setEnabled(!navegando);
    // The occupancy board is a function that may not be set; with none, the button stays off.
    BotaoBuscaMapa->setEnabled(!navegando && bool(MostraMapaOcupacao()));
    Incluir->setEnabled(navegando && TemDireito("INCLUIR"));
    // Printing asks for the right to include, not for one of its own.
    BotaoImprimir->setEnabled(navegando && !vazio && TemDireito("INCLUIR"));
    Alterar->setEnabled(navegando && !vazio && TemDireito("ALTERAR"));
    Excluir->setEnabled(navegando && !vazio && TemDireito("EXCLUIR"));
    Gravar->setEnabled(!navegando);
    Cancelar->setEnabled(!navegando);
    // Replenishment is offered only for transfers, and only on a saved record.
    BotaoReposicao->setEnabled(navegando && !vazio && Transferencia());
    BotaoGerarPedido->setEnabled(navegando && !vazio);
    // A value above zero in ASS_GERENTE means the request is already authorised, and it cannot be
    // authorised twice.
    BotaoAutorizar->setEnabled(navegando && !vazio && PV1->field(QStringLiteral("ASS_GERENTE")).asInteger() <= 0);
    // A closed data set is shown as browsing. Whatever is neither browse nor insert is shown as
    // editing.
    if (!ativo || PV1->state() == db::State::Browse)
        LabelEstado->setText(QStringLiteral("Navegando..."));
    else if (PV1->state() == db::State::Insert)
        LabelEstado->setText(QStringLiteral("Incluindo..."));
    else
        LabelEstado->setText(QStringLiteral("Editando..."));
}

// Brings the unbound parts of the header into line with the current record: check boxes, combos,
// attendance and balance columns. An empty data set clears them. It ends with AtualizaBotoes, so a
// caller that has moved to another record needs only this call.
void TCad_PV::MostraCabecalho()
{
    if (!LabelEstado || !PV1->active())
        return;
    const bool vazio = PV1->isEmpty();
    // The exit note number doubles as the flag: above zero the request has been dispensed, and the
    // tooltip shows the number.
    const int nota = vazio ? 0 : PV1->field(QStringLiteral("NOTASAIDA")).asInteger();
    CheckDispensado->setChecked(nota > 0);
    CheckDispensado->setToolTip(nota > 0 ? QStringLiteral("Nota de Saida: ") + QString::number(nota) : QString());
    CheckImpresso->setChecked(!vazio && PV1->field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S"));
    CheckUrgencia->setChecked(!vazio && PV1->field(QStringLiteral("URGENCIA")).asString().trimmed() == QLatin1String("S"));
    const QString tipo = vazio ? QString() : PV1->field(QStringLiteral("TIPOSOLPROD")).asString().trimmed();
    int indice = -1;
    // "1" finds "1-Solicitado". A code with no entry, such as "3", leaves the index at -1 and the
    // combo blank; the test for empty text is needed because every entry starts with an empty
    // string.
    for (int i = 0; i < ComboTipo->count(); ++i)
        if (!tipo.isEmpty() && ComboTipo->itemText(i).startsWith(tipo))
            indice = i;
    ComboTipo->setCurrentIndex(indice);
    // findData gives -1 for a stock that is not in the list, so the combo shows blank rather than
    // the previous record's choice. The cost centre works the same way.
    ComboEstoque->setCurrentIndex(vazio ? -1 : ComboEstoque->findData(PV1->field(QStringLiteral("ESTOQUE")).asInteger()));
    ComboCCusto->setCurrentIndex(vazio ? -1 : ComboCCusto->findData(PV1->field(QStringLiteral("CCUSTO")).asInteger()));
    // The attendance is reloaded only while browsing. During an edit the code may be half typed,
    // and it is dealt with when the focus leaves its field.
    if (!EmEdicao()) {
        const int codigocps = vazio ? 0 : PV1->field(QStringLiteral("CODIGOINT")).asInteger();
        // No attendance, as in a transfer between stocks: everything about the patient is cleared,
        // so that nothing from the previous record stays beside this one.
        if (codigocps == 0) {
            CarregaAtendimento(0);
            for (QLabel* l : {LabelTipoAtendimento, LabelAdmissao, LabelConvenio, LabelProfissional, LabelPrincipal,
                              LabelCid, LabelPaciente})
                l->clear();
            Tratamentos->close();
            ComboTratamento->clear();
            ComboTratamento->setEnabled(false);
        } else {
            // The attendance is loaded first, then its treatments, and the combo is enabled again
            // because an earlier record without a patient may have disabled it.
            CarregaAtendimento(codigocps);
            CarregaTratamentos(codigocps);
            ComboTratamento->setEnabled(true);
        }
    }
    // The balance columns belong to transfers where the installation limits the balance.
    const bool saldos = Transferencia() && cc19 == QLatin1String("S");
    // The positions of SaldoProdStok, SaldoMax and SaldoLiberado in the list of CriaPaginaItens.
    for (int c = 5; c <= 7; ++c)
        GradeItens->setColumnHidden(c, !saldos);
    AtualizaBotoes();
}

// ---------------------------------------------------------------- keys and activation

bool TCad_PV::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering either grid with the header still in edit saves it first, so that lines are added
    // to a request that has been recorded. The handlers run inside ui::guarded because Qt does not
    // support exceptions leaving an event handler. Returning false lets the grid take the focus as
    // usual.
    if (evento->type() == QEvent::FocusIn && (objeto == GradeItens || objeto == GradeKits) && EmEdicao()) {
        ui::guarded([this] { GravarClick(); });
        return false;
    }
    // Leaving a grid finishes its line; leaving the date or the attendance checks it only during
    // an edit, as there is nothing new to check while browsing. The event is never consumed, since
    // the widget must see its own loss of focus.
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == GradeItens)
            ui::guarded([this] { SaiDaGradeItens(); });
        else if (objeto == GradeKits)
            ui::guarded([this] { SaiDaGradeKits(); });
        else if (objeto == EditData && EmEdicao())
            ui::guarded([this] { SaiDaData(); });
        else if (objeto == EditAtendimento && EmEdicao())
            ui::guarded([this] { SaiDoAtendimento(); });
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    // Letters open a search, while digits pass through and are typed as a code. Combinations with
    // Ctrl are left out, so copying or pasting does not open the search.
    const bool letra = k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z && !(k->modifiers() & Qt::ControlModifier);
    if (objeto == GradeItens) {
        // F1 opens the search empty, a letter opens it with that letter in upper case. Returning
        // true keeps the letter out of the cell.
        if (k->key() == Qt::Key_F1 || letra) {
            const QString tecla = letra ? k->text().toUpper() : QString();
            ui::guarded([this, tecla] { ConsultaProduto(tecla); });
            return true;
        }
        if (k->key() == Qt::Key_F4) {
            ui::guarded([this] { CodigoPublicoClick(); });
            return true;
        }
        // Only with the items open and no line being edited; in any other state the key goes on to
        // the grid.
        if (k->key() == Qt::Key_Insert && PV2->active() && PV2->state() == db::State::Browse) {
            ui::guarded([this] { InsereConteudoKit(); });
            return true;
        }
    }
    // The same rule as in the item grid, with the kit search.
    if (objeto == GradeKits && (k->key() == Qt::Key_F1 || letra)) {
        const QString tecla = letra ? k->text().toUpper() : QString();
        ui::guarded([this, tecla] { ConsultaKit(tecla); });
        return true;
    }
    // The two header searches write to PV1, so F1 opens them only during an edit; otherwise the
    // key follows its normal path.
    if (objeto == EditAtendimento && k->key() == Qt::Key_F1 && EmEdicao()) {
        ui::guarded([this] { BuscaPacienteClick(); });
        return true;
    }
    if (objeto == EditCCusto && k->key() == Qt::Key_F1 && EmEdicao()) {
        ui::guarded([this] { ConsultaCCusto(); });
        return true;
    }
    // Enter moves on like Tab in the edits and grids watched here. It comes after the special
    // keys, and being consumed it never reaches the grid.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        ui::guarded([this] { focusNextChild(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Sets the cost centre in the open record. It does not test the state itself: the caller must be
// editing, as eventFilter makes sure.
void TCad_PV::ConsultaCCusto()
{
    TConsultaAlmoxa* c = CriaConsultaAlmoxa(this);
    c->Label3->setText(QStringLiteral("CCUSTO"));
    // Closing the search without accepting, or with no cost centre chosen, leaves the field as it
    // was.
    if (c->ShowModalParts() == 1 && c->CCUSTO() > 0)
        PV1->field(QStringLiteral("CCUSTO")).setValue(c->CCUSTO());
}

// Reached by the button and by F1, so it tests for the edit itself before opening anything.
void TCad_PV::BuscaPacienteClick()
{
    if (!EmEdicao())
        return;
    // The search window is reused when it already exists, and may still hold the previous patient.
    // Setting Resultado to "0" first makes a window closed without a choice distinguishable from a
    // new one.
    TConsultaAPac* consulta = ConsultaAPac ? ConsultaAPac : CriaConsultaAPac();
    consulta->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*consulta);
    if (consulta->Resultado->text() == QLatin1String("0"))
        return;
    PV1->field(QStringLiteral("CODIGOINT")).setValue(int(consulta->CodigoCPSno()));
}

// Fills the attendance from the bed chosen on the occupancy board, when that function is set; a
// code of 0 or less means that no patient was chosen.
void TCad_PV::BuscaMapaClick()
{
    const auto& mapa = MostraMapaOcupacao();
    if (!mapa)
        return;
    const EscolhaMapaOcupacao escolha = mapa(this);
    // The board's choice is taken only while the header is being edited.
    if (escolha.codigocps > 0 && EmEdicao())
        PV1->field(QStringLiteral("CODIGOINT")).setValue(escolha.codigocps);
}

// Shows who created and last changed the current item line, and from which station and program
// version. With no line nothing opens.
void TCad_PV::AuditoriaItemClick()
{
    for (db::DataSet* ds : {PV2})
        if (ds->active() && !ds->isEmpty()) {
            // Reads a column of the line as text; the data set must have all eight columns named
            // below.
            const auto f = [ds](const char* c) { return ds->field(QString::fromLatin1(c)).asString(); };
            MostraAuditoria(f("USER1"), f("USER2"), f("DATAUSER1"), f("DATAUSER2"), f("IP"), f("VERSAO"), f("IP1"),
                            f("VERSAO1"));
        }
}

// The same for the current kit line, from PV3.
void TCad_PV::AuditoriaKitClick()
{
    for (db::DataSet* ds : {PV3})
        if (ds->active() && !ds->isEmpty()) {
            const auto f = [ds](const char* c) { return ds->field(QString::fromLatin1(c)).asString(); };
            MostraAuditoria(f("USER1"), f("USER2"), f("DATAUSER1"), f("DATAUSER2"), f("IP"), f("VERSAO"), f("IP1"),
                            f("VERSAO1"));
        }
}

// Qt sends the same event when the window gains and when it loses activation, so isActiveWindow
// tells which of the two handlers to run. The base class still gets the event afterwards, whatever
// its type.
void TCad_PV::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::ActivationChange)
        ui::guarded([this] { isActiveWindow() ? Ativa() : Desativa(); });
    QWidget::changeEvent(evento);
}
