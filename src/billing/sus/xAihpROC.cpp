/*
 * Edits the procedures and diagnoses requested for one attendance. The main page writes to the
 * CPS1 row through a data source shared with the rest of the program, the complementary page
 * writes to the attendance's AIH_EDITAVEL rows, and the last page lists those rows. AbreAihpROC
 * keeps a single editor and reuses it: Carrega stores the attendance key, and VoltaAoAtendimento
 * brings CPS1 back to that key before a button acts, since other forms can move it. The
 * constructor creates datasets, pages and event links in that order, because each step uses the
 * one before.
 */
#include "billing/sus/xAihpROC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/ScrollBody.h"

namespace {
namespace WS_UNIDADE {

// The first character of each item is the code stored in the columns, so an item must keep its
// digit in front; the text after it can change freely.
const QStringList kTipos = {QStringLiteral("0-Nenhum"), QStringLiteral("6-Clinico"), QStringLiteral("7-Cirurgico"),
                            QStringLiteral("8-Obstetrico"), QStringLiteral("9-Pediátrico")};
const QStringList kRiscos = {QStringLiteral("0-Nenhum"), QStringLiteral("1-Gestação de Alto Risco"),
                             QStringLiteral("2-Gestação de Risco Habitual")};

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

QPushButton* lupa(QWidget* pai, const char* nome, const QString& dica)
{
    QPushButton* b = botao(pai, nome, QStringLiteral("..."), dica);
    b->setMaximumWidth(28);
    return b;
}

// Returns the pointer with its concrete type, so a widget can be created, named and assigned to
// its member in a single expression.
template <class T>
T* nomeado(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The three searches beside a diagnosis box, in columns 2 to 4 of row `linha`: the CID
// table, the patient's CIDs and the CIDs of the procedure.
std::tuple<QPushButton*, QPushButton*, QPushButton*> lupasCid(QWidget* pai, QGridLayout* g, int linha, const char* cid,
                                                               const char* doPaciente, const char* porProcedimento)
{
    // The braces create the buttons from left to right, and Qt's tab order follows creation, so
    // this sequence is also the keyboard order.
    QPushButton* const botoes[] = {lupa(pai, cid, QStringLiteral("Busca CID")),
                                   lupa(pai, doPaciente, QStringLiteral("Busca CID do Paciente")),
                                   lupa(pai, porProcedimento, QStringLiteral("Buscar Cid por Procedimento"))};
    for (int i = 0; i < 3; ++i)
        g->addWidget(botoes[i], linha, 2 + i);
    return {botoes[0], botoes[1], botoes[2]};
}

// A list of fixed choices with none chosen.
QComboBox* escolhas(QWidget* pai, const char* nome, const QStringList& itens)
{
    auto* c = nomeado(new QComboBox(pai), nome);
    c->addItems(itens);
    // Adding items to an empty combo box selects the first one; without this reset the box would
    // show "0-Nenhum" before any data had been read.
    c->setCurrentIndex(-1);
    return c;
}

// The widgets side by side, in their order.
QHBoxLayout* fila(std::initializer_list<QWidget*> widgets)
{
    // The layout has no parent yet: the addLayout call that receives it takes ownership. The
    // widgets were created with the page as parent, so the layout only arranges them.
    auto* l = new QHBoxLayout;
    for (QWidget* w : widgets)
        l->addWidget(w);
    return l;
}

// The QPointer turns null by itself when the editor is destroyed, for example along with its MDI
// window, so the next opening creates a new one instead of using a dead pointer.
QPointer<TAihpROC>& instancia()
{
    static QPointer<TAihpROC> f;
    return f;
}

}  // namespace WS_UNIDADE
}  // namespace

TAihpROC::TAihpROC(TDados& dados, QWidget* dono) : QWidget(dono), dados_(dados)
{
    setObjectName(QStringLiteral("AihpROC"));
    setWindowTitle(QStringLiteral("Procedimento/Cid Solicitado"));
    // Goes before the pages, whose boxes are bound to xAIH, xListaAPAC and xAIHPrincipal as they
    // are built.
    criaDados();
    auto* l = new QVBoxLayout(this);
    // The tab widget draws its own frame: without margins around it the complementary page
    // fits a laptop's screen.
    l->setContentsMargins(0, 0, 0, 0);
    PageControl1 = WS_UNIDADE::nomeado(new QTabWidget(this), "PageControl1");
    l->addWidget(PageControl1);
    criaPrincipal();
    criaComplementar();
    criaLista();
    ligaEventos();
    ligaBuscas();
    // FormCreate: the professional list of the complementary tab, the button glyphs.
    if (dados_.PesquisaMed && !dados_.PesquisaMed->active())
        dados_.PesquisaMed->open();
    FiguraDoBotao(Confirmar1, QStringLiteral("gravar.bmp"));
    FiguraDoBotao(NaoConfirmar1, QStringLiteral("cancelar.bmp"));
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    // With either setting on, the patient's CID search beside the principal diagnosis disappears
    // from both the main and the complementary page.
    if (SwitchCIDPaciente() || SwitchCID()) {
        SpeedButton56->hide();
        SpeedButton3->hide();
    }
    // The tabs: the active one in the title colour, the one under the mouse in the grid-title colour.
    const auto cor = [](const QColor& c) { return c.isValid() ? c.name() : QStringLiteral("gray"); };
    // %1 colours the selected tab and %2 the hovered one. The :!selected condition keeps the mouse
    // from recolouring the active tab.
    PageControl1->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: gray; color: white; padding: 4px 12px; }"
                       "QTabBar::tab:selected { background: %1; }"
                       "QTabBar::tab:hover:!selected { background: %2; }")
            .arg(cor(dados_.CorTitulo), cor(dados_.CorDBGridTit)));
    AtualizaBotoes();
}

