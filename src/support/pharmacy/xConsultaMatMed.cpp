/*
 * Lets the user pick a product from three tabbed lists: by registered name, by active substance,
 * and in a drug compendium that is only read and copied. The constructor builds the grids and
 * datasets, and FormActivate reopens the lists for the caller's starting text and product. After
 * that the timer calls Pesquisa, which turns the typed text into conditions and hands them to the
 * open method of the current tab. Each tab keeps its last conditions, sort field and direction
 * under the tab's index, so a header click can repeat the same search in another order. After the
 * window closes, CodigoMM gives the chosen product.
 */
#include "support/pharmacy/xConsultaMatMed.h"

#include <utility>

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/consulta/xTrechoBusca.h"
#include "data/xJanelaPrincipal.h"
#include "platform/db/Statement.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"
#include "support/pharmacy/xRelRazao.h"
#include "support/pharmacy/xTermoBuscaProduto.h"

TConsultaMatMed* ConsultaMatMed = nullptr;

// One window is shared by all callers, so the parent counts only on the call that creates it.
// Texts, sort orders and the selected tab stay from one opening to the next.
TConsultaMatMed* CriaConsultaMatMed(QWidget* parent)
{
    if (!ConsultaMatMed)
        ConsultaMatMed = new TConsultaMatMed(parent);
    return ConsultaMatMed;
}

namespace {

// These are compared with the main window's title character by character, so a changed accent or
// capital here switches the matching rule off.
const QString kSolicitacaoProdutos = QStringLiteral("Solicitação de Produtos");
const QString kSolicitacaoDevolucao = QStringLiteral("Solicitação de Devolução");
const QString kPedidoFarmacia = QStringLiteral("Pedido da Farmácia");

// The product types of the workstation's user.ini: "3,5" -> {3, 5}; what is not a number
// is left out.
QList<int> TiposDoUsuario()
{
    // An empty result, from a missing file or a list without numbers, means no restriction by
    // type: condicoesComuns then adds no condition.
    QList<int> tipos;
    const QString lista = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("tipo")) : QString();
    for (const QString& parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        // Each part is trimmed first, so "3, x,5" gives 3 and 5 and drops only the x.
        const int t = parte.trimmed().toInt(&ok);
        if (ok)
            tipos << t;
    }
    return tipos;
}

ui::DBGrid* novaGrade(db::DataSet* lista, QWidget* pai, const QString& nome)
{
    // The source belongs to the same parent as the grid, so neither needs to be deleted by hand.
    auto* fonte = new db::DataSource(lista, pai);
    auto* g = new ui::DBGrid(fonte, pai);
    g->setObjectName(nome);
    g->allowAppend = false;
    g->setGridReadOnly(true);
    g->setEditingEnabled(false);
    g->setRowSelect(true);
    PintaLinhaGrid(*g);
    return g;
}

// By name is by the upper-cased name, as the search compares it. From a typed start the
// name index gives the first rows at once; a search for names holding the text reads the
// catalogue in its stored order and sorts what it found, which is far cheaper than walking
// the whole index.
QString ordemPorNome(const QString& condicao)
{
    // Joining an empty text leaves the value as it is but no longer matches the indexed
    // expression, so the engine has to sort instead of walking the index.
    return condicao.contains(QLatin1String(" LIKE ")) ? QStringLiteral("UPPER(P.A_NOME) || ''")
                                                       : QStringLiteral("UPPER(P.A_NOME)");
}

// Builds a subquery for one room's balance. Room 3 gives the parameter :STOK3, which the caller
// must bind, so several rooms can stand in one statement without their parameters colliding. A
// product without stock rows in the room gets null, not zero.
QString saldoDaSala(int sala)
{
    return QStringLiteral("(SELECT CAST(SUM(S.SALDO) AS NUMERIC(12,4)) FROM PRODSTOK S WHERE S.PRODUTO = P.NUMERO "
                          "AND S.STOK = :STOK%1)")
        .arg(sala);
}

}  // namespace

