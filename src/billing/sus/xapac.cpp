/*
 * Builds the APAC entry window and loads it for one attendance. The constructor prepares two
 * queries without opening them, rearranges the inherited tabs into front, back and list, and fills
 * them with controls bound to the shared source xAPAC. Each bound control is also entered in
 * Campos under its column name, which is how other methods find a field's widget. Abre then reuses
 * or creates the kept window and calls Carrega, which restores the query, sets the attendance and
 * opens it. The patient's list is loaded apart from that, when its tab becomes current.
 */
#include "billing/sus/xapac.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "billing/sus/xLaudosAIH.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"

namespace {
namespace WS_UNIDADE {

const QString kPorAtendimento = QStringLiteral("WHERE A.CODIGOCPS = :CODIGOCPS");

// The edit is created without a parent and gets one when the caller adds it to a layout. Campos
// holds one entry per column, so a second edit for the same column would replace the first there.
ui::DBEdit* edita(QMap<QString, QWidget*>& campos, db::DataSource* fonte, const QString& coluna, const QString& mascara = {})
{
    auto* e = new ui::DBEdit(fonte, coluna);
    e->setObjectName(coluna);
    if (!mascara.isEmpty())
        e->setEditMask(mascara);
    campos.insert(coluna, e);
    return e;
}

// Captions and stored values are matched by position, so both lists need the same length and
// order: with "Sim", "Não" and "S", "N", the second choice stands for "N".
ui::DBRadioGroup* opcoes(QMap<QString, QWidget*>& campos, db::DataSource* fonte, const char* coluna, const char* legenda,
                         const QStringList& itens, const QStringList& valores)
{
    auto* g = new ui::DBRadioGroup(QString::fromUtf8(legenda));
    g->setItems(itens, valores);
    g->setColumns(int(itens.size()));
    g->bind(fonte, QString::fromLatin1(coluna));
    g->setObjectName(QString::fromLatin1(coluna));
    campos.insert(QString::fromLatin1(coluna), g);
    return g;
}

// The tab's scrolled body.
QWidget* rolavel(QWidget* pagina)
{
    auto* rolagem = new QScrollArea;
    // Both callers give the body its layout only after setWidget has taken it, so this flag is
    // needed for the body to follow that layout and the viewport's width.
    rolagem->setWidgetResizable(true);
    auto* corpo = new QWidget;
    rolagem->setWidget(corpo);
    (new QVBoxLayout(pagina))->addWidget(rolagem);
    return corpo;
}

QToolButton* busca(const QString& nome, const QString& dica)
{
    auto* b = new QToolButton;
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    return b;
}

}  // namespace WS_UNIDADE
}  // namespace

