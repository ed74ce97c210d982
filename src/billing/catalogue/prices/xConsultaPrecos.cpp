// The price lookup's window: the plan list and its panel, the five tabs and their lists,
// the plan change and the two prints. The searches are in xConsultaPrecosBusca.cpp.
#include "billing/catalogue/prices/xConsultaPrecos.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "billing/catalogue/xBuscaAtrasada.h"
#include "billing/catalogue/prices/xDestinoTab2.h"
#include "billing/catalogue/prices/xFiltroComparaTab.h"
#include "billing/catalogue/prices/xOrcamento.h"
#include "billing/catalogue/prices/xPrecoConsultaPrecos.h"
#include "core/xObrigatoriosConvenio.h"
#include "core/xPrecoMatMed.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "data/xFontePrecoMatMedDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/BrFormat.h"

TConsultaPrecos* ConsultaPrecos = nullptr;

// Only the call that creates the window uses `parent`; later calls return the existing window
// under its first parent.
TConsultaPrecos* CriaConsultaPrecos(QWidget* parent)
{
    if (!ConsultaPrecos)
        ConsultaPrecos = new TConsultaPrecos(parent);
    return ConsultaPrecos;
}

namespace {

// The value of the currency of one role, in force today.
QString moedaDoPapel(const char* coluna, const char* nome, int n)
{
    // %3 numbers the date parameters, so each subselect has its own pair: n = 2 gives :HOJE2 and
    // :HOJEF2. A null start or end date leaves that side of the period open, and where periods
    // overlap the latest start wins.
    return QStringLiteral("(select first 1 M.A_VALOR from MOEDASTAB M where M.MOEDAS = C.%1 "
                          "and (M.A_INICIO is null or M.A_INICIO <= :HOJE%3) and (M.A_FIM is null or M.A_FIM >= :HOJEF%3) "
                          "order by M.A_INICIO desc) as %2")
        .arg(QString::fromLatin1(coluna), QString::fromLatin1(nome))
        .arg(n);
}

struct PapelMoeda {
    const char* coluna;
    const char* nome;
};
// The position in this array is also the number of the role's date parameters. The select list and
// Convenio's beforeOpen both loop over the array, so a new role needs only a new entry here. The
// second name is the result column, by which mostraPainel reads the values it shows.
constexpr PapelMoeda kPapeis[] = {
    {"MOETABHON", "VALORMOEDA"},   {"MOETABTAXA", "A_VALOR1"},      {"MOETABEXAME", "VALORMOEDAEXAME"},
    {"MOEDATABTOM", "VALORCHTOM"}, {"MOEDACOTO", "VALORCOTOM"},     {"MOETABRX", "VALORCHRX"},
    {"MOEDACORX", "VALORCORX"},    {"MOETABFISIO", "VALORCHFISIO"},
};

// The order of `colunas` is the order on screen, and the header click handlers receive that
// position, so any list of field names indexed by it must follow the same order.
ui::DBGrid* grade(db::DataSource* fonte, QWidget* pai, const char* nome,
                  std::initializer_list<std::pair<const char*, const char*>> colunas)
{
    auto* g = new ui::DBGrid(fonte, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setEditingEnabled(false);
    g->setGridReadOnly(true);
    for (const auto& [campo, titulo] : colunas)
        g->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    PintaLinhaGrid(*g);
    return g;
}

}  // namespace

TConsultaPrecos::TConsultaPrecos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConsultaPrecos"));
    setWindowTitle(QStringLiteral("Consulta de Preços"));
    resize(1000, 620);
    db::Database* banco = Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;