TConsultaMatMed::TConsultaMatMed(QWidget* parent) : TConsultaEspecializada(parent, nullptr, 100)
{
    setObjectName(QStringLiteral("ConsultaMatMed"));
    setWindowTitle(QStringLiteral("Consulta a Produtos"));
    resize(900, 560);
    CaixaAlta = true;
    BitBtn2->setText(QStringLiteral("&Cancela"));
    LabelProcurar->hide();

    CB_Ativo = new QCheckBox(QStringLiteral("Somente Ativos"), PanelTopo);
    CB_Ativo->setChecked(true);
    w_BuscaParcial = new QCheckBox(QStringLiteral("Busca Parcial"), PanelTopo);
    w_BuscaParcial->setChecked(true);
    w_TextoBusca = new QLabel(QStringLiteral("Buscar por Nome..."), PanelTopo);
    linhaTopo->insertWidget(0, w_TextoBusca);
    linhaTopo->addWidget(CB_Ativo);
    linhaTopo->addWidget(w_BuscaParcial);

    // Without the data module the datasets are still created, with no database, so the rest of the
    // constructor can wire them; the opening at its end is skipped.
    db::Database* banco = Dados ? Dados->conexoes().Almoxa : nullptr;
    db::Transaction* transacao = Dados ? Dados->conexoes().TransAlmoxa : nullptr;
    Query1 = new db::DataSet(banco, transacao, this);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query2 = new db::DataSet(banco, transacao, this);
    Query2->setObjectName(QStringLiteral("Query2"));
    Query3 = new db::DataSet(banco, transacao, this);
    Query3->setObjectName(QStringLiteral("Query3"));
    LoteValidade = new db::DataSet(banco, transacao, this);
    LoteValidade->setObjectName(QStringLiteral("LoteValidade"));
    // Movements of the same lot and date are added up, and a lot whose sum is zero or less drops
    // out: rows of 10 and -10 leave nothing. The order is by expiry date, then by lot.
    LoteValidade->sql().setLines({QStringLiteral("SELECT LOTE, VALIDADE, SUM(QTDE) AS QTDE"),
                                  QStringLiteral("FROM LOTEVALIDADE(:PRODUTO, :ESTOQUE)"),
                                  QStringLiteral("GROUP BY LOTE, VALIDADE"), QStringLiteral("HAVING SUM(QTDE) > 0"),
                                  QStringLiteral("ORDER BY 2, 1")});
    DataSource->setDataSet(Query1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // This grid already sits in the window's body, so it is taken out of that layout before the
    // first tab places it.
    corpo->removeWidget(DBGrid1);
    auto* nome = new QWidget(PageControl1);
    auto* nomeLayout = new QVBoxLayout(nome);
    DBGrid1->setParent(nome);
    DBGrid1->setRowSelect(true);
    PintaLinhaGrid(*DBGrid1);
    nomeLayout->addWidget(DBGrid1, 3);
    GridProdutos = novaGrade(LoteValidade, nome, QStringLiteral("GridProdutos"));
    GridProdutos->addColumn(QStringLiteral("LOTE"), QStringLiteral("Lote"), 160);
    GridProdutos->addColumn(QStringLiteral("VALIDADE"), QStringLiteral("Validade"), 100);
    GridProdutos->addColumn(QStringLiteral("QTDE"), QStringLiteral("Qtde"), 90);
    GridProdutos->hide();
    nomeLayout->addWidget(GridProdutos, 1);
    PageControl1->addTab(nome, QStringLiteral("Nome Cadastrado"));

    DBGrid2 = novaGrade(Query2, PageControl1, QStringLiteral("DBGrid2"));
    PageControl1->addTab(DBGrid2, QStringLiteral("Principio Ativo"));

    auto* def = new QWidget(PageControl1);
    auto* defLayout = new QHBoxLayout(def);
    DBGrid3 = novaGrade(Query3, def, QStringLiteral("DBGrid3"));
    DBGrid3->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    DBGrid3->addColumn(QStringLiteral("FABRICANTE"), QStringLiteral("Fabricante"), 150);
    defLayout->addWidget(DBGrid3, 1);
    auto* bula = new QVBoxLayout;
    // Bound to the source of the compendium grid, so the text follows the row selected there.
    BULA = new ui::DBRichEdit(DBGrid3->dataSource(), QStringLiteral("BULA"), def);
    BULA->setDataReadOnly(true);
    bula->addWidget(BULA, 1);
    Copiar = new QPushButton(QStringLiteral("Copiar"), def);
    Copiar->setAutoDefault(false);
    bula->addWidget(Copiar);
    defLayout->addLayout(bula, 1);
    PageControl1->addTab(def, QStringLiteral("Mini Def"));
    corpo->addWidget(PageControl1, 1);

    PanelRazao = new QFrame(this);
    PanelRazao->setObjectName(QStringLiteral("PanelRazao"));
    auto* razao = new QHBoxLayout(PanelRazao);
    razao->addWidget(new QLabel(QStringLiteral("Filtro por Movimentação de Produtos"), PanelRazao));
    razao->addWidget(new QLabel(QStringLiteral("De"), PanelRazao));
    w_Data1 = new QDateEdit(QDate::currentDate(), PanelRazao);
    w_Data1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    razao->addWidget(w_Data1);
    razao->addWidget(new QLabel(QStringLiteral("até"), PanelRazao));
    w_Data2 = new QDateEdit(QDate::currentDate(), PanelRazao);
    w_Data2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    razao->addWidget(w_Data2);
    w_Print = new QPushButton(QStringLiteral("Imprimir Movimentação"), PanelRazao);
    w_Print->setAutoDefault(false);
    FiguraDoBotao(w_Print, QStringLiteral("Print1.bmp"));
    razao->addWidget(w_Print);
    rodape->insertWidget(0, PanelRazao);
    // This program's own name hides the panel: the ledger is the stock staff's.
    PanelRazao->setVisible(NomeSistema != QLatin1String("Vorstal"));

    // The starting sort field of each tab, by tab index. "A_NOME" in the first also tells
    // abrePagina1 to sort through ordemPorNome.
    ordem_[0] = QStringLiteral("A_NOME");
    ordem_[1] = QStringLiteral("SUB_DESC");
    ordem_[2] = QStringLiteral("DESCRICAO");

    if (banco)
        salas_ = LeSalasEstoque(*banco, transacao);
    tipos_ = TiposDoUsuario();
    // How many rooms the second tab shows a balance for. With no entry it is 1; a text that is not
    // a number becomes 0, and then the tab has no balance columns.
    numTotal_ = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("numtotal"), QStringLiteral("1")).toInt()
                          : 1;
    estoqueLinhaComando_ = Dados ? Dados->w_NumFarmacia : 0;
    BuscaParametro(QStringLiteral("SaldoCasaDecimal"), xSaldoCasaDecimal);
    // Must come after the rooms, the room count and the workstation's room are read, because the
    // columns and their order are made from them.
    colunasPagina2();

    // When the room works by lot, a double click on the product does not close the window; the one
    // on the lot grid does.
    DBGrid1->onDblClick = [this](ui::DBGrid&) {
        if (!porLote_)
            done(1);
    };
    GridProdutos->onDblClick = [this](ui::DBGrid&) { done(1); };
    DBGrid2->onDblClick = [this](ui::DBGrid&) { done(1); };
    // Nothing is chosen in the compendium.
    DBGrid3->onDblClick = [](ui::DBGrid&) {};
    // Keeps the lot grid on the current product as the user moves through the list.
    Query1->afterScroll = [this](db::DataSet&) {
        if (porLote_)
            leLotes();
    };
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int p) { PageControl1Change(p); });
    // Raising the counter to the limit that Timer1Timer tests leaves the new query to the timer
    // rather than running it inside the click.
    ui::connect(CB_Ativo, &QCheckBox::clicked, this, [this] {
        Busca.ContadorBusca = 1000;
        Busca.BuscaPendente = true;
    });
    ui::connect(w_BuscaParcial, &QCheckBox::clicked, this, [this] { Busca.ContadorBusca = 1000; });
    ui::connect(Copiar, &QPushButton::clicked, this, [this] { CopiarClick(); });
    ui::connect(w_Print, &QPushButton::clicked, this, [this] { w_PrintClick(); });
    // The header reports a logical index, so a column that was moved on screen still leads to its
    // own field.
    for (ui::DBGrid* g : {DBGrid1, DBGrid2, DBGrid3})
        ui::connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this,
                    [this](int coluna) { OrdenaPorColuna(coluna); });

    if (banco) {
        colunasPagina1();
        abrePagina1({QStringLiteral("UPPER(P.A_NOME) >= CAST(:BUSCA AS VARCHAR(200))"), QStringLiteral("A"), true, true});
    }
}