TAihpROC::~TAihpROC() = default;

void TAihpROC::criaDados()
{
    AIH = DataSetFatura(dados_, this, "AIH",
                        {"SELECT * FROM AIH_EDITAVEL", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY INDICE"});
    AIH->setUpdateTable(QStringLiteral("AIH_EDITAVEL"), QStringLiteral("INDICE"));
    AIH->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_AIH_EDITAVEL"));
    dados_.RegistraChave(*AIH, QStringLiteral("INDICE"));
    // Runs at each opening of the dataset, so the formats and text handlers set here are put back
    // whenever it is closed and reopened.
    AIH->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("SOLICITADO")).displayFormat = QStringLiteral("dd/mm/yyyy");
        ds.field(QStringLiteral("CID")).editMask = QStringLiteral(">L00c;0;_");
        // The combo boxes write "8" for "8-Obstetrico": the first character.
        ds.field(QStringLiteral("NOVOTIPOATEND")).onSetText = [](db::Field& f, const QString& t) {
            // An empty text stores null, so clearing the choice also clears the column.
            f.setValue(t.isEmpty() ? QVariant() : QVariant(t.left(1)));
        };
        // Takes the digit as a number: "1-Gestação de Alto Risco" stores 1. Text that arrives in
        // browse state, or empty, is ignored, so the value already there stays.
        ds.field(QStringLiteral("GESTACAOALTORISCO")).onSetText = [](db::Field& f, const QString& t) {
            if (f.dataSet().state() != db::State::Browse && !t.isEmpty())
                f.setValue(t.left(1).toInt());
        };
    };
    // Fills a new complementary row with its defaults. The attendance comes from codigocps_, so
    // Carrega must have run before a row is inserted.
    AIH->onNewRecord = [this](db::DataSet& ds) {
        const auto campo = [&ds](const char* n) -> db::Field& { return ds.field(QString::fromLatin1(n)); };
        campo("CODIGOCPS").setValue(codigocps_);
        campo("SOLICITADO").setValue(QDate::currentDate());
        campo("USER1").setValue(dados_.UsuarioLogado());
        campo("DATAUSER1").setValue(QDateTime::currentDateTime());
        // With no current doctor the column is left untouched for the user to choose in the box.
        if (!dados_.medicoatualsistema.trimmed().isEmpty())
            campo("MEDICO").setValue(dados_.medicoatualsistema.trimmed().toInt());
        campo("IP").setValue(IPLocal.left(16));
        campo("VERSAO").setValue(VersaoPrograma.left(20));
        // Read from the current CPS1 row, which therefore has to be on this attendance; the
        // Incluir button guarantees it by calling VoltaAoAtendimento first. A type of "7" arrives
        // here as "7", and an empty one as null.
        const QString tipo = dados_.CPS1->field(QStringLiteral("TIPOATEND1")).asString();
        campo("NOVOTIPOATEND").setValue(tipo.isEmpty() ? QVariant() : QVariant(tipo.left(1)));
    };
    // Changes are signed in a second set of columns (USER2, DATAUSER2, IP1, VERSAO1), which leaves
    // the signature of the insertion intact. A later edit overwrites the earlier editor's.
    AIH->afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(20));
    };
    AIH->afterPost = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    AIH->afterDelete = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    xAIH = FonteNomeada(AIH, this, "xAIH");

    // The left join keeps a row whose patient is not found, with an empty name, while the join to
    // CPS1 requires the attendance to exist. The newest INDICE comes first here, the reverse of
    // the order in AIH.
    ListaAPAC = DataSetFatura(dados_, this, "ListaAPAC",
                              {"SELECT A.INDICE, C.A_DATAFAT, C.A_HORA, C.CODIGOCPS, P.A_NOME, C.DATASAIDA, C.SOLDATA",
                               "FROM AIH_EDITAVEL A JOIN CPS1 C ON (C.CODIGOCPS = A.CODIGOCPS)",
                               "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)",
                               "WHERE A.CODIGOCPS = :CODIGOCPS", "ORDER BY A.INDICE DESC"});
    ListaAPAC->afterOpen = [](db::DataSet& ds) {
        const std::pair<const char*, const char*> titulos[] = {
            {"INDICE", "Indice"},         {"A_DATAFAT", "Data"},   {"A_HORA", "Hora"}, {"CODIGOCPS", "Atendimento"},
            {"A_NOME", "Paciente"},       {"DATASAIDA", "Alta"},   {"SOLDATA", "Data Solicitação"}};
        // The labels hold accented text in UTF-8, which is why they are not converted as Latin-1
        // like the column names.
        for (const auto& [c, t] : titulos)
            ds.field(QString::fromLatin1(c)).displayLabel = QString::fromUtf8(t);
        ds.field(QStringLiteral("A_DATAFAT")).displayFormat = QStringLiteral("dd/mm/yyyy");
        ds.field(QStringLiteral("A_HORA")).displayFormat = QStringLiteral("hh:nn");
    };
    xListaAPAC = FonteNomeada(ListaAPAC, this, "xListaAPAC");
    // Borrowed, not created: this is the program-wide source of CPS1, so whatever the main page
    // edits is the same record other forms see. ligaEventos has to respect the handlers already on
    // it.
    xAIHPrincipal = dados_.xCPS1;
}