    Convenio = new db::DataSet(banco, tr, this);
    Convenio->setObjectName(QStringLiteral("Convenio"));
    QStringList sql{QStringLiteral(
        "select C.CONVENIO, C.A_NOME, C.REVISAO, C.LIBERADO, C.FROMCONVENIO, C.TABHON, C.TABTAXA, C.MOETABHON, "
        "C.MOETABTAXA, C.CONSULTA, C.CONSULTA1, C.FILME, C.FILMETOM, C.TABCBHPM,")};
    sql << QStringLiteral("(select T.DESCRICAO from TABELAHON T where T.NUMERO = C.TABHON) as NOMETABHON,")
        << QStringLiteral("(select T.DESCRICAO from TABELAHON T where T.NUMERO = C.TABTAXA) as NOMETABTAXA,")
        << QStringLiteral("(select first 1 M.A_NOME from MOEDASTAB M where M.MOEDAS = C.MOETABTAXA) as A_NOME2,");
    const int papeis = int(std::size(kPapeis));
    // Every subselect but the last ends in a comma, since the from clause follows directly.
    for (int n = 0; n < papeis; ++n)
        sql << moedaDoPapel(kPapeis[n].coluna, kPapeis[n].nome, n) + (n + 1 < papeis ? QStringLiteral(",") : QString());
    // Without the coalesce a plan with a null LIBERADO would be dropped as well, because null <>
    // 'C' is not true in SQL.
    sql << QStringLiteral("from CONVENIO C where coalesce(C.LIBERADO, '') <> 'C' order by C.LIBERADO, C.A_NOME");
    Convenio->sql().setLines(sql);
    // The dates are set at each open rather than once, so a window kept alive overnight takes the
    // new day's currency values when Convenio is next opened. Midnight is used so that a value
    // whose last day is today still counts.
    Convenio->beforeOpen = [](db::DataSet& d) {
        const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
        for (int i = 0; i < int(std::size(kPapeis)); ++i) {
            d.param(QStringLiteral("HOJE%1").arg(i)).setValue(hoje);
            d.param(QStringLiteral("HOJEF%1").arg(i)).setValue(hoje);
        }
    };
    // Moving to another plan is enough to reprice the procedures; no click is needed. The click
    // handler does the rest, for the other tabs and for Dados->Convenio.
    Convenio->afterScroll = [this](db::DataSet&) { PlanoMudou(); };
    DSConvenio = new db::DataSource(Convenio, this);