// Clears the shared pointer, so the next CriaConsultaMatMed builds a new window instead of
// returning a destroyed one. The test protects the pointer when another instance is the one
// destroyed.
TConsultaMatMed::~TConsultaMatMed()
{
    if (ConsultaMatMed == this)
        ConsultaMatMed = nullptr;
}

// True only when the parameter is "S" and the main window shows one of the two request titles. It
// hides columns only; abrePagina1 still selects the balances.
bool TConsultaMatMed::semSaldos() const
{
    QString valor;
    BuscaParametro(QStringLiteral("NaoExibirSaldoSolicitacao"), valor);
    const QString topo = JanelaPrincipal().TituloTopo();
    return valor == QLatin1String("S") && (topo == kSolicitacaoProdutos || topo == kPedidoFarmacia);
}

QList<int> TConsultaMatMed::salasPagina1() const
{
    // The workstation's room first (also when it is not active), then every other active one.
    QList<int> salas;
    const int atual = Dados ? Dados->w_NumFarmacia : 0;
    if (atual > 0)
        salas << atual;
    // The current room is skipped here because each room becomes a field SALDOn, and a repeated
    // room would give two fields of one name. With room 3 current and 1, 3 and 5 active, the
    // result is 3, 1, 5.
    for (const SalaEstoque& s : salas_) {
        if (s.ativa && s.estoque != atual)
            salas << s.estoque;
    }
    return salas;
}