// Builds the main page row by row. `linha` is the current grid row, captured by reference in the
// helpers below, so each ++linha moves where the next label lands.
void TAihpROC::criaPrincipal()
{
    using namespace WS_UNIDADE;
    TabPrincipal = nomeado(new QWidget(PageControl1), "TabPrincipal");
    PageControl1->addTab(TabPrincipal, QStringLiteral("AIH Principal"));
    auto* g = new QGridLayout(TabPrincipal);
    int linha = 0;
    // Creates and binds the box without placing it; the addWidget after each call does that.
    const auto edita = [&](const char* nome, const char* coluna) {
        return nomeado(new ui::DBEdit(xAIHPrincipal, QString::fromLatin1(coluna), TabPrincipal), nome);
    };
    const auto rotulo = [&](const QString& t, int coluna = 0) { g->addWidget(new QLabel(t, TabPrincipal), linha, coluna); };
    rotulo(QStringLiteral("Codigo do Procedimento Solicitado"));
    DBEdit109 = edita("DBEdit109", "SOLICITADO1");
    g->addWidget(DBEdit109, linha, 1);
    SBPrincipal = lupa(TabPrincipal, "SBPrincipal", QStringLiteral("Busca Cod. Principal"));
    g->addWidget(SBPrincipal, linha, 2);
    SpeedButton5 = botao(TabPrincipal, "SpeedButton5", QStringLiteral("Cid Proc."),
                         QStringLiteral("Buscar o procedimento associado ao cid"));
    g->addWidget(SpeedButton5, linha, 3);
    ++linha;
    rotulo(QStringLiteral("Diagnóstico Principal"));
    DBCD1 = edita("DBCD1", "A_CID");
    g->addWidget(DBCD1, linha, 1);
    // The tuple order is CID table, patient's CIDs, CIDs of the procedure. The members must be
    // listed in that order, or a button would end up under another's name and action.
    std::tie(SpeedButton55, SpeedButton56, SB_PesqCidProc) =
        lupasCid(TabPrincipal, g, linha, "SpeedButton55", "SpeedButton56", "SB_PesqCidProc");
    ++linha;
    rotulo(QStringLiteral("Diagnóstico Secundário"));
    DBCD2 = edita("DBCD2", "CID1");
    g->addWidget(DBCD2, linha, 1);
    std::tie(SpeedButton7, SpeedButton8, SpeedButton9) =
        lupasCid(TabPrincipal, g, linha, "SpeedButton7", "SpeedButton8", "SpeedButton9");
    ++linha;
    rotulo(QStringLiteral("Data da Solicitação"));
    DBEdit1 = edita("DBEdit1", "SOLDATA");
    g->addWidget(DBEdit1, linha, 1);
    ++linha;
    rotulo(QStringLiteral("Tipo Guia"));
    w_TipoAtend1 = escolhas(TabPrincipal, "w_TipoAtend1", kTipos);
    w_TipoAtend1->setToolTip(QStringLiteral("Campo 22 - Tipo de Internamento"));
    g->addWidget(w_TipoAtend1, linha, 1);
    LabelRiscos = new QLabel(QStringLiteral("Riscos"), TabPrincipal);
    g->addWidget(LabelRiscos, linha, 2);
    w_Riscos = escolhas(TabPrincipal, "w_Riscos", kRiscos);
    g->addWidget(w_Riscos, linha, 3, 1, 2);
    ++linha;
    // Unlike `rotulo`, this also advances the row, so no ++linha follows its calls.
    const auto memo = [&](const char* nome, const char* coluna, const QString& titulo) {
        rotulo(titulo);
        auto* m = nomeado(new ui::DBMemo(xAIHPrincipal, QString::fromLatin1(coluna), TabPrincipal), nome);
        g->addWidget(m, linha, 1, 1, 4);
        ++linha;
        return m;
    };
    DBMemo1 = memo("DBMemo1", "AIH20", QStringLiteral("Principais Sinais e sintomas Clinicos"));
    DBMemo2 = memo("DBMemo2", "AIH21", QStringLiteral("Condições que Justifiquem a Internação"));
    DBMemo3 = memo("DBMemo3", "AIH22",
                   QStringLiteral("Principais resultados de Provas Diagnósticas (Resultados de Exames Relacionados)"));
    DBMemo7 = memo("DBMemo7", "MUDANCAPROCEDIMENTO", QStringLiteral("Justificativa de solicitação/mudança de Procedimento"));
    rotulo(QStringLiteral("Codigo do Procedimento Solicitado para Mudança"));
    DBEdit6 = edita("DBEdit6", "MUDANCACODIGO");
    g->addWidget(DBEdit6, linha, 1);
    SpeedButton13 = lupa(TabPrincipal, "SpeedButton13", QStringLiteral("Busca Cod. Principal"));
    g->addWidget(SpeedButton13, linha, 2);
    ++linha;
    rotulo(QStringLiteral("Diagnóstico Mudança "));
    DBEdit7 = edita("DBEdit7", "CIDMUDANCA");
    g->addWidget(DBEdit7, linha, 1);
    std::tie(SpeedButton14, SpeedButton15, SpeedButton16) =
        lupasCid(TabPrincipal, g, linha, "SpeedButton14", "SpeedButton15", "SpeedButton16");
    ++linha;
    Confirmar1 = botao(TabPrincipal, "Confirmar1", QStringLiteral("Confirmar"));
    NaoConfirmar1 = botao(TabPrincipal, "NaoConfirmar1", QStringLiteral("Cancelar"));
    BotaoAIH = botao(TabPrincipal, "BotaoAIH", QStringLiteral("Imprimir AIH"));
    Imprimir = nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), TabPrincipal), "Imprimir");
    BitBtn1 = botao(TabPrincipal, "BitBtn1", QStringLiteral("Mudança de Procedimento"));
    CheckBox5 = nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), TabPrincipal), "CheckBox5");
    g->addLayout(fila({Confirmar1, NaoConfirmar1, BotaoAIH, Imprimir, BitBtn1, CheckBox5}), linha, 0, 1, 5);
}

