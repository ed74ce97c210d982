/*
 * Fills the product request behind the dialog with the ticked PRODSTOK rows of one stock room.
 * Three tabs offer the rows: reorder points of the chosen class, quantities suggested by
 * consumption, and reorder points whatever the class. The class list drives the first tab, and the
 * second while it is in front; ListaDaAba picks the list that marking and generating work on. A
 * posted tick or quantity is committed to PRODSTOK at once. Ativa has to run after construction,
 * which only prepares the queries and the screen.
 */
#include "support/pharmacy/xGeraPedido1.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "support/pharmacy/xPV.h"

namespace {
namespace WS_UNIDADE {

QString S(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Every saved row of the three lists is written at once, and only its two columns.
void GravaEmProdStok(db::DataSet& lista)
{
    // The row is found by the INDICE it was read with, so INDICE has to stay in each list's
    // select. Joined columns such as A_NOME are shown but not written.
    lista.modifySql().setLines({QStringLiteral("UPDATE PRODSTOK SET QUANTOCOMPRAR = :QUANTOCOMPRAR, "
                                               "MARCAPED = :MARCAPED WHERE INDICE = :OLD_INDICE")});
    // The commit stores the row for good; closing the dialog later undoes nothing.
    lista.afterPost = [](db::DataSet& ds) { ds.transaction()->commitWork(); };
}

struct Coluna {
    const char* campo;
    const char* titulo;
    bool editavel;
};

// Builds a grid on `fonte` with the columns in the order given. The one whose field name equals
// `marca` becomes the check box column. `dono` is the Qt parent and frees the grid.
TCheckDBGrid* Grade(db::DataSource* fonte, QWidget* dono, std::initializer_list<Coluna> colunas, const char* marca)
{
    auto* g = new TCheckDBGrid(dono);
    g->setDataSource(fonte);
    for (const Coluna& c : colunas) {
        TCheckColumn& col = g->addColumn(QString::fromLatin1(c.campo), S(c.titulo));
        col.readOnly = !c.editavel;
        if (qstrcmp(c.campo, marca) == 0)
            col.setCheck(true);
    }
    PintaLinhaGrid(*g);
    return g;
}

const char* const kReposicao =
    "SELECT S.INDICE, S.PRODUTO, S.RESUPRIMENTO, S.SALDOANTERIOR, S.ENTRADA, S.SAIDA, S.DEVOLUCAO, S.SALDO, "
    "S.QUANTOCOMPRAR, S.MARCAPED, P.TIPO, P.CLASSEABC, P.A_NOME";
// A reorder point that is set, not 0 and not below the balance, of an active product.
const char* const kPontoDePedido =
    "S.STOK = :STOK AND S.RESUPRIMENTO IS NOT NULL AND S.RESUPRIMENTO <> 0 AND S.RESUPRIMENTO >= S.SALDO "
    "AND P.ATIVO = 'S'";

}  // namespace WS_UNIDADE
}  // namespace

double ArredondaPar(double valor)
{
    const double baixo = std::floor(valor);
    const double resto = valor - baixo;
    if (resto > 0.5)
        return baixo + 1;
    if (resto < 0.5)
        return baixo;
    return std::fmod(baixo, 2.0) == 0 ? baixo : baixo + 1;
}

int EstoqueDia(double saldo, double consumoDia)
{
    if (consumoDia <= 0)
        return 0;
    return static_cast<int>(std::round(saldo / consumoDia));
}

// The request is kept by reference, so it has to outlive the dialog. The signals are connected
// last, when the widgets and datasets their handlers use exist.
TGeraPedido1::TGeraPedido1(TCad_PV& pedido, QWidget* parent) : QDialog(parent), pedido_(pedido)
{
    namespace x = WS_UNIDADE;
    setObjectName(QStringLiteral("GeraPedido1"));
    setWindowTitle(QStringLiteral("Filtro de Estoque Minimo"));
    resize(955, 556);
    // Read once here, so LigaFarmacia must have set w_NumFarmacia before the dialog is made.
    estoque_ = Dados->w_NumFarmacia;
    db::Database* banco = Dados->conexoes().Almoxa;
    db::Transaction* trans = Dados->conexoes().TransAlmoxa;

    Classes = new db::DataSet(banco, trans, this);
    Classes->sql().setLines({QStringLiteral("SELECT CLASSE, NOME FROM CLASSES WHERE ATIVO = 'S' OR ATIVO IS NULL"),
                             QStringLiteral("ORDER BY CLASSE")});
    Grupos = new db::DataSet(banco, trans, this);
    Grupos->sql().setLines({QStringLiteral("SELECT A_GRUPO, A_NOME FROM GRUPO1"), QStringLiteral("ORDER BY A_NOME")});

    Reposicao = new db::DataSet(banco, trans, this);
    Reposicao->sql().setLines({QLatin1String(x::kReposicao),
                               QStringLiteral("FROM PRODSTOK S INNER JOIN PRODUTOS P ON (P.NUMERO = S.PRODUTO)"),
                               QStringLiteral("WHERE ") + QLatin1String(x::kPontoDePedido) +
                                   QStringLiteral(" AND P.TIPO = :TIPO"),
                               QString(), QStringLiteral("ORDER BY P.CLASSEABC, S.PRODUTO")});
    x::GravaEmProdStok(*Reposicao);

    TodasClasses = new db::DataSet(banco, trans, this);
    // The LEFT JOIN keeps products whose TIPO has no row in CLASSES; they appear with an empty
    // class name.
    TodasClasses->sql().setLines({QLatin1String(x::kReposicao) + QStringLiteral(", C.NOME"),
                                  QStringLiteral("FROM PRODSTOK S INNER JOIN PRODUTOS P ON (P.NUMERO = S.PRODUTO) "
                                                 "LEFT JOIN CLASSES C ON (C.CLASSE = P.TIPO)"),
                                  QStringLiteral("WHERE ") + QLatin1String(x::kPontoDePedido),
                                  QStringLiteral("ORDER BY P.A_NOME, C.NOME")});
    x::GravaEmProdStok(*TodasClasses);

    Consumo = new db::DataSet(banco, trans, this);
    // Rows equal in the first nine columns are merged, with max keeping one CONSUMO and one
    // COMPRAR. The numbers in GROUP BY and ORDER BY are positions in the select list, so moving a
    // column changes both.
    Consumo->sql().setLines(
        {QStringLiteral("SELECT codigomm, produto, abc, consumodia, comprapendente, saldo, indice, marcaped, "
                        "quantocomprar, max(consumo) consumo, max(comprar) comprar"),
         QStringLiteral("FROM COMPRAPRODUTOS(:DATA1, :DATA2, :STOK, :TIPO, :MARGEM, :TIPOSAIDA)"),
         QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9"), QStringLiteral("ORDER BY 2")});
    x::GravaEmProdStok(*Consumo);
    Consumo->addField(QStringLiteral("ESTOQUEDIA"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    Consumo->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("ESTOQUEDIA"))
            .setValue(EstoqueDia(ds.field(QStringLiteral("SALDO")).asFloat(), ds.field(QStringLiteral("CONSUMODIA")).asFloat()));
    };

    xClasses = new db::DataSource(Classes, this);
    xGrupos = new db::DataSource(Grupos, this);
    xReposicao = new db::DataSource(Reposicao, this);
    xConsumo = new db::DataSource(Consumo, this);
    xTodasClasses = new db::DataSource(TodasClasses, this);

    auto* raiz = new QVBoxLayout(this);
    auto* meio = new QHBoxLayout;
    raiz->addLayout(meio, 1);
    auto* esquerda = new QVBoxLayout;
    meio->addLayout(esquerda);
    GradeClasses = new ui::DBGrid(xClasses, this);
    GradeClasses->addColumn(QStringLiteral("CLASSE"), QStringLiteral("Codigo"));
    GradeClasses->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
    GradeClasses->setGridReadOnly(true);
    esquerda->addWidget(GradeClasses, 1);
    auto* linhaGrupo = new QHBoxLayout;
    linhaGrupo->addWidget(new QLabel(QStringLiteral("Grupo"), this));
    BotaoLimpaGrupo = new QPushButton(QStringLiteral("X"), this);
    linhaGrupo->addWidget(BotaoLimpaGrupo);
    esquerda->addLayout(linhaGrupo);
    GradeGrupos = new ui::DBGrid(xGrupos, this);
    GradeGrupos->addColumn(QStringLiteral("A_GRUPO"), QStringLiteral("Codigo"));
    GradeGrupos->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome"));
    GradeGrupos->setGridReadOnly(true);
    GradeGrupos->setToolTip(QStringLiteral("Duplo click para Selecionar"));
    esquerda->addWidget(GradeGrupos, 1);

    PageControl1 = new QTabWidget(this);
    meio->addWidget(PageControl1, 3);
    TabReposicao = new QWidget;
    TabConsumo = new QWidget;
    TabTodas = new QWidget;
    PageControl1->addTab(TabReposicao, QStringLiteral("P. Pedido"));
    PageControl1->addTab(TabConsumo, QStringLiteral("Consumo"));
    PageControl1->addTab(TabTodas, QStringLiteral("PP de Todas as Classes"));
    GradeReposicao = x::Grade(xReposicao, TabReposicao,
                              {{"PRODUTO", "Número", false}, {"A_NOME", "Descrição", false}, {"CLASSEABC", "ABC", false},
                               {"RESUPRIMENTO", "P.P", false}, {"SALDO", "Saldo", false},
                               {"QUANTOCOMPRAR", "Comprar", true}, {"MARCAPED", "Selecionar", true}},
                              "MARCAPED");
    (new QVBoxLayout(TabReposicao))->addWidget(GradeReposicao);
    auto* lc = new QVBoxLayout(TabConsumo);
    auto* filtro = new QHBoxLayout;
    lc->addLayout(filtro);
    // The three whole months before the current one.
    const QDate inicioDoMes = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    // On a day in May this runs from 1 February to 30 April.
    DataInicio = new QDateEdit(inicioDoMes.addMonths(-3), TabConsumo);
    DataFinal = new QDateEdit(inicioDoMes.addDays(-1), TabConsumo);
    EditMargem = new QLineEdit(QStringLiteral("30"), TabConsumo);
    BotaoFiltrar = new QPushButton(QStringLiteral("&Filtrar"), TabConsumo);
    filtro->addWidget(new QLabel(x::S("Ínicio"), TabConsumo));
    filtro->addWidget(DataInicio);
    filtro->addWidget(new QLabel(QStringLiteral("Final"), TabConsumo));
    filtro->addWidget(DataFinal);
    filtro->addWidget(new QLabel(x::S("Margem Segurança"), TabConsumo));
    filtro->addWidget(EditMargem);
    filtro->addWidget(BotaoFiltrar);
    filtro->addStretch();
    GradeConsumo = x::Grade(xConsumo, TabConsumo,
                            {{"CODIGOMM", "Cód", false}, {"PRODUTO", "Descrição", false}, {"ABC", "ABC", false},
                             {"SALDO", "Saldo", false}, {"CONSUMODIA", "Cons. Dia", false},
                             {"ESTOQUEDIA", "Estoque Dia", false}, {"CONSUMO", "Consumo", false},
                             {"COMPRAPENDENTE", "Pendente", false}, {"QUANTOCOMPRAR", "Comprar", true},
                             {"MARCAPED", "OK", true}},
                            "MARCAPED");
    lc->addWidget(GradeConsumo, 1);
    GradeTodas = x::Grade(xTodasClasses, TabTodas,
                          {{"PRODUTO", "Produto", false}, {"A_NOME", "Descrição", false}, {"NOME", "Classe", false},
                           {"RESUPRIMENTO", "P.P.", false}, {"SALDO", "Saldo", false},
                           {"QUANTOCOMPRAR", "Comprar", true}, {"MARCAPED", "Selecionar", true}},
                          "MARCAPED");
    (new QVBoxLayout(TabTodas))->addWidget(GradeTodas);

    auto* botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    BotaoGerar = new QPushButton(QStringLiteral("&Gerar Pedido"), this);
    BotaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    BotaoMarcar = new QPushButton(QStringLiteral("&Marcar Todos"), this);
    BotaoDesmarcar = new QPushButton(QStringLiteral("&Desmarcar Todos"), this);
    for (QPushButton* b : {BotaoGerar, BotaoFechar, BotaoMarcar, BotaoDesmarcar})
        botoes->addWidget(b);
    botoes->addStretch();

    ui::connect(xClasses, &db::DataSource::recordChanged, this, [this] { EscolheClasse(); });
    ui::connect(GradeGrupos, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { EscolheGrupo(); });
    ui::connect(BotaoLimpaGrupo, &QPushButton::clicked, this, [this] { LimpaGrupo(); });
    ui::connect(BotaoFiltrar, &QPushButton::clicked, this, [this] { FiltrarClick(); });
    ui::connect(BotaoMarcar, &QPushButton::clicked, this, [this] { MarcarTodosClick(); });
    ui::connect(BotaoDesmarcar, &QPushButton::clicked, this, [this] { DesmarcarTodosClick(); });
    ui::connect(BotaoGerar, &QPushButton::clicked, this, [this] { GerarPedidoClick(); });
    ui::connect(BotaoFechar, &QPushButton::clicked, this, [this] { done(2); });
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        // Read again each time the tab is shown, so ticks and quantities changed on the other tabs
        // appear here.
        if (PageControl1->currentWidget() == TabTodas) {
            TodasClasses->param(QStringLiteral("STOK")).setValue(estoque_);
            TodasClasses->reopen();
        }
    });
}

TGeraPedido1::~TGeraPedido1() = default;

void TGeraPedido1::Ativa()
{
    Grupos->reopen();
    Classes->reopen();
    EscolheClasse();
}

// Without a class the list is closed, and marking then does nothing in it. Otherwise it is read
// for the current class and, when one is chosen, the group.
void TGeraPedido1::CarregaReposicao()
{
    if (!Classes->active() || Classes->isEmpty()) {
        Reposicao->close();
        return;
    }
    Reposicao->close();
    // With grupo_ 0 the line is blank and the query has no GRUPO parameter, so the value is set
    // only under the same test. The text has to change before the values are given.
    Reposicao->sql().setLine(3, grupo_ ? QStringLiteral("AND P.GRUPO = :GRUPO") : QString());
    Reposicao->param(QStringLiteral("STOK")).setValue(estoque_);
    Reposicao->param(QStringLiteral("TIPO")).setValue(Classes->field(QStringLiteral("CLASSE")).asInteger());
    if (grupo_)
        Reposicao->param(QStringLiteral("GRUPO")).setValue(grupo_);
    Reposicao->open();
}

// The reorder list follows the class at once. The consumption list follows only while its tab is
// in front; a run of it also rewrites QUANTOCOMPRAR in PRODSTOK.
void TGeraPedido1::EscolheClasse()
{
    CarregaReposicao();
    if (PageControl1->currentWidget() == TabConsumo)
        FiltrarClick();
}

// The group stays in grupo_ through changes of class until LimpaGrupo sets it back to 0. It
// narrows the first tab only: the other two queries take no group.
void TGeraPedido1::EscolheGrupo()
{
    if (!Grupos->active() || Grupos->isEmpty())
        return;
    grupo_ = Grupos->field(QStringLiteral("A_GRUPO")).asInteger();
    CarregaReposicao();
}

void TGeraPedido1::LimpaGrupo()
{
    grupo_ = 0;
    CarregaReposicao();
}

// Runs the consumption procedure for the class, period and margin, then stores its suggestion in
// PRODSTOK, replacing quantities typed earlier for those products. Without a class, or with a
// margin that is not a whole number, it returns before closing the list, which keeps its rows.
void TGeraPedido1::FiltrarClick()
{
    if (!Classes->active() || Classes->isEmpty())
        return;
    bool numero = false;
    const int margem = EditMargem->text().trimmed().toInt(&numero);
    if (!numero) {
        ui::Dialogs::warning(WS_UNIDADE::S("Margem Segurança inválida."));
        return;
    }
    db::DataSet& c = *Consumo;
    c.close();
    c.param(QStringLiteral("DATA1")).setValue(DataInicio->date());
    c.param(QStringLiteral("DATA2")).setValue(DataFinal->date());
    c.param(QStringLiteral("STOK")).setValue(estoque_);
    c.param(QStringLiteral("TIPO")).setValue(Classes->field(QStringLiteral("CLASSE")).asInteger());
    c.param(QStringLiteral("MARGEM")).setValue(margem);
    c.param(QStringLiteral("TIPOSAIDA")).setValue(QStringLiteral("1"));
    c.open();
    // The suggestion becomes the quantity to buy, rounded to a whole unit.
    bool gravou = false;
    db::Database& banco = *c.database();
    for (c.first(); !c.eof(); c.next()) {
        const double sugerido = ArredondaPar(c.field(QStringLiteral("COMPRAR")).asFloat());
        // Only rows that differ are written. A COMPRAR of 12.5 becomes 12: a row already at 12 is
        // left alone, one at 10 or null is updated. Null is tested apart, so a suggestion of 0 is
        // stored over it too.
        if (c.field(QStringLiteral("QUANTOCOMPRAR")).isNull() ||
            c.field(QStringLiteral("QUANTOCOMPRAR")).asFloat() != sugerido) {
            // A direct statement in the list's own transaction, unlike edit and post, does not
            // fire afterPost, which would commit at each row in the middle of the scan.
            db::exec(banco, QStringLiteral("UPDATE PRODSTOK SET QUANTOCOMPRAR = :Q WHERE INDICE = :I"),
                     {{QStringLiteral("Q"), sugerido}, {QStringLiteral("I"), c.field(QStringLiteral("INDICE")).asInteger()}},
                     c.transaction());
            gravou = true;
        }
    }
    if (gravou) {
        // One commit stores the whole batch. The list is then read again, because the direct
        // updates did not change the rows it holds.
        c.transaction()->commitWork();
        c.reopen();
    }
    c.first();
}

db::DataSet* TGeraPedido1::ListaDaAba() const
{
    if (PageControl1->currentWidget() == TabConsumo)
        return Consumo;
    if (PageControl1->currentWidget() == TabTodas)
        return TodasClasses;
    return Reposicao;
}

// Posts the mark the callback gives for each row; an empty answer, or a mark the row already has,
// costs no write. Each post is committed by afterPost, so a failure halfway keeps the rows already
// marked.
void TGeraPedido1::DefineMarca(db::DataSet& lista, const std::function<QString(db::DataSet&)>& marca)
{
    if (!lista.active())
        return;
    lista.disableControls();
    // The destructor turns the screen updates back on even when a post throws.
    struct Fim {
        db::DataSet& l;
        ~Fim() { l.enableControls(); }
    } fim{lista};
    for (lista.first(); !lista.eof(); lista.next()) {
        const QString nova = marca(lista);
        if (nova.isEmpty() || lista.field(QStringLiteral("MARCAPED")).asString().trimmed() == nova)
            continue;
        lista.edit();
        lista.field(QStringLiteral("MARCAPED")).setValue(nova);
        lista.post();
    }
    lista.first();
}

void TGeraPedido1::MarcarTodosClick()
{
    db::DataSet* lista = ListaDaAba();
    if (lista == Consumo) {
        // Here the quantity decides: 12 to buy gives S and 0 gives N, so a tick on a row with
        // nothing to buy is removed.
        DefineMarca(*lista, [](db::DataSet& ds) {
            return ds.field(QStringLiteral("QUANTOCOMPRAR")).asFloat() > 0 ? QStringLiteral("S") : QStringLiteral("N");
        });
        return;
    }
    DefineMarca(*lista, [](db::DataSet&) { return QStringLiteral("S"); });
}

void TGeraPedido1::DesmarcarTodosClick()
{
    const auto desmarca = [](db::DataSet&) { return QStringLiteral("N"); };
    db::DataSet* lista = ListaDaAba();
    DefineMarca(*lista, desmarca);
    // The reorder list may hold some of the same PRODSTOK rows with their old ticks, so it is
    // cleared too; DefineMarca does nothing if it is closed.
    if (lista == TodasClasses)
        DefineMarca(*Reposicao, desmarca);
}

// A request with IMPRESSO S is refused with a message; otherwise the ticked rows of the tab in
// front are added. Either way PV2 is read again and the dialog ends with 1, so that result does
// not tell whether items went in.
void TGeraPedido1::GerarPedidoClick()
{
    if (pedido_.PV1->active() && !pedido_.PV1->isEmpty() &&
        pedido_.PV1->field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("S")) {
        ui::Dialogs::message(ui::Warning, QStringLiteral("Não Permitido Modificar Pedido Fechado"), {ui::Button::Ok});
    } else if (pedido_.PV1->active() && !pedido_.PV1->isEmpty()) {
        db::DataSet& lista = *ListaDaAba();
        const bool consumo = &lista == Consumo;
        if (lista.active()) {
            // Each ticked row becomes an item; an item the request refuses is skipped.
            QList<QPair<int, double>> itens;
            // The rows are gathered first, so the scan is over before AdicionaItem runs. In the
            // consumption list PRODUTO holds the description, and the code comes from CODIGOMM.
            for (lista.first(); !lista.eof(); lista.next())
                if (lista.field(QStringLiteral("MARCAPED")).asString().trimmed() == QLatin1String("S"))
                    itens.append({lista.field(consumo ? QStringLiteral("CODIGOMM") : QStringLiteral("PRODUTO")).asInteger(),
                                  lista.field(QStringLiteral("QUANTOCOMPRAR")).asFloat()});
            for (const auto& [produto, quantidade] : itens)
                pedido_.AdicionaItem(produto, quantidade);
        }
    }
    pedido_.PV2->close();
    pedido_.PV2->open();
    done(1);
}