// Builds the conditions shared by the first two tabs and binds their values in the same pass, so
// names and values stay in step. The name condition must use :BUSCA, which is bound without a
// check.
QStringList TConsultaMatMed::condicoesComuns(const Condicoes& c, QVariantMap& parametros) const
{
    QStringList condicoes{c.nome};
    parametros.insert(QStringLiteral("BUSCA"), c.termo);
    // A product whose ATIVO is null is left out as well, since a comparison with null is never
    // true in SQL.
    if (c.somenteAtivos)
        condicoes << QStringLiteral("P.ATIVO <> 'N'");
    // Types 3 and 5 give P.TIPO IN (:TIPO0, :TIPO1). An empty list adds nothing, because IN () is
    // not valid SQL.
    if (c.comTipo && !tipos_.isEmpty()) {
        QStringList nomes;
        for (int i = 0; i < tipos_.size(); ++i) {
            nomes << QStringLiteral(":TIPO%1").arg(i);
            parametros.insert(QStringLiteral("TIPO%1").arg(i), tipos_[i]);
        }
        condicoes << QStringLiteral("P.TIPO IN (%1)").arg(nomes.join(QStringLiteral(", ")));
    }
    return condicoes;
}

void TConsultaMatMed::abrePagina1(const Condicoes& c)
{
    // Kept for OrdenaPorColuna, which passes this same element back; the assignment is then to
    // itself and changes nothing.
    ultima_[0] = c;
    QVariantMap parametros;
    const QStringList condicoes = condicoesComuns(c, parametros);
    // The limit applies after the sort, so another order can bring other products, not just the
    // same fifty rearranged.
    QString selecao = QStringLiteral("SELECT FIRST 50 P.A_NOME, P.NUMERO, M.NOME AS UNDMEDIDAS");
    // Each room adds a field and its parameter: room 3 gives SALDO3 and :STOK3. The formats below
    // and colunasPagina1 go through the same list, so the names must agree in all three places.
    for (int sala : salasPagina1()) {
        selecao += QStringLiteral(", %1 AS SALDO%2").arg(saldoDaSala(sala)).arg(sala);
        parametros.insert(QStringLiteral("STOK%1").arg(sala), sala);
    }
    selecao += QStringLiteral(", P.CODPUBLICO, P.PADRAO");
    // Through the piece the products are read from its own rows: "+ 0" keeps the engine from
    // reading the catalogue first and looking the piece up for each product.
    QStringList origem{QStringLiteral("FROM PRODUTOS P")};
    QStringList condicoesLista = condicoes;
    // The piece only narrows the candidates; the full name condition stays in the WHERE and
    // decides. An empty piece means reading the catalogue itself.
    if (!c.trecho.isEmpty()) {
        origem = QStringList{QStringLiteral("FROM PRODUTOSTRECHO X"),
                             QStringLiteral("INNER JOIN PRODUTOS P ON (P.NUMERO = X.PRODUTO + 0)")};
        condicoesLista.prepend(QStringLiteral("X.TRECHO = :TRECHO"));
        parametros.insert(QStringLiteral("TRECHO"), c.trecho);
    }
    // The grid is held until the new fields have their formats, and enableControls below must
    // follow on the same path.
    Query1->disableControls();
    // The inner join means that a product whose packing unit has no row in MEDIDAS does not
    // appear.
    trocaLista(*Query1,
               {selecao, origem.join(QLatin1Char(' ')),
                QStringLiteral("INNER JOIN MEDIDAS M ON (M.UNIDADE = P.COD_EMBALAGEM)"),
                QStringLiteral("WHERE ") + condicoesLista.join(QStringLiteral(" AND ")),
                QStringLiteral("ORDER BY %1 %2")
                    .arg(ordem_[0] == QLatin1String("A_NOME") ? ordemPorNome(c.nome) : ordem_[0],
                         descendente_[0] ? QStringLiteral("DESC") : QStringLiteral("ASC"))},
               parametros);
    for (int sala : salasPagina1()) {
        const SalaEstoque* s = SalaDeNumero(salas_, sala);
        // The current room may be absent from the list of rooms; its balance then has no special
        // format.
        Query1->field(QStringLiteral("SALDO%1").arg(sala)).displayFormat = s ? FormatoSaldo(s->casaDecimal) : QString();
    }
    Query1->enableControls();
    // The new list stands on a new row, so the lots are read again; if the list came back empty,
    // leLotes just closes the old ones.
    if (porLote_)
        leLotes();
}