// The source must exist before criaFrente and criaVerso bind controls to it, and criaFrente must
// run before the CidPorProcedimento block, which uses the picker and the edit it makes.
TCad_APAC::TCad_APAC(QWidget* parent) : ui::EntryForm(parent)
{
    namespace x = WS_UNIDADE;
    setWindowTitle(QStringLiteral("Registro de APAC"));
    const auto& c = Dados->conexoes();
    APAC = new db::DataSet(c.Fatura, c.TransFatura, this);
    APAC->setObjectName(QStringLiteral("APAC"));
    // The left join keeps an APAC without a matching professional, with MEDICO null; the inner
    // join needs the attendance row in CPS1.
    APAC->sql().setLines({QStringLiteral("SELECT A.*, M.A_NOME AS MEDICO"),
                          QStringLiteral("FROM APAC A JOIN CPS1 C ON C.CODIGOCPS = A.CODIGOCPS "
                                         "LEFT JOIN MEDICOS M ON M.A_MEDICOS = A.PROFISSIONAL"),
                          x::kPorAtendimento, QStringLiteral("ORDER BY A.INDICE")});
    // The rows come from a join, so the one table to write and its key are named here; MEDICO
    // belongs to another table and is only shown.
    APAC->setUpdateTable(QStringLiteral("APAC"), QStringLiteral("INDICE"));
    APAC->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_APAC"));
    defineCampos(*APAC);
    xAPAC = new db::DataSource(APAC, this);
    setDataSource(xAPAC);
    setKeyFields(QStringLiteral("INDICE"));
    cancelQuestion = QStringLiteral("Deseja Cancelar o Registro");
    // Read here at construction; Abre reuses a kept window without reading the parameter again.
    CidPorProcedimento = laudoaih::parametro("CIDPROCAIH") == QLatin1String("S");

    // Filtered by patient, not by attendance, so it also reaches the APACs of the patient's other
    // attendances; the patient's code comes from CPS1.
    ListaAPAC = new db::DataSet(c.Fatura, c.TransFatura, this);
    ListaAPAC->setObjectName(QStringLiteral("ListaAPAC"));
    ListaAPAC->sql().setLines(
        {QStringLiteral("SELECT A.INDICE, A.CODIGOCPS, C.CODIGOPAC, A.DATA, C.A_DATAFAT, C.A_HORA, C.DATASAIDA, A.VALIDADE"),
         QStringLiteral("FROM APAC A JOIN CPS1 C ON C.CODIGOCPS = A.CODIGOCPS"),
         QStringLiteral("WHERE C.CODIGOPAC = :CODIGOPAC"), QStringLiteral("ORDER BY A.INDICE DESC")});
    xListaAPAC = new db::DataSource(ListaAPAC, this);

    PageControl->setTabText(PageControl->indexOf(TabCadastro), QStringLiteral("Frente"));
    // Removing a tab does not delete its page, so the list page is taken out and appended again
    // after the new one, giving Frente, Verso, Lista.
    PageControl->removeTab(PageControl->indexOf(TabLista));
    auto* verso = new QWidget;
    verso->setObjectName(QStringLiteral("TabVerso"));
    PageControl->addTab(verso, QStringLiteral("Verso"));
    PageControl->addTab(TabLista, QStringLiteral("Lista"));
    // The inherited grid gives way to GridLista, which reads ListaAPAC instead of the rows being
    // edited.
    Grid->hide();
    auto* titulo = new QLabel(QStringLiteral(" Lista de APAC"));
    GridLista = new ui::DBGrid;
    GridLista->setObjectName(QStringLiteral("GridLista"));
    GridLista->setDataSource(xListaAPAC);
    GridLista->setEditingEnabled(false);
    GridLista->setToolTip(QStringLiteral("Dublo Click vai para o Registro Selecionado"));
    GridLista->addColumn(QStringLiteral("INDICE"), QStringLiteral("Índice"), 70);
    GridLista->addColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 100);
    GridLista->addColumn(QStringLiteral("VALIDADE"), QStringLiteral("Validade"), 100);
    GridLista->addColumn(QStringLiteral("DATASAIDA"), QStringLiteral("Data Saída"), 100);
    PintaLinhaGrid(*GridLista);
    GridLista->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { ListaDblClick(); }); };
    // A widget can hold only one layout, so one already on the page is reused.
    QLayout* ll = TabLista->layout() ? TabLista->layout() : new QVBoxLayout(TabLista);
    ll->addWidget(titulo);
    ll->addWidget(GridLista);
    // Connected after the tabs were rearranged, so those moves do not load the list. Each later
    // switch to the list tab loads it afresh.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        ui::guarded([this] {
            if (PageControl->currentWidget() == TabLista)
                CarregaLista();
        });
    });

    criaFrente(TabCadastro);
    criaVerso(verso);

    criaBotoesImpressao();
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);

    // Each colour falls back on its own when the configured one is not valid: navy for the
    // selected tab, steelblue for the hovered one.
    PageControl->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: grey; color: white; padding: 4px 12px; }"
                       "QTabBar::tab:selected { background: %1; }"
                       "QTabBar::tab:hover:!selected { background: %2; }")
            .arg(Dados->CorTitulo.isValid() ? Dados->CorTitulo.name() : QStringLiteral("navy"),
                 Dados->CorDBGridTit.isValid() ? Dados->CorDBGridTit.name() : QStringLiteral("steelblue")));
    // In this mode the free picker disappears and the principal CID cannot be typed; the Cid10
    // button still fills it from the procedure. The hidden picker is also what eventFilter tests
    // to keep F1 from opening the free lookup.
    if (CidPorProcedimento) {
        BuscaCidPrincipal->hide();
        if (auto* cid = qobject_cast<ui::DBEdit*>(Campos.value(QStringLiteral("CID"))))
            cid->setReadOnly(true);
    }
    PageControl->setCurrentWidget(TabCadastro);
}