    Query1 = new db::DataSet(banco, tr, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    {
        using enum db::FieldType;
        // These fields must match the columns that AbreProcedimentos selects. Valor is the
        // exception: it is calculated for each row by calculaPreco and is not in the SQL.
        dados::declaraCampos(*Query1, {{"A_NOME", String, 70}, {"A_CODAMB", String, 8}, {"TOTAL", Float},
                                       {"TABELA", Integer}, {"A_FILME", Float}, {"A_AUXILIO", Integer},
                                       {"A_PORTE", String, 10}, {"A_TIPO", String, 1}, {"CH", Float}, {"CO", Float},
                                       {"CHB", String, 4}, {"Valor", Float, 0, dados::Calculado}});
    }
    Query1->field(QStringLiteral("Valor")).displayFormat = QStringLiteral("#,##0.00");
    Query1->field(QStringLiteral("A_CODAMB")).editMask = QStringLiteral("99.99.999-9;0;_");
    Query1->onCalcFields = [this](db::DataSet& d) { calculaPreco(d); };
    DSQuery1 = new db::DataSource(Query1, this);

    Query2 = new db::DataSet(banco, tr, this);
    Query2->setObjectName(QStringLiteral("Query2"));
    {
        using enum db::FieldType;
        // PRECO is calculated as text, not as a number, so that calculaMaterial can leave it blank
        // for a blocked item. CODIGOMM has to stay in the select, as the price is looked up by it.
        dados::declaraCampos(*Query2, {{"CODIGOMM", Integer}, {"A_NOME", String, 50}, {"APRESENTA", String, 30},
                                       {"A_LABO", String, 30}, {"PRECO", String, 20, dados::Calculado}});
    }
    Query2->onCalcFields = [this](db::DataSet& d) { calculaMaterial(d); };
    DSQuery2 = new db::DataSource(Query2, this);

    Query3 = new db::DataSet(banco, tr, this);
    Query3->setObjectName(QStringLiteral("Query3"));
    DSQuery3 = new db::DataSource(Query3, this);
    PacoteItens = new db::DataSet(banco, tr, this);
    PacoteItens->setObjectName(QStringLiteral("PacoteItens"));
    DSPacoteItens = new db::DataSource(PacoteItens, this);
    // The items follow the current package. They are closed before the empty test, so that a
    // search without packages does not leave the items of an earlier one on screen. Setting both
    // lines again also brings back the default order, so a sort by title lasts until the next
    // package.
    Query3->afterScroll = [this](db::DataSet& d) {
        PacoteItens->close();
        if (d.isEmpty())
            return;
        PacoteItens->sql().setLines({QStringLiteral("select CODIGO, DESCRICAO, QTDE, TIPO, VALOR from PACOTECONVENIO(:PACOTE, :CONVENIO)"),
                                     QStringLiteral("order by TIPO desc, DESCRICAO")});
        PacoteItens->param(QStringLiteral("PACOTE")).setValue(d.field(QStringLiteral("PACOTE")).value());
        PacoteItens->param(QStringLiteral("CONVENIO")).setValue(Convenio->field(QStringLiteral("CONVENIO")).value());
        PacoteItens->open();
    };

    Especialidade = new db::DataSet(banco, tr, this);
    Especialidade->setObjectName(QStringLiteral("Especialidade"));
    // Only the SQL is set here. PageControl2Change supplies the plan and opens the list when its
    // tab is entered.
    Especialidade->sql().setLines(
        {QStringLiteral("select EC.ESPECIALIDADE, E.NOME as A_NOME, EC.ELETIVO, EC.EMERGENCIA, EC.INTERNAMENTO"),
         QStringLiteral("from ESPECCONVENIO EC join ESPECIALIDADE E on (E.CODESP = EC.ESPECIALIDADE)"),
         QStringLiteral("where EC.CONVENIO = :CONVENIO order by E.NOME")});
    DSEspecialidade = new db::DataSource(Especialidade, this);

    auto* raiz = new QHBoxLayout(this);
    auto* esquerda = new QVBoxLayout;
    raiz->addLayout(esquerda, 1);
    DBLookupListBox1 = grade(DSConvenio, this, "DBLookupListBox1", {{"A_NOME", "Convênio"}});
    esquerda->addWidget(DBLookupListBox1, 1);
    // criaPainel fills Painel, so it has to run before the loop that places the pairs in the grid.
    criaPainel(this);
    auto* painel = new QGridLayout;
    for (int i = 0; i < Painel.size(); ++i) {
        painel->addWidget(Painel[i].first, i, 0);
        painel->addWidget(Painel[i].second, i, 1);
    }
    esquerda->addLayout(painel);
    InformacoesConvenio = new QPushButton(QStringLiteral("Informações s/ o Convênio"), this);
    ImprimirTabela = new QPushButton(QStringLiteral("Imprimir Tabela de Preços"), this);
    Comparativo = new QPushButton(QStringLiteral("Comparativo de Tabelas"), this);
    esquerda->addWidget(InformacoesConvenio);
    esquerda->addWidget(ImprimirTabela);
    esquerda->addWidget(Comparativo);

    // The tabs must be added in the order of the enum Aba, because its values are compared with
    // the tab index: 0 procedures, 1 materials, 2 packages, 3 budget, 4 specialties.
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    raiz->addWidget(PageControl2, 3);

    auto* abaProc = new QWidget;
    auto* lp = new QVBoxLayout(abaProc);
    auto* linhaBusca = new QHBoxLayout;
    w_TextoBusca = new QLabel(QStringLiteral("Buscar por Nome..."), abaProc);
    w_Busca = new QLineEdit(abaProc);
    w_Busca->setObjectName(QStringLiteral("w_Busca"));
    linhaBusca->addWidget(w_TextoBusca);
    linhaBusca->addWidget(w_Busca, 1);
    w_Tipo = new QButtonGroup(abaProc);
    const char* tipos[] = {"Tudo", "Hon.", "Taxas"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(tipos[i]), abaProc);
        // The ids 0 to 2 are given explicitly; QButtonGroup would otherwise hand out negative
        // ones.
        w_Tipo->addButton(r, i);
        linhaBusca->addWidget(r);
    }
    w_Tipo->button(0)->setChecked(true);
    lp->addLayout(linhaBusca);
    DBGrid1 = grade(DSQuery1, abaProc, "DBGrid1",
                    {{"A_CODAMB", "Código"}, {"A_NOME", "Nome"}, {"Valor", "Valor em Reais"}, {"A_AUXILIO", "Nº Aux."},
                     {"A_PORTE", "Porte"}, {"A_TIPO", "Tipo"}, {"CHB", "CHB"}, {"CH", "CH"}, {"CO", "CO"},
                     {"A_FILME", "Filme(m2)"}});
    lp->addWidget(DBGrid1, 1);
    PageControl2->addTab(abaProc, QStringLiteral("Procedimentos"));