// Built like the main page, but bound to xAIH, so its boxes follow the AIH_EDITAVEL row the
// navigation buttons stand on.
void TAihpROC::criaComplementar()
{
    using namespace WS_UNIDADE;
    TabComplementar = nomeado(new QWidget(PageControl1), "TabComplementar");
    PageControl1->addTab(TabComplementar, QStringLiteral("AIH Complementares"));
    auto* g = new QGridLayout(TabComplementar);
    int linha = 0;
    QWidget* t = TabComplementar;
    const auto edita = [&](const char* nome, db::DataSource* fonte, const char* coluna) {
        return nomeado(new ui::DBEdit(fonte, QString::fromLatin1(coluna), t), nome);
    };
    const auto rotulo = [&](const QString& s) { g->addWidget(new QLabel(s, t), linha, 0); };
    Primeiro = botao(t, "Primeiro", QStringLiteral("Primeiro"));
    Anterior = botao(t, "Anterior", QStringLiteral("Anterior"));
    Proximo = botao(t, "Proximo", QStringLiteral("Próximo"));
    Ultimo = botao(t, "Ultimo", QStringLiteral("Último"));
    Incluir = botao(t, "Incluir", QStringLiteral("Incluir"));
    Alterar = botao(t, "Alterar", QStringLiteral("Alterar"));
    Excluir = botao(t, "Excluir", QStringLiteral("Excluir"));
    Confirmar = botao(t, "Confirmar", QStringLiteral("Confirmar"));
    NaoConfirmar = botao(t, "NaoConfirmar", QStringLiteral("Cancelar"));
    Estado = nomeado(new QLabel(t), "Estado");
    // The button bar takes row 0, and the postfix increment leaves `linha` at 1 for the first box.
    g->addLayout(fila({Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar, Estado}),
                 linha++, 0, 1, 6);
    rotulo(QStringLiteral("Codigo do Procedimento Solicitado"));
    DBEdit2 = edita("DBEdit2", xAIH, "PROCEDIMENTO");
    g->addWidget(DBEdit2, linha, 1);
    SpeedButton1 = lupa(t, "SpeedButton1", QStringLiteral("Busca Cod. Principal"));
    SpeedButton6 = botao(t, "SpeedButton6", QStringLiteral("Cid Proc."), QStringLiteral("Buscar o procedimento associado ao cid"));
    g->addWidget(SpeedButton1, linha, 2);
    g->addWidget(SpeedButton6, linha, 3);
    ++linha;
    rotulo(QStringLiteral("Diagnóstico Principal"));
    DBEdit3 = edita("DBEdit3", xAIH, "CID");
    g->addWidget(DBEdit3, linha, 1);
    std::tie(SpeedButton2, SpeedButton3, SpeedButton4) =
        lupasCid(t, g, linha, "SpeedButton2", "SpeedButton3", "SpeedButton4");
    ++linha;
    rotulo(QStringLiteral("Diagnóstico Secundário"));
    // Bound to the attendance and not to xAIH: CID2 is a CPS1 column, so the value stays the same
    // while moving between complementary rows and is saved with the attendance.
    w_CidSecundario = edita("w_CidSecundario", xAIHPrincipal, "CID2");
    g->addWidget(w_CidSecundario, linha, 1);
    std::tie(SpeedButton10, SpeedButton11, SpeedButton12) =
        lupasCid(t, g, linha, "SpeedButton10", "SpeedButton11", "SpeedButton12");
    ++linha;
    rotulo(QStringLiteral("Data da Solicitação"));
    DBEdit4 = edita("DBEdit4", xAIH, "SOLICITADO");
    g->addWidget(DBEdit4, linha, 1);
    ++linha;
    rotulo(QStringLiteral("Médico"));
    DBLookupComboBox1 = nomeado(new ui::DBLookupComboBox(t), "DBLookupComboBox1");
    DBLookupComboBox1->bind(xAIH, QStringLiteral("MEDICO"));
    // The doctor list is optional; without its source the box is still bound to MEDICO but gets no
    // names to offer.
    if (dados_.xPesquisaMed)
        DBLookupComboBox1->setList(dados_.xPesquisaMed, QStringLiteral("A_MEDICOS"), QStringLiteral("A_NOME"));
    g->addWidget(DBLookupComboBox1, linha, 1, 1, 3);
    ++linha;
    rotulo(QStringLiteral("Tipo Guia"));
    w_TipoAtend2 = escolhas(t, "w_TipoAtend2", kTipos);
    g->addWidget(w_TipoAtend2, linha, 1);
    LabelRiscos2 = new QLabel(QStringLiteral("Riscos"), t);
    g->addWidget(LabelRiscos2, linha, 2);
    w_Riscos2 = escolhas(t, "w_Riscos2", kRiscos);
    g->addWidget(w_Riscos2, linha, 3, 1, 2);
    ++linha;
    const auto memo = [&](const char* nome, const char* coluna, const QString& titulo) {
        rotulo(titulo);
        auto* m = nomeado(new ui::DBMemo(xAIH, QString::fromLatin1(coluna), t), nome);
        g->addWidget(m, linha++, 1, 1, 5);
        return m;
    };
    DBMemo4 = memo("DBMemo4", "QUEIXA", QStringLiteral("Principais Sinais e sintomas Clinicos"));
    DBMemo5 = memo("DBMemo5", "CONDICOES", QStringLiteral("Condições que Justifiquem a Internação"));
    DBMemo6 = memo("DBMemo6", "DIAGNOSTICO", QStringLiteral("Principais resultados de Provas Diagnósticas"));
    DBMemo8 = memo("DBMemo8", "MUDANCAPROCEDIMENTO", QStringLiteral("Justificativa de solicitação/mudança de Procedimento"));
    rotulo(QStringLiteral("Codigo do Procedimento Solicitado para Mudança"));
    DBEdit8 = edita("DBEdit8", xAIH, "MUDANCACODIGO");
    g->addWidget(DBEdit8, linha, 1);
    SpeedButton17 = lupa(t, "SpeedButton17", QStringLiteral("Busca Cod. Principal"));
    g->addWidget(SpeedButton17, linha, 2);
    ++linha;
    rotulo(QStringLiteral("Diagnóstico Mudança "));
    DBEdit10 = edita("DBEdit10", xAIH, "CIDMUDANCA");
    g->addWidget(DBEdit10, linha, 1);
    std::tie(SpeedButton18, SpeedButton19, SpeedButton20) =
        lupasCid(t, g, linha, "SpeedButton18", "SpeedButton19", "SpeedButton20");
    ++linha;
    BitBtn3 = botao(t, "BitBtn3", QStringLiteral("Imprimir AIH Complementar"));
    CheckBox1 = nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), t), "CheckBox1");
    BitBtn2 = botao(t, "BitBtn2", QStringLiteral("Mudança de Procedimento"));
    CheckBox2 = nomeado(new QCheckBox(QStringLiteral("Direto p/ Impressora"), t), "CheckBox2");
    g->addLayout(fila({BitBtn3, CheckBox1, BitBtn2, CheckBox2}), linha, 0, 1, 6);
}