void TConsultaMatMed::colunasPagina1()
{
    // The columns are rebuilt at each activation, since the NEB column and the balances depend on
    // the company and on the main window's title at that moment.
    DBGrid1->gridModel()->clearColumns();
    DBGrid1->addColumn(QStringLiteral("NUMERO"), QStringLiteral("Codigo"), 80);
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 300);
    DBGrid1->addColumn(QStringLiteral("UNDMEDIDAS"), QStringLiteral("Unidade"), 60);
    if (empresaNEB_)
        DBGrid1->addColumn(QStringLiteral("CODPUBLICO"), QStringLiteral("NEB"), 75);
    if (semSaldos())
        return;
    for (int sala : salasPagina1()) {
        const SalaEstoque* s = SalaDeNumero(salas_, sala);
        DBGrid1->addColumn(QStringLiteral("SALDO%1").arg(sala), s ? s->nome : QString(), 120);
    }
}

void TConsultaMatMed::abrePagina2(const Condicoes& c)
{
    ultima_[1] = c;
    QVariantMap parametros;
    const QStringList condicoes = condicoesComuns(c, parametros);
    QString selecao = QStringLiteral("SELECT FIRST 50 SB.SUB_DESC, P.A_NOME, P.NUMERO, M.NOME AS UNDMEDIDAS");
    // Here the rooms are simply 1 up to the configured count, and the field numbers run one
    // behind: with a count of 3, rooms 1, 2 and 3 are SALDO, SALDO1 and SALDO2. colunasPagina2
    // must use the same names.
    for (int k = 1; k <= numTotal_; ++k) {
        selecao += QStringLiteral(", %1 AS %2").arg(saldoDaSala(k), k == 1 ? QStringLiteral("SALDO") : QStringLiteral("SALDO%1").arg(k - 1));
        parametros.insert(QStringLiteral("STOK%1").arg(k), k);
    }
    selecao += QStringLiteral(", P.CODPUBLICO, P.PADRAO");
    // The left join keeps products without a substance in the list, as long as the condition is
    // not on the substance itself.
    trocaLista(*Query2,
               {selecao, QStringLiteral("FROM PRODUTOS P"),
                QStringLiteral("INNER JOIN MEDIDAS M ON (M.UNIDADE = P.COD_EMBALAGEM)"),
                QStringLiteral("LEFT JOIN SUBSTANCIAS SB ON (SB.SUB_CODIX = P.SUB_CODI)"),
                QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")),
                QStringLiteral("ORDER BY %1 %2").arg(ordem_[1], descendente_[1] ? QStringLiteral("DESC") : QStringLiteral("ASC"))},
               parametros);
    // All balances of this tab share one number of decimals, while the first tab takes it from
    // each room.
    const QString formato = FormatoSaldo(xSaldoCasaDecimal);
    for (int k = 1; k <= numTotal_; ++k)
        Query2->field(k == 1 ? QStringLiteral("SALDO") : QStringLiteral("SALDO%1").arg(k - 1)).displayFormat = formato;
}