    auto* abaMat = new QWidget;
    auto* lm = new QVBoxLayout(abaMat);
    w_Busca1 = new QLineEdit(abaMat);
    w_Busca1->setObjectName(QStringLiteral("w_Busca1"));
    lm->addWidget(w_Busca1);
    DBGrid2 = grade(DSQuery2, abaMat, "DBGrid2",
                    {{"CODIGOMM", "Código"}, {"A_NOME", "Nome"}, {"APRESENTA", "Apresentação"}, {"A_LABO", "Laboratório"},
                     {"PRECO", "Preço"}});
    lm->addWidget(DBGrid2, 1);
    PageControl2->addTab(abaMat, QStringLiteral("Material/Medicamento"));

    auto* abaPac = new QWidget;
    auto* lk = new QVBoxLayout(abaPac);
    w_Busca2 = new QLineEdit(abaPac);
    w_Busca2->setObjectName(QStringLiteral("w_Busca2"));
    lk->addWidget(w_Busca2);
    DBGrid3 = grade(DSQuery3, abaPac, "DBGrid3", {{"PACOTE", "Pacote"}, {"NOME", "Nome"}, {"VALOR", "Valor"}});
    DBGrid4 = grade(DSPacoteItens, abaPac, "DBGrid4",
                    {{"CODIGO", "Código"}, {"DESCRICAO", "Descrição"}, {"QTDE", "Qtde"}, {"TIPO", "Tipo"}, {"VALOR", "Valor"}});
    lk->addWidget(DBGrid3, 1);
    lk->addWidget(DBGrid4, 1);
    PageControl2->addTab(abaPac, QStringLiteral("Pacote"));

    Orcamento1 = new TOrcamento;
    Orcamento1->setObjectName(QStringLiteral("Orcamento1"));
    PageControl2->addTab(Orcamento1, QStringLiteral("Orçamento"));

    auto* abaEsp = new QWidget;
    auto* le = new QVBoxLayout(abaEsp);
    le->addWidget(new QLabel(QStringLiteral("Especialidades Autorizados"), abaEsp));
    DBGrid5 = grade(DSEspecialidade, abaEsp, "DBGrid5",
                    {{"ESPECIALIDADE", "Especialidade"}, {"A_NOME", "Nome da Especialidade"}, {"ELETIVO", "Eletivo"},
                     {"EMERGENCIA", "Emergência"}, {"INTERNAMENTO", "Internamento"}});
    le->addWidget(DBGrid5, 1);
    PageControl2->addTab(abaEsp, QStringLiteral("Especialidade"));