void TAihpROC::criaLista()
{
    TabLista = WS_UNIDADE::nomeado(new QWidget(PageControl1), "TabLista");
    PageControl1->addTab(TabLista, QStringLiteral("Lista"));
    auto* l = new QVBoxLayout(TabLista);
    DBGrid2 = WS_UNIDADE::nomeado(new ui::DBGrid(xListaAPAC, TabLista), "DBGrid2");
    l->addWidget(DBGrid2);
}

// Connects the pages to the handlers. It dereferences the widgets and sources directly, so all
// three pages must exist by now.
void TAihpROC::ligaEventos()
{
    // The complementary page is taller than the main one: each page asks for its own room.
    ui::sizeToCurrentPage(PageControl1);
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    ui::connect(DBGrid2, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { DBGrid2DblClick(); });
    // Pairs of button and method: a new action button needs just one more line here and gets the
    // same preparation as the others.
    const std::pair<QPushButton*, void (TAihpROC::*)()> botoes[] = {
        {Confirmar1, &TAihpROC::Confirmar1Click}, {NaoConfirmar1, &TAihpROC::NaoConfirmar1Click},
        {BotaoAIH, &TAihpROC::BotaoAIHClick},     {BitBtn1, &TAihpROC::BitBtn1Click},
        {Incluir, &TAihpROC::IncluirClick},       {Alterar, &TAihpROC::AlterarClick},
        {Excluir, &TAihpROC::ExcluirClick},       {Confirmar, &TAihpROC::ConfirmarClick},
        {NaoConfirmar, &TAihpROC::NaoConfirmarClick}, {BitBtn3, &TAihpROC::BitBtn3Click},
        {BitBtn2, &TAihpROC::BitBtn2Click}};
    for (const auto& [b, metodo] : botoes)
        ui::connect(b, &QPushButton::clicked, this, [this, m = metodo] {
            // Another form may have moved the shared CPS1 since the last click. Without this step
            // the action would work on that other attendance.
            VoltaAoAtendimento();
            (this->*m)();
        });
    const std::pair<QPushButton*, void (db::DataSet::*)()> navegacao[] = {
        {Primeiro, &db::DataSet::first}, {Anterior, &db::DataSet::prior}, {Proximo, &db::DataSet::next},
        {Ultimo, &db::DataSet::last}};
    // Navigation concerns AIH alone, so it skips the return to the attendance. The method pointer
    // is copied into the lambda because the local array is gone by the time of a click.
    for (const auto& [b, metodo] : navegacao)
        ui::connect(b, &QPushButton::clicked, this, [this, m = metodo] { (AIH->*m)(); });
    // QLineEdit has no double-click signal, so the two date boxes are watched through eventFilter.
    DBEdit1->installEventFilter(this);
    DBEdit4->installEventFilter(this);
    // textChanged also fires when the program sets the text, so these handlers run on a change of
    // record as well as on typing.
    ui::connect(DBEdit109, &QLineEdit::textChanged, this, [this] { DBEdit109Change(); });
    ui::connect(DBEdit2, &QLineEdit::textChanged, this, [this] { DBEdit2Change(); });
    // `activated` fires for a choice made by the user and not for setCurrentIndex, so refreshing
    // the boxes from the data does not write back to the record.
    ui::connect(w_TipoAtend1, &QComboBox::activated, this,
                [this](int) { comboTipoEscolhido(w_TipoAtend1, *dados_.CPS1, "TIPOATEND1"); });
    ui::connect(w_TipoAtend2, &QComboBox::activated, this,
                [this](int) { comboTipoEscolhido(w_TipoAtend2, *AIH, "NOVOTIPOATEND"); });
    ui::connect(w_Riscos, &QComboBox::activated, this, [this](int) { comboRiscoEscolhido(w_Riscos, *dados_.CPS1); });
    ui::connect(w_Riscos2, &QComboBox::activated, this, [this](int) { comboRiscoEscolhido(w_Riscos2, *AIH); });
    // This source belongs to the editor, so its handlers can be assigned outright, without keeping
    // earlier ones.
    xAIH->onDataChange = [this](db::DataSource&, db::Field*) { AtualizaCombosComplementar(); };
    xAIH->onStateChange = [this](db::DataSource&) { AtualizaBotoes(); };
    // The shared source of CPS1 keeps its own handlers: these follow them while the editor lives.
    QPointer<TAihpROC> eu(this);
    // Copied before the assignment replaces it; the new handler calls the copy first and then
    // refreshes this editor's boxes.
    auto mudouDados = xAIHPrincipal->onDataChange;
    xAIHPrincipal->onDataChange = [eu, mudouDados](db::DataSource& s, db::Field* f) {
        if (mudouDados)
            mudouDados(s, f);
        if (eu)
            eu->AtualizaCombosPrincipal();
    };
    auto mudouEstado = xAIHPrincipal->onStateChange;
    xAIHPrincipal->onStateChange = [eu, mudouEstado](db::DataSource& s) {
        if (mudouEstado)
            mudouEstado(s);
        if (eu)
            eu->AtualizaBotoes();
    };
}