void TConsultaMatMed::colunasPagina2()
{
    DBGrid2->gridModel()->clearColumns();
    DBGrid2->addColumn(QStringLiteral("SUB_DESC"), QStringLiteral("Substâncias"), 200);
    DBGrid2->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição"), 300);
    DBGrid2->addColumn(QStringLiteral("NUMERO"), QStringLiteral("Codigo"), 70);
    DBGrid2->addColumn(QStringLiteral("UNDMEDIDAS"), QStringLiteral("Unidade"), 60);
    if (Dados && Dados->Empresas && Dados->Empresas->active() &&
        Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("4"))
        DBGrid2->addColumn(QStringLiteral("CODPUBLICO"), QStringLiteral("NEB"), 75);
    QList<std::pair<QString, QString>> saldos;
    for (int k = 1; k <= numTotal_; ++k) {
        const SalaEstoque* s = SalaDeNumero(salas_, k);
        // A number in the range that has no registered room still gets its column, titled "Saldo
        // 2" for room 2.
        saldos << std::pair{k == 1 ? QStringLiteral("SALDO") : QStringLiteral("SALDO%1").arg(k - 1),
                            s ? s->nome : QStringLiteral("Saldo %1").arg(k)};
    }
    // The workstation's room comes third.
    const int daLinha = estoqueLinhaComando_ - 1;
    // With three rooms and the workstation in room 2, daLinha is 1 and the order becomes SALDO1,
    // SALDO, SALDO2. Room 1 is already in front, and a room of zero or beyond the count has no
    // column to move.
    if (daLinha > 0 && daLinha < saldos.size())
        saldos.move(daLinha, 0);
    for (const auto& [campo, titulo] : saldos)
        DBGrid2->addColumn(campo, titulo, 120);
    if (daLinha >= 0 && daLinha < saldos.size()) {
        // Third of all columns: after the substance and the name.
        const int de = DBGrid2->columns().size() - saldos.size();
        // With the four fixed columns the first balance is at position 4, or 5 when NEB is shown.
        // It moves to position 2, counted from zero.
        DBGrid2->horizontalHeader()->moveSection(de, 2);
    }
}

void TConsultaMatMed::abrePagina3(const Condicoes& c)
{
    ultima_[2] = c;
    // The opening condition is a fixed text without :BUSCA, so the value is bound only when the
    // condition names it.
    trocaLista(*Query3,
               {QStringLiteral("SELECT INDICE, DESCRICAO, FABRICANTE, BULA"), QStringLiteral("FROM DEF"),
                QStringLiteral("WHERE ") + c.nome,
                QStringLiteral("ORDER BY %1 %2").arg(ordem_[2], descendente_[2] ? QStringLiteral("DESC") : QStringLiteral("ASC"))},
               c.nome.contains(QLatin1String(":BUSCA")) ? QVariantMap{{QStringLiteral("BUSCA"), c.termo}} : QVariantMap{});
}

void TConsultaMatMed::leLotes()
{
    // Closed before the test, so an empty product list does not leave the lots of the previous
    // product on screen.
    LoteValidade->close();
    if (!Query1->active() || Query1->isEmpty())
        return;
    LoteValidade->param(QStringLiteral("PRODUTO")).setValue(Query1->field(QStringLiteral("NUMERO")).asInteger());
    LoteValidade->param(QStringLiteral("ESTOQUE")).setValue(Dados ? Dados->w_NumFarmacia : 0);
    LoteValidade->open();
}

int TConsultaMatMed::ShowModalParts()
{
    return ui::Modal::exec(*this);
}

// Returns 0 when the list is closed or has no row, so the caller must take 0 as no choice.
int TConsultaMatMed::CodigoMM() const
{
    db::DataSet& lista = PageControl1->currentIndex() == 0 ? *Query1 : *Query2;
    if (!lista.active() || lista.isEmpty())
        return 0;
    return lista.field(QStringLiteral("NUMERO")).asInteger();
}