    // Each delayed search gets a test and the search to run. Timer1's test is always false,
    // whereas those of Timer2 and Timer3 tell whether their box is empty. Which of them is
    // switched on depends on the tab in front.
    Timer1 = std::make_unique<TBuscaAtrasada>(this, 100, [] { return false; }, [this] { BuscaProcedimentos(); });
    Timer2 = std::make_unique<TBuscaAtrasada>(this, 75, [this] { return w_Busca1->text().isEmpty(); },
                                              [this] { BuscaMateriais(); });
    Timer3 = std::make_unique<TBuscaAtrasada>(this, 75, [this] { return w_Busca2->text().isEmpty(); },
                                              [this] { BuscaPacotes(); });
    for (QLineEdit* caixa : {w_Busca, w_Busca1, w_Busca2})
        caixa->installEventFilter(this);
    // textEdited fires for the user's typing only, so the clear() calls in FormActivate do not
    // start a search.
    connect(w_Busca, &QLineEdit::textEdited, this, [this] { Timer1->Mudou(); });
    connect(w_Busca1, &QLineEdit::textEdited, this, [this] { Timer2->Mudou(); });
    connect(w_Busca2, &QLineEdit::textEdited, this, [this] { Timer3->Mudou(); });
    // A click on a type goes through the same delay as typing. idClicked is not emitted by
    // setChecked, so the default choice above starts nothing.
    connect(w_Tipo, &QButtonGroup::idClicked, this, [this] { Timer1->Mudou(); });
    // This is connected after the tabs and timers exist. QTabWidget emits currentChanged when its
    // first tab is added, and PageControl2Change uses all three timers.
    ui::connect(PageControl2, &QTabWidget::currentChanged, this, [this](int aba) { PageControl2Change(aba); });
    ui::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TituloClick(c); });
    ui::connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // The column is stored before the list is reopened, because abreMateriais is handed only
        // the text.
        colunaMaterial_ = c;
        abreMateriais(w_Busca1->text());
    });
    ui::connect(DBGrid3->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // A second click on the same title flips the direction, and another title starts
        // ascending. As the list begins by column 1 ascending, the first click on Nome already
        // gives descending order.
        pacoteDesc_ = colunaPacote_ == c ? !pacoteDesc_ : false;
        colunaPacote_ = c;
        abrePacotes(w_Busca2->text());
    });
    ui::connect(DBGrid4->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // The names follow DBGrid4's column order, since the clicked position picks the field.
        static const char* campos[] = {"CODIGO", "DESCRICAO", "QTDE", "TIPO", "VALOR"};
        itensDesc_ = colunaItens_ == c ? !itensDesc_ : false;
        colunaItens_ = c;
        PacoteItens->close();
        // Only the order line changes. The package and the plan are those that Query3's
        // afterScroll put in the parameters.
        PacoteItens->sql().setLine(1, QStringLiteral("order by %1%2").arg(QString::fromLatin1(campos[c]),
                                                                          itensDesc_ ? QStringLiteral(" desc") : QString()));
        PacoteItens->open();
    });
    DBLookupListBox1->onCellClick = [this](ui::DBGrid&, const QModelIndex&) { DBLookupListBox1Click(); };
    ui::connect(InformacoesConvenio, &QPushButton::clicked, this,
                [this] { ImprimeObrigatoriosConvenio(Convenio->field(QStringLiteral("CONVENIO")).asInteger()); });
    ui::connect(ImprimirTabela, &QPushButton::clicked, this, [this] { ImprimirTabelaClick(); });
    ui::connect(Comparativo, &QPushButton::clicked, this, [this] { ComparativoClick(); });
}

TConsultaPrecos::~TConsultaPrecos()
{
    // Clearing the global lets CriaConsultaPrecos build a new window, instead of returning a
    // pointer to a destroyed one.
    if (ConsultaPrecos == this)
        ConsultaPrecos = nullptr;
}

// The datasets are open only while the dialog is up: FormActivate prepares them before the modal
// loop and FormClose closes the plan and search lists after it. The window itself survives for the
// next call.
void TConsultaPrecos::Mostra(QWidget* dono)
{
    TConsultaPrecos& f = *CriaConsultaPrecos(dono);
    f.FormActivate();
    ui::Modal::exec(f);
    f.FormClose();
}

void TConsultaPrecos::criaPainel(QWidget* pai)
{
    // The order must match `valores` in mostraPainel, fourteen entries each, as they are paired by
    // position. The captions are keys too: mostraPainel hides rows by comparing their text, so a
    // changed caption must be changed there as well.
    const char* rotulos[] = {"Tabela de Honorários", "Honorários", "Tabela de Taxas", "Moeda p/ Taxas", "Revisão",
                             "Vl. do Filme", "Cons. AMB", "Cons. EMG", "Filme TC/RM", "Exames", "Tom./Reson",
                             "CO T/RS", "CH RX", "CO RX"};
    for (const char* r : rotulos) {
        auto* rotulo = new QLabel(QString::fromUtf8(r), pai);
        auto* valor = new QLabel(pai);
        valor->setObjectName(QString::fromUtf8(r));
        // A table's long name is cut at the panel's edge (the tip shows it whole) rather
        // than widening the window past the screen.
        valor->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        Painel.append(qMakePair(rotulo, valor));
    }
}