// Turns a double click on either request date into today's date. Returning true consumes the
// event, so the line edit does not also select a word; other events take the normal path.
bool TAihpROC::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (alvo == DBEdit1 || alvo == DBEdit4)) {
        // Qt calls this function, and exceptions must not travel through its event loop; the same
        // holds for FormActivate in event().
        ui::guarded([&] {
            if (alvo == DBEdit1)
                DataSolicitacaoDblClick(*dados_.CPS1, "SOLDATA");
            else
                DataSolicitacaoDblClick(*AIH, "SOLICITADO");
        });
        return true;
    }
    return QWidget::eventFilter(alvo, e);
}

// Acts just on a record that is already being edited or inserted: in browse state the double click
// changes nothing and does not start an edit.
void TAihpROC::DataSolicitacaoDblClick(db::DataSet& ds, const char* coluna)
{
    if (ds.active() && ds.state() != db::State::Browse)
        ds.field(QString::fromLatin1(coluna)).setValue(QDate::currentDate());
}

// Showing the editor and activating its window can both happen in one opening, so FormActivate has
// to tolerate being run several times in a row.
bool TAihpROC::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        ui::guarded([this] { FormActivate(); });
    return QWidget::event(e);
}

// The key is stored first because VoltaAoAtendimento reads it. The boxes and buttons are then
// refreshed explicitly, since CPS1 may already be on this attendance and no data change would be
// signalled.
void TAihpROC::Carrega(int codigocps, std::optional<AberturaAIHAdmissao> admissao)
{
    codigocps_ = codigocps;
    admissao_ = std::move(admissao);
    VoltaAoAtendimento();
    AtualizaCombosPrincipal();
    AtualizaBotoes();
}