// The keeper holds a pointer to this form, so it must drop it here or Instancia would hand out a
// destroyed window.
TCad_APAC::~TCad_APAC()
{
    ui::KeptSubWindow<TCad_APAC>::of().forget(this);
}

// Lays the fields on a grid seven columns wide: caption, edit and picker in 0 to 2, the rest in 3
// to 6. The row counter advances on the last widget of a row, so a widget added after that one
// would land on the next row.
void TCad_APAC::criaFrente(QWidget* pagina)
{
    namespace x = WS_UNIDADE;
    QWidget* corpo = x::rolavel(pagina);
    auto* g = new QGridLayout(corpo);
    int linha = 0;
    g->addWidget(new QLabel(QStringLiteral("Número")), linha, 0);
    ui::DBEdit* numero = x::edita(Campos, xAPAC, QStringLiteral("INDICE"));
    // The number comes from the generator GEN_APAC, so it is not typed.
    numero->setReadOnly(true);
    g->addWidget(numero, linha, 1);
    BotaoBusca = x::busca(QStringLiteral("BotaoBusca"), QStringLiteral("Busca pelo Codigo   F6"));
    BotaoBusca->setShortcut(QKeySequence(Qt::Key_F6));
    g->addWidget(BotaoBusca, linha, 2);
    connect(BotaoBusca, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaNumero(); }); });
    g->addWidget(new QLabel(QStringLiteral("Data Inicio")), linha, 3);
    g->addWidget(x::edita(Campos, xAPAC, QStringLiteral("DATA"), QStringLiteral("!99/99/9999;1;_")), linha, 4);
    g->addWidget(new QLabel(QStringLiteral("Validade")), linha, 5);
    g->addWidget(x::edita(Campos, xAPAC, QStringLiteral("VALIDADE"), QStringLiteral("!99/99/9999;1;_")), linha++, 6);
    g->addWidget(new QLabel(QStringLiteral("Profissional")), linha, 0);
    g->addWidget(x::edita(Campos, xAPAC, QStringLiteral("PROFISSIONAL")), linha, 1);
    BuscaMedico = x::busca(QStringLiteral("BuscaMedico"), QStringLiteral("Busca Profissional"));
    g->addWidget(BuscaMedico, linha, 2);
    connect(BuscaMedico, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaProfissional(); }); });
    auto* nome = x::edita(Campos, xAPAC, QStringLiteral("MEDICO"));
    nome->setReadOnly(true);
    g->addWidget(nome, linha++, 3, 1, 4);
    // Column names count from 1 and the button array from 0: i = 3 binds PROCED3, NOMEPROCED3 and
    // QTDE3, stores its button in BuscaProced[2] and lands on grid row 4.
    for (int i = 1; i <= 6; ++i) {
        g->addWidget(new QLabel(QStringLiteral("Procedimento %1").arg(i)), linha, 0);
        g->addWidget(x::edita(Campos, xAPAC, QStringLiteral("PROCED%1").arg(i), QStringLiteral("99.99.99.999-9;0;_")), linha, 1);
        QToolButton* b = BuscaProced[i - 1] = x::busca(QStringLiteral("BuscaProced%1").arg(i), QStringLiteral("Procedimento %1").arg(i));
        g->addWidget(b, linha, 2);
        // The row number is captured by value because the loop variable is gone by the time of the
        // click.
        connect(b, &QToolButton::clicked, this, [this, i] { ui::guarded([this, i] { BuscaProcedimento(i); }); });
        auto* descricao = x::edita(Campos, xAPAC, QStringLiteral("NOMEPROCED%1").arg(i));
        descricao->setReadOnly(true);
        g->addWidget(descricao, linha, 3, 1, 3);
        g->addWidget(x::edita(Campos, xAPAC, QStringLiteral("QTDE%1").arg(i)), linha++, 6);
    }
    g->addWidget(new QLabel(QStringLiteral("Cid10 Principal")), linha, 0);
    ui::DBEdit* cid = x::edita(Campos, xAPAC, QStringLiteral("CID"));
    // Lets eventFilter see F1 before the edit does.
    cid->installEventFilter(this);
    g->addWidget(cid, linha, 1);
    BuscaCidPrincipal = x::busca(QStringLiteral("BuscaCidPrincipal"), QStringLiteral("Cid10 Principal"));
    g->addWidget(BuscaCidPrincipal, linha, 2);
    connect(BuscaCidPrincipal, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaCid(QStringLiteral("CID")); }); });
    auto* nomeCid = x::edita(Campos, xAPAC, QStringLiteral("NOMECID"));
    nomeCid->setReadOnly(true);
    g->addWidget(nomeCid, linha, 3, 1, 3);
    Cid10 = new QPushButton(QStringLiteral("CID10"));
    Cid10->setObjectName(QStringLiteral("Cid10"));
    g->addWidget(Cid10, linha++, 6);
    // Stays available when the free picker is hidden, since it offers only the CIDs of the first
    // procedure.
    connect(Cid10, &QPushButton::clicked, this, [this] { ui::guarded([this] { BuscaCidProcedimento(); }); });
    g->addWidget(new QLabel(QStringLiteral("Cid Secund.")), linha, 0);
    g->addWidget(x::edita(Campos, xAPAC, QStringLiteral("CIDSEC")), linha, 1);
    BuscaCidSec = x::busca(QStringLiteral("BuscaCidSec"), QStringLiteral("Cid Secund."));
    g->addWidget(BuscaCidSec, linha, 2);
    connect(BuscaCidSec, &QToolButton::clicked, this, [this] { ui::guarded([this] { BuscaCid(QStringLiteral("CIDSEC")); }); });
    g->addWidget(new QLabel(QStringLiteral("Cid Outras")), linha, 3);
    g->addWidget(x::edita(Campos, xAPAC, QStringLiteral("CIDOUTRO")), linha, 4);
    BuscaCidOutro = x::busca(QStringLiteral("BuscaCidOutro"), QStringLiteral("Cid Outras"));
    g->addWidget(BuscaCidOutro, linha++, 5);
    connect(BuscaCidOutro, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { BuscaCid(QStringLiteral("CIDOUTRO")); }); });
    // The memos are not made by edita, so their object name and Campos entry are set here; each
    // box spans all seven columns.
    for (const auto& [coluna, legenda] : {std::pair{"OBSERVACAO", " Observações "},
                                          std::pair{"EXAMES", " Exames Realizado(s) - Resultado(s)"}}) {
        auto* caixa = new QGroupBox(QString::fromUtf8(legenda));
        auto* memo = new ui::DBMemo(xAPAC, QString::fromLatin1(coluna));
        memo->setObjectName(QString::fromLatin1(coluna));
        Campos.insert(QString::fromLatin1(coluna), memo);
        (new QVBoxLayout(caixa))->addWidget(memo);
        g->addWidget(caixa, linha++, 0, 1, 7);
    }
}