void TConsultaMatMed::FormActivate()
{
    // The caller's line product: the lists start at its name and stand on it.
    const int inicial = std::exchange(CodigoMMInicial, 0);
    // A typed key takes precedence over the product's name as the starting text. Both requests are
    // used up here, so a later activation does not apply them again.
    if (!TeclaInicial.isEmpty()) {
        textoInicial(TeclaInicial);
        TeclaInicial.clear();
    } else if (inicial > 0) {
        const QVariant nome =
            db::scalar(*Query1->database(), QStringLiteral("SELECT A_NOME FROM PRODUTOS WHERE NUMERO = :P"),
                       {{QStringLiteral("P"), inicial}}, Query1->transaction());
        if (!nome.isNull())
            textoInicial(SemBrancosFinais(nome.toString()));
    }
    // This flag and the lot mode below are set before the columns and the first list are made,
    // because those read them.
    empresaNEB_ = Dados && Dados->Empresas && Dados->Empresas->active() &&
                  Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("4");
    const SalaEstoque* atual = SalaDeNumero(salas_, Dados ? Dados->w_NumFarmacia : 0);
    porLote_ = atual && atual->rastroManual;
    // The lot grid is shown only when the workstation's room is registered with manual tracking.
    GridProdutos->setVisible(porLote_);
    if (!porLote_)
        LoteValidade->close();

    const QString topo = JanelaPrincipal().TituloTopo();
    const bool comTipo = topo != kSolicitacaoProdutos && topo != kSolicitacaoDevolucao;
    // The names are compared in upper case, so the term has to be in upper case too.
    const QString termo = SemBrancosFinais(w_Busca->text()).toUpper();
    colunasPagina1();
    abrePagina1({QStringLiteral("UPPER(P.A_NOME) >= CAST(:BUSCA AS VARCHAR(200))"), termo, true, comTipo});
    // On activation the substance list is also limited by product name, so that the caller's
    // product can be found in it; a search on that tab then goes by substance.
    abrePagina2({QStringLiteral("UPPER(P.A_NOME) >= CAST(:BUSCA AS VARCHAR(200))"), termo, true, comTipo});
    // The compendium is read only if its tab is in front; otherwise PageControl1Change opens it on
    // the first visit.
    if (PageControl1->currentIndex() == 2)
        abrePagina3({QStringLiteral("DESCRICAO >= 'A'"), {}, false, false});
    // The text alone does not settle the row, as two products can share a name, so the row is
    // chosen by number.
    if (inicial > 0) {
        Query1->locate(QStringLiteral("NUMERO"), inicial);
        Query2->locate(QStringLiteral("NUMERO"), inicial);
    }
    Busca.Reinicia();
}

// Tique stands first in the test so that it runs on every tick, even when the counter has already
// reached the limit.
void TConsultaMatMed::Timer1Timer()
{
    // Besides the typing pause, an idle list is refreshed every thousand ticks.
    if (Busca.Tique(w_Busca->text()) || Busca.ContadorBusca >= 1000)
        Pesquisa();
}

void TConsultaMatMed::Pesquisa()
{
    const TermoBusca t = TermoBuscaProduto(w_Busca->text(), w_BuscaParcial->isChecked());
    const int pagina = PageControl1->currentIndex();
    // A new search starts ascending again but keeps the sort column the user chose.
    descendente_[pagina] = false;
    const bool comTipo = JanelaPrincipal().TituloTopo() != kSolicitacaoProdutos;
    switch (pagina) {
    case 0:
        // The piece is looked up only for a search inside the name; a search from the start of the
        // name goes without it and can use the name index.
        abrePagina1({QStringLiteral("UPPER(P.A_NOME) %1 CAST(:BUSCA AS VARCHAR(200))").arg(t.operador()), t.padrao,
                     CB_Ativo->isChecked(), comTipo,
                     t.contem && Query1->database()
                         ? TrechoParaBusca(*Query1->database(), Query1->transaction(), t.padrao,
                                           QStringLiteral("PRODUTOSTRECHO"))
                         : QString()});
        break;
    case 1:
        abrePagina2({QStringLiteral("UPPER(SB.SUB_DESC) %1 CAST(:BUSCA AS VARCHAR(200))").arg(t.operador()), t.padrao,
                     CB_Ativo->isChecked(), comTipo});
        break;
    default:
        // The two flags have no effect here, as abrePagina3 uses only the condition and its value.
        abrePagina3({QStringLiteral("UPPER(DESCRICAO) %1 CAST(:BUSCA AS VARCHAR(200))").arg(t.operador()), t.padrao,
                     false, false});
    }
    Busca.Reinicia();
}