// Puts the shared CPS1 back on this editor's attendance. If codigocps_ is 500 and CPS1 stands on
// 731, a pending edit of 731 is posted, CPS1 moves to 500 and AIH is closed. If it is already on
// 500, nothing is touched, so edits in progress survive.
void TAihpROC::VoltaAoAtendimento()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Zero means that Carrega has not yet given the editor an attendance.
    if (codigocps_ == 0)
        return;
    if (cps1.active() && !cps1.isEmpty() && cps1.field(QStringLiteral("CODIGOCPS")).asInteger() == codigocps_)
        return;
    // Another form moved the shared attendance: its pending edit is kept, then ours comes back.
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
        cps1.post();
    dados_.PosicionaNaChave(cps1, codigocps_);
    // The open rows may belong to the attendance shown before, as Carrega changes the key first;
    // closing drops them, and the set has to be opened again before use.
    if (AIH->active())
        AIH->close();
}

// ------------------------------------------------------------ the editor of the run

TAihpROC& AbreAihpROC(QMdiArea* area, int codigocps, const QString& origem, std::optional<AberturaAIHAdmissao> admissao)
{
    // A reference to the shared pointer, so the assignment below is what later openings,
    // AihpROCAtual and FechaAihpROC see.
    QPointer<TAihpROC>& f = WS_UNIDADE::instancia();
    if (!f) {
        f = new TAihpROC(*Dados);
        // Closing must merely hide the editor, so that the next opening can reuse it; the MDI
        // window around it gets the same setting for the same reason.
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        if (area) {
            QMdiSubWindow* janela = area->addSubWindow(f);
            janela->setAttribute(Qt::WA_DeleteOnClose, false);
        }
    }
    // Set ahead of Carrega and FormActivate, so that both already run with the new origin.
    f->veiodeonde = origem;
    f->Carrega(codigocps, std::move(admissao));
    // Inside an MDI area the editor's parent is the subwindow, and that is what gets maximized.
    // Called without an area and with no such parent, the function shows nothing and leaves that
    // to the caller.
    if (QMdiSubWindow* janela = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
        janela->showMaximized();
    else if (area)
        f->showMaximized();
    // Called directly because a window that is already visible and active receives neither of the
    // events that trigger it.
    f->FormActivate();
    return *f;
}

TAihpROC* AihpROCAtual()
{
    // Never creates the editor: the result is null before the first opening and after
    // FechaAihpROC, so callers must test it.
    return WS_UNIDADE::instancia().data();
}

void FechaAihpROC()
{
    QPointer<TAihpROC>& f = WS_UNIDADE::instancia();
    if (!f)
        return;
    // The MDI window owns the editor as its child, so deleting the window removes both; deleting
    // just the editor would leave an empty frame in the area.
    QWidget* janela = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    if (!janela)
        janela = f.data();
    // Destroys at once, without waiting for the event loop, so a reference obtained from
    // AbreAihpROC is invalid from here on, and this must not be called from one of the editor's
    // own handlers.
    delete janela;
    f = nullptr;
}