void TConsultaPrecos::mostraPainel()
{
    // Without a current plan the panel keeps what it last showed.
    if (!Convenio->active() || Convenio->isEmpty())
        return;
    auto f = [this](const char* c) { return Convenio->field(QString::fromLatin1(c)); };
    auto dinheiro = [&](const char* c) { return util::formatFloat(QStringLiteral("#,##0.00"), f(c).asFloat()); };
    // The procedure row current at this moment decides which fee currency is shown: type S takes
    // the VALORCHFISIO value, any other type, or an empty list, the VALORMOEDA one.
    const bool fisio = Query1->active() && !Query1->isEmpty() && Query1->field(QStringLiteral("A_TIPO")).asString() == QLatin1String("S");
    const QStringList valores = {
        f("NOMETABHON").asString(), dinheiro(fisio ? "VALORCHFISIO" : "VALORMOEDA"), f("NOMETABTAXA").asString(),
        f("A_NOME2").asString(), f("REVISAO").asString(), dinheiro("FILME"), dinheiro("CONSULTA"),
        dinheiro("CONSULTA1"), dinheiro("FILMETOM"), dinheiro("VALORMOEDAEXAME"), dinheiro("VALORCHTOM"),
        dinheiro("VALORCOTOM"), dinheiro("VALORCHRX"), dinheiro("VALORCORX")};
    static const QStringList soForaDoSUS = {"Honorários", "Exames", "Tom./Reson", "Cons. AMB", "Cons. EMG",
                                            "CO T/RS", "CH RX", "CO RX"};
    // The test is on FROMCONVENIO, not on the plan's own code, so each plan that carries this
    // value there is treated alike. Eight of the fourteen rows are then hidden, caption and value
    // together, and they come back with the next plan of another kind.
    const bool sus = f("FROMCONVENIO").asInteger() == kConvenioSUS;
    for (int i = 0; i < Painel.size(); ++i) {
        Painel[i].second->setText(valores.value(i));
        Painel[i].second->setToolTip(valores.value(i));
        const bool visivel = !(sus && soForaDoSUS.contains(Painel[i].first->text()));
        Painel[i].first->setVisible(visivel);
        Painel[i].second->setVisible(visivel);
    }
}

void TConsultaPrecos::calculaPreco(db::DataSet& d)
{
    // Without a plan there is no price, and the field is left null rather than zero, which would
    // read as a free procedure. The same holds below when the calculation returns no value.
    if (!Convenio->active() || Convenio->isEmpty()) {
        d.field(QStringLiteral("Valor")).clear();
        return;
    }
    // The price depends on two current rows, the plan in Convenio and the procedure being
    // calculated in `d`. That is why a change of plan has to reopen Query1.
    const auto preco = PrecoConsultaPrecos(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura,
                                           PlanoPrecos::de(*Convenio), LinhaPreco::de(d));
    if (preco)
        d.field(QStringLiteral("Valor")).setValue(*preco);
    else
        d.field(QStringLiteral("Valor")).clear();
}

void TConsultaPrecos::calculaMaterial(db::DataSet& d)
{
    // A list is painted over and over: an item the plan blocks shows no price and no box.
    TFontePrecoMatMedDados fonte(*Dados);
    const int codigo = d.field(QStringLiteral("CODIGOMM")).asInteger();
    QString situacao;
    // The status comes back through `situacao`. It is asked before the price, so a blocked item
    // returns without any price lookup.
    SituacaoMatMedConvenio(fonte, codigo, situacao);
    if (situacao == QLatin1String("B")) {
        d.field(QStringLiteral("PRECO")).setValue(QString());
        return;
    }
    const util::Currency preco = PrecoMatMedConvenio(fonte, codigo, QDate::currentDate());
    d.field(QStringLiteral("PRECO")).setValue(util::formatFloat(QStringLiteral("#,##0.00"), preco.toDouble()));
}