// The index follows the order in which the constructor adds the tabs, and the same index selects
// the stored sort and conditions. A moved or inserted tab has to be changed in all of them.
db::DataSet& TConsultaMatMed::listaAtiva() const
{
    switch (PageControl1->currentIndex()) {
    case 0:
        return *Query1;
    case 1:
        return *Query2;
    default:
        return *Query3;
    }
}

ui::DBGrid& TConsultaMatMed::gradeAtiva() const
{
    switch (PageControl1->currentIndex()) {
    case 0:
        return *DBGrid1;
    case 1:
        return *DBGrid2;
    default:
        return *DBGrid3;
    }
}

void TConsultaMatMed::OrdenaPorColuna(int coluna)
{
    const int pagina = PageControl1->currentIndex();
    ui::GridColumn* c = gradeAtiva().gridModel()->column(coluna);
    // A column without a field cannot be sorted by, and a list not yet opened has no stored
    // conditions to repeat.
    if (!c || c->fieldName.isEmpty() || !listaAtiva().active())
        return;
    // A second click on the same column turns the order round. The first tab starts on A_NOME
    // ascending, so the very first click on its description already gives descending.
    if (ordem_[pagina] == c->fieldName)
        descendente_[pagina] = !descendente_[pagina];
    else {
        // The field name goes straight into ORDER BY, so every grid column must carry a name that
        // the list's SELECT knows.
        ordem_[pagina] = c->fieldName;
        descendente_[pagina] = false;
    }
    w_TextoBusca->setText(QStringLiteral("Buscar por ") + c->titleFor(listaAtiva().findField(c->fieldName)));
    switch (pagina) {
    case 0:
        abrePagina1(ultima_[0]);
        break;
    case 1:
        abrePagina2(ultima_[1]);
        break;
    default:
        abrePagina3(ultima_[2]);
    }
}

void TConsultaMatMed::PageControl1Change(int pagina)
{
    // The compendium rows carry no product number, so there is nothing to confirm on that tab.
    BitBtn1->setEnabled(pagina != 2);
    // Opened only once this way: coming back to the tab keeps the search and the row the user
    // left.
    if (pagina == 2 && !Query3->active())
        abrePagina3({QStringLiteral("DESCRICAO >= 'A'"), {}, false, false});
}

void TConsultaMatMed::CopiarClick()
{
    // Copying takes only what is selected, so the whole text is selected first.
    BULA->selectAll();
    BULA->copy();
}

void TConsultaMatMed::w_PrintClick()
{
    if (!Query1->active() || Query1->isEmpty())
        return;
    // The ledger covers the product for the workstation's room between the two dates of the panel.
    ImprimeRazao(this, {Query1->field(QStringLiteral("NUMERO")).asInteger(), Dados ? Dados->w_NumFarmacia : 0,
                        w_Data1->date(), w_Data2->date()});
}

bool TConsultaMatMed::teclaBusca(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    // Listed by tab index, and independent of the sort: the text passed on is the name, substance
    // or description even when another column orders the list.
    static const QString campos[3] = {QStringLiteral("A_NOME"), QStringLiteral("SUB_DESC"), QStringLiteral("DESCRICAO")};
    db::DataSet& lista = listaAtiva();
    const QString campo = campos[PageControl1->currentIndex()];
    // The field is read when PassoNaLista calls the function, so the text comes from the row
    // current at that moment and not from the one before the key.
    PassoNaLista(lista, event->key() == Qt::Key_Down ? 1 : -1, *w_Busca, [&] { return lista.field(campo).asString(); });
    return true;
}

bool TConsultaMatMed::eventFilter(QObject* watched, QEvent* event)
{
    // A double click empties the search box; returning true stops the event, so the box does not
    // also select a word.
    if (watched == w_Busca && event->type() == QEvent::MouseButtonDblClick) {
        w_Busca->clear();
        return true;
    }
    return TConsultaEspecializada::eventFilter(watched, event);
}