// Builds the back as three boxes of plain edits, then adds the radio groups and buttons below or
// beside them through the grid that each section returns.
void TCad_APAC::criaVerso(QWidget* pagina)
{
    namespace x = WS_UNIDADE;
    QWidget* corpo = x::rolavel(pagina);
    auto* v = new QVBoxLayout(corpo);
    const auto secao = [&](const char* titulo, std::initializer_list<std::pair<const char*, const char*>> campos) {
        auto* caixa = new QGroupBox(QString::fromUtf8(titulo));
        auto* g = new QGridLayout(caixa);
        int i = 0;
        for (const auto& [coluna, legenda] : campos) {
            // Two fields share a row, the even ones in columns 0 and 1, the odd ones in 2 and 3: i
            // = 3 goes to row 1, caption in column 2 and edit in column 3.
            g->addWidget(new QLabel(QString::fromUtf8(legenda)), i / 2, (i % 2) * 2);
            g->addWidget(x::edita(Campos, xAPAC, QString::fromLatin1(coluna)), i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        v->addWidget(caixa);
        return g;
    };
    // Position decides the pairing, so each treatment sits at an even index with its date right
    // after it: TRATAMENTO2 is 10 and its date 11, both on row 5. An extra field before them would
    // split the pairs.
    QGridLayout* onco = secao("1 - ONCOLOGIA", {{"LOCALTUMOR", "Localização Tumor Primario"},
                                                {"CIDTUMOR", "Cid Tomografia"},
                                                {"LOCALMETASTASE", "Localização da Metástase(s)"},
                                                {"ESTADIOUICC", "Estádio (UICC)"},
                                                {"ESTADIO", "Estádio (outro sistema)"},
                                                {"GRAUHISTOPATOLOGICO", "Grau Histopalógico"},
                                                {"DIAGNOSTICOCITO", "Diagnostico cito/Histopatológico"},
                                                {"DATADIAG", "Data"},
                                                {"TRATAMENTO1", "Tratamento(s) Anterior(es)"},
                                                {"DATATRATAMENTO1", "Data"},
                                                {"TRATAMENTO2", ""},
                                                {"DATATRATAMENTO2", "Data"},
                                                {"TRATAMENTO3", ""},
                                                {"DATATRATAMENTO3", "Data"}});
    BuscaCidTumor = x::busca(QStringLiteral("BuscaCidTumor"), QStringLiteral("Cid Tomografia"));
    // CIDTUMOR is the second field, on row 0 up to column 3, so column 4 puts the button beside
    // it; moving the field means moving the button.
    onco->addWidget(BuscaCidTumor, 0, 4);
    connect(BuscaCidTumor, &QToolButton::clicked, this,
            [this] { ui::guarded([this] { BuscaCid(QStringLiteral("CIDTUMOR")); }); });
    // The fourteen edits fill rows 0 to 6, so rowCount gives 7 here and 8 for the next group.
    onco->addWidget(x::opcoes(Campos, xAPAC, "LIFONODOS", "Linfodomos Regionais invalidos",
                              {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Não avaliáveis")},
                              {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("V")}),
                    onco->rowCount(), 0, 1, 4);
    onco->addWidget(x::opcoes(Campos, xAPAC, "TRATAMENTOANTERIOR", "Tratamento(s) Anterior(es)",
                              {QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("3-Única")},
                              {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("3")}),
                    onco->rowCount(), 0, 1, 4);
    QGridLayout* quimio = secao("2 - QUIMIOTERAPIA", {{"DATAINICIOTRATAMENTO", "Data de Inicio do Tratamento Solicitado"},
                                                      {"ESQUEMA", "ESQUEMA (Sigla ou abreviatura)"},
                                                      {"MESESPLANEJADOS", "nº Total de meses Planejados"},
                                                      {"MESESAUTORIZADOS", "nº de meses autorizados"}});
    // Four edits take rows 0 and 1, so l starts at 2: continuity there, exit type and Limpar
    // together on 3, purpose on 4.
    int l = quimio->rowCount();
    quimio->addWidget(x::opcoes(Campos, xAPAC, "CONTINUIDADETRATAMENTO", "Continuidade no tratamento",
                                {QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("S"), QStringLiteral("N")}),
                      l++, 0, 1, 4);
    quimio->addWidget(x::opcoes(Campos, xAPAC, "MOTIVOSAIDA", "Tipo de Saída",
                                {QStringLiteral("Alta"), QStringLiteral("Transferência"), QStringLiteral("Obíto")},
                                {QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("O")}),
                      l, 0, 1, 3);
    // The exit type has no choice for "none", so this button empties it; it uses the column left
    // free by the group's span of three.
    Limpar = new QPushButton(QStringLiteral("Limpar"));
    Limpar->setObjectName(QStringLiteral("Limpar"));
    quimio->addWidget(Limpar, l++, 3);
    connect(Limpar, &QPushButton::clicked, this, [this] { ui::guarded([this] { LimparClick(); }); });
    quimio->addWidget(x::opcoes(Campos, xAPAC, "FINALIDADE", "Finalidade",
                                {QStringLiteral("Paliativa"), QStringLiteral("De controle"), QStringLiteral("Prévia"),
                                 QStringLiteral("Adjuvante"), QStringLiteral("Curativa")},
                                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5")}),
                      l, 0, 1, 4);
    // The order keeps OD on the left and OE on the right; COLIRIO, the ninth, stands alone on the
    // last row.
    secao("3 - OFTALMOLOGIA", {{"PIO_INICIAL_OD", "PIO inicial OD"}, {"PIO_INICIAL_OE", "PIO inicial OE"},
                               {"PIO_OD", "PIO OD"}, {"PIO_OE", "PIO OE"}, {"ESC_INICIAL_OD", "Escavação inicial OD"},
                               {"ESC_INICIAL_OE", "Escavação inicial OE"}, {"ESC_OD", "Escavação OD"},
                               {"ESC_OE", "Escavação OE"}, {"COLIRIO", "Colírio"}});
    v->addStretch();
}

// Creates nothing, so a caller must be ready for no window.
TCad_APAC* TCad_APAC::Instancia()
{
    return ui::KeptSubWindow<TCad_APAC>::of().form;
}

// Returns what ensure reports, which tells a newly made window from a reused one. Either way the
// APACs are loaded again before the window is shown.
bool TCad_APAC::Abre(QMdiArea& area, int codigocps)
{
    auto& kept = ui::KeptSubWindow<TCad_APAC>::of();
    const bool nova = kept.ensure(area, [] { return new TCad_APAC; });
    TCad_APAC* janela = kept.form;
    janela->janela_ = kept.window;
    janela->Carrega(codigocps);
    if (janela->janela_)
        janela->janela_->showMaximized();
    return nova;
}

void TCad_APAC::Carrega(int codigocps)
{
    CodigoCPS = codigocps;
    APAC->close();
    APAC->sql().setLine(2, WS_UNIDADE::kPorAtendimento);
    APAC->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    APAC->open();
    // Rows are ordered by INDICE, so the last is the attendance's highest number.
    APAC->last();
    PageControl->setCurrentWidget(TabCadastro);
}

void TCad_APAC::updateButtons()
{
    ui::EntryForm::updateButtons();
    // A closed dataset counts as browsing too; the print buttons go grey only while a row is being
    // inserted or edited.
    const bool navegando = !APAC->active() || APAC->state() == db::State::Browse;
    // The pointers are null until criaBotoesImpressao runs, late in the constructor and after
    // setDataSource, so an earlier call must skip them.
    for (QPushButton* b : {Frente, Verso, Laudo, Glaucoma, Solicitacao})
        if (b)
            b->setEnabled(navegando);
}