// Only the two tables of the current plan are filled in. Without a plan the filter keeps the
// defaults of FiltroPrecos.
FiltroPrecos TConsultaPrecos::FiltroPadrao() const
{
    FiltroPrecos f;
    if (Convenio->active() && !Convenio->isEmpty()) {
        f.tabHon = Convenio->field(QStringLiteral("TABHON")).asInteger();
        f.tabTaxa = Convenio->field(QStringLiteral("TABTAXA")).asInteger();
    }
    return f;
}

// Everything that lists procedures in this class goes through here: first opening, plan change and
// return to the tab. The filter supplies both the conditions and the order, and the result is cut
// at 50 rows, so the order also decides which rows are seen.
void TConsultaPrecos::AbreProcedimentos(const FiltroPrecos& filtro)
{
    // Kept for later use: PlanoMudou takes the sort column from it, the tab change reopens with it
    // and the price table print receives it.
    filtro_ = filtro;
    const CondicaoPrecos c = CondicaoDoFiltro(filtro, true);
    QStringList linhas{QStringLiteral("select first 50 substring(S.A_NOME from 1 for 70) as A_NOME, S.A_CODAMB, S.TOTAL, "
                                      "S.TABELA, S.A_FILME, S.A_AUXILIO, S.A_PORTE, S.A_TIPO, S.CH, S.CO, S.CHB"),
                       QStringLiteral("from SERVICOS S")};
    linhas << c.linhas << OrdemDoFiltro(filtro);
    Query1->close();
    Query1->sql().setLines(linhas);
    for (auto it = c.valores.begin(); it != c.valores.end(); ++it)
        Query1->param(it.key()).setValue(it.value());
    Query1->open();
    // The panel comes last because it reads the type of the procedure row just opened.
    mostraPainel();
}

void TConsultaPrecos::FormActivate()
{
    // With signals on, going back to the first tab would run PageControl2Change before the plans
    // are open. Timer1 is therefore switched on by hand below.
    PageControl2->blockSignals(true);
    PageControl2->setCurrentIndex(Procedimentos);
    PageControl2->blockSignals(false);
    w_Busca->setFocus();
    Timer1->Limpa();
    Timer2->Limpa();
    Timer3->Limpa();
    Timer1->Liga(true);
    if (!Convenio->active())
        Convenio->open();
    // The window starts on the plan that is current in Dados, if its plan list is open.
    if (Dados->Convenio && Dados->Convenio->active())
        Convenio->locate(QStringLiteral("CONVENIO"), Dados->Convenio->field(QStringLiteral("CONVENIO")).value());
    AbreProcedimentos(FiltroPadrao());
    w_Busca1->clear();
    w_Busca2->clear();
    abreMateriais(QStringLiteral("A"));
    // Both this list and the packages end up closed. PageControl2Change tests for that and opens
    // each one when its tab is entered, with the box's text, or with A if the box is empty.
    Query2->close();
    abrePacotes(QStringLiteral("A"));
    Query3->close();
}

void TConsultaPrecos::FormClose()
{
    // The timers go off first, so that a pending search cannot reopen a list that is being closed.
    Timer1->Liga(false);
    Timer2->Liga(false);
    Timer3->Liga(false);
    Query1->close();
    Query2->close();
    // Closing the plans makes the next FormActivate open them again, and beforeOpen then sets that
    // day's dates.
    Convenio->close();
}

void TConsultaPrecos::PlanoMudou()
{
    // An empty SQL text means that no procedures have been asked for yet, as when the plans are
    // opened for the first time. Only the panel is then refreshed.
    if (!Query1->sql().text().isEmpty()) {
        // The tables come from the new plan, while the typed text and the sort column carry over,
        // so the user sees the same search at the other plan's prices.
        FiltroPrecos f = FiltroPadrao();
        f.texto = w_Busca->text();
        f.coluna = filtro_.coluna;
        f.sensivelCaixa = !f.texto.isEmpty();
        AbreProcedimentos(f);
    } else {
        mostraPainel();
    }
}

void TConsultaPrecos::DBLookupListBox1Click()
{
    const QVariant plano = Convenio->field(QStringLiteral("CONVENIO")).value();
    // Dados->Convenio follows the clicked plan, but it is left alone if it already stands there,
    // which spares a needless move.
    if (Dados->Convenio && Dados->Convenio->active() &&
        Dados->Convenio->field(QStringLiteral("CONVENIO")).value() != plano)
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), plano);
    const int aba = PageControl2->currentIndex();
    // Material prices and packages depend on the plan, so the visible list is read again. The
    // procedures need no branch here: Convenio's afterScroll has already reopened them.
    if (aba == MaterialMedicamento) {
        abreMateriais(w_Busca1->text().isEmpty() ? QStringLiteral("A") : w_Busca1->text());
    } else if (aba == Pacote) {
        abrePacotes(w_Busca2->text().isEmpty() ? QStringLiteral("A") : w_Busca2->text());
        // Reopening loses the position, so the package that was current when the tab was entered
        // is looked for again. Zero means that there was none.
        if (pacoteAoEntrar_)
            Query3->locate(QStringLiteral("PACOTE"), pacoteAoEntrar_);
    } else if (aba == EspecialidadeAba) {
        PageControl2Change(aba);
    }
}

void TConsultaPrecos::PageControl2Change(int aba)
{
    for (int i = 0; i < PageControl2->count(); ++i)
        PageControl2->tabBar()->setTabTextColor(i, i == aba ? QColor(Qt::blue) : QColor(Qt::black));
    // At most one delayed search is on at a time. Timer3 also serves the budget tab, which shares
    // the package list, and the specialties tab leaves all three off.
    Timer1->Liga(aba == Procedimentos);
    Timer2->Liga(aba == MaterialMedicamento);
    Timer3->Liga(aba == Pacote || aba == OrcamentoAba);
    switch (aba) {
    case Procedimentos:
        // A list that is still open is kept as it was, with its position; only a closed one is
        // read.
        if (!Query1->active())
            AbreProcedimentos(filtro_);
        break;
    case MaterialMedicamento:
        if (!Query2->active())
            abreMateriais(w_Busca1->text().isEmpty() ? QStringLiteral("A") : w_Busca1->text());
        break;
    case Pacote:
    case OrcamentoAba:
        if (!Query3->active())
            abrePacotes(w_Busca2->text().isEmpty() ? QStringLiteral("A") : w_Busca2->text());
        // Noted after the list is open and before the budget loads, so that DBLookupListBox1Click
        // can find this package again under another plan.
        pacoteAoEntrar_ = Query3->isEmpty() ? 0 : Query3->field(QStringLiteral("PACOTE")).asInteger();
        if (aba == OrcamentoAba)
            Orcamento1->Load();
        break;
    case EspecialidadeAba: {
        const QVariant plano = Convenio->field(QStringLiteral("CONVENIO")).value();
        if (Dados->Convenio && Dados->Convenio->active())
            Dados->Convenio->locate(QStringLiteral("CONVENIO"), plano);
        // Unlike the other lists this one is read on every entry, as the plan may have changed
        // since the last one.
        Especialidade->close();
        Especialidade->param(QStringLiteral("CONVENIO")).setValue(plano);
        Especialidade->open();
        break;
    }
    default:
        break;
    }
}

void TConsultaPrecos::ImprimirTabelaClick()
{
    // The dialog is made on first use and kept, so its plan, consultation value and filter are set
    // anew before each showing. The value is rounded to cents first, and the filter is the one the
    // procedure list was last opened with.
    if (!destino_)
        destino_ = std::make_unique<TDestinoTab2>(this);
    destino_->xConvenio = Convenio->field(QStringLiteral("CONVENIO")).asInteger();
    destino_->w_ValorConsulta = ArredondaCentavos(Convenio->field(QStringLiteral("CONSULTA")).asFloat());
    destino_->m_Filtro = filtro_;
    ui::Modal::exec(*destino_);
}

void TConsultaPrecos::ComparativoClick()
{
    if (!compara_)
        compara_ = std::make_unique<TFiltroComparaTab>(this);
    // The dialog is reused, so FormActivate has to run before each showing and not just after
    // creation.
    compara_->FormActivate();
    ui::Modal::exec(*compara_);
}
