// The minimum-stock filter: the reorder lists, the suggestion by consumption and its
// rounding, ticking, and generating items into the request.
#include <QLineEdit>
#include <QTabWidget>

#include "PVFixture.h"
#include "platform/ui/Dialogs.h"
#include "support/pharmacy/xGeraPedido1.h"

namespace farmaciatest {
namespace {

// Seeds products of one class with their stock rows, and exits on chosen days, then drives the
// filter over the request window. The order in each test is to seed, call abre(), show a request
// if one is needed, and only then create the filter.
class GeraPedido1Test : public PVTest {
protected:
    static constexpr int kClasse = 3;

    void SetUp() override
    {
        PVTest::SetUp();
        estoque("CLASSES", {{"CLASSE", kClasse}, {"NOME", "MEDICAMENTOS"}, {"ATIVO", "S"}});
        // Selects the room whose stock rows and exits the helpers below create.
        Dados->w_NumFarmacia = kEstoque;
    }
    void produtoDaClasse(int numero, const QVariantMap& stok)
    {
        produto(numero, {{"TIPO", kClasse}});
        prodstok(numero, kEstoque, stok);
    }
    // An exit of `quantidade` of `produto` to a patient from the room, `dias` days ago.
    void saida(int produto, double quantidade, int dias)
    {
        // The key of the header comes back so that the exit line can refer to it.
        const QVariant codsaida =
            support::insertRow(stockDb(), "SAIDA1",
                               {{"DATA", QDateTime(QDate::currentDate().addDays(-dias), QTime(10, 0))},
                                {"ESTOQUE", kEstoque}, {"TIPOSAIDA", "1"}},
                               "CODSAIDA");
        support::insertRow(stockDb(), "SAIDA2", {{"CODSAIDA", codsaida}, {"CODIGOMM", produto}, {"QUANTIDADE", quantidade}});
    }
    // Dereferences pv, so abre() has to run before this; the filter comes back already activated.
    std::unique_ptr<TGeraPedido1> filtro()
    {
        auto f = std::make_unique<TGeraPedido1>(*pv);
        f->Ativa();
        return f;
    }
    // Returns the products in the dataset's own order and leaves the cursor at the end, so a later
    // field read needs a locate first.
    static QList<int> produtos(db::DataSet& ds, const char* campo = "PRODUTO")
    {
        QList<int> r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.field(campo).asInteger();
        return r;
    }
    // Both ends count, so today less 9 up to today makes ten days. The margin is the number of
    // days the stock should last.
    void consumoDeDezDias(TGeraPedido1& f)
    {
        f.DataInicio->setDate(QDate::currentDate().addDays(-9));
        f.DataFinal->setDate(QDate::currentDate());
        f.EditMargem->setText("30");
        f.PageControl1->setCurrentWidget(f.TabConsumo);
        f.FiltrarClick();
    }
    // Reads the suggestion from the stock table, where the filter stores it, and not from the list
    // on screen.
    QVariant quantoComprar(int produto)
    {
        return db::scalar(stockDb(), "SELECT QUANTOCOMPRAR FROM PRODSTOK WHERE PRODUTO = :P", {{"P", produto}});
    }
};

// A product enters when its reorder point is above zero and its balance is not over it: 10 against
// 10 enters, 10 against 10.5 does not. With a point of 0 or null even a balance of -1 stays out.
TEST_F(GeraPedido1Test, pontoDePedidoIgualAoSaldoEntraZeroOuNuloNunca)
{
    produtoDaClasse(1, {{"RESUPRIMENTO", 10}, {"SALDO", 10}});
    produtoDaClasse(2, {{"RESUPRIMENTO", 0}, {"SALDO", -1}});
    produtoDaClasse(3, {{"RESUPRIMENTO", QVariant()}, {"SALDO", -1}});
    produtoDaClasse(4, {{"RESUPRIMENTO", 10}, {"SALDO", 10.5}});
    produtoDaClasse(5, {{"RESUPRIMENTO", 10}, {"SALDO", 2}});
    abre();
    auto f = filtro();
    EXPECT_EQ(produtos(*f->Reposicao), (QList<int>{1, 5}));
    f->PageControl1->setCurrentWidget(f->TabTodas);
    EXPECT_EQ(produtos(*f->TodasClasses), (QList<int>{1, 5}));
}

TEST_F(GeraPedido1Test, sugestaoArredondaMetadesParaOParEEstoqueDiaSemConsumoEZero)
{
    // Ten days of one unit a day, thirty days of margin: 30 less the balance.
    produtoDaClasse(1, {{"SALDO", 27.5}});
    // 30 less 26.5 is 3.5, which rounds up to 4, while 30 less 27.5 is 2.5, which rounds down to
    // 2: halves go to the even neighbour.
    produtoDaClasse(2, {{"SALDO", 26.5}});
    // Has stock but no exits, so the days of stock cannot be had by dividing and must come out as
    // 0; the suggestion is 0 too, not -8.
    produtoDaClasse(3, {{"SALDO", 8}});
    for (int p : {1, 2})
        for (int d = 0; d < 10; ++d)
            saida(p, 1, d);
    saida(1, 100, 30);   // before the period
    abre();
    auto f = filtro();
    consumoDeDezDias(*f);
    EXPECT_EQ(quantoComprar(1).toDouble(), 2);
    EXPECT_EQ(quantoComprar(2).toDouble(), 4);
    EXPECT_EQ(quantoComprar(3).toDouble(), 0);
    ASSERT_TRUE(f->Consumo->locate("CODIGOMM", 1));
    // Were the exit of 100 counted, this would be 110.
    EXPECT_DOUBLE_EQ(f->Consumo->field("CONSUMO").asFloat(), 10);
    EXPECT_DOUBLE_EQ(f->Consumo->field("CONSUMODIA").asFloat(), 1);
    EXPECT_EQ(f->Consumo->field("ESTOQUEDIA").asInteger(), 28);   // 27.5 days, away from zero
    ASSERT_TRUE(f->Consumo->locate("CODIGOMM", 3));
    EXPECT_EQ(f->Consumo->field("ESTOQUEDIA").asInteger(), 0);
    EXPECT_EQ(ArredondaPar(2.5), 2);
    EXPECT_EQ(ArredondaPar(3.5), 4);
}

// Product 1 uses one unit a day and has no balance, so 30 are suggested; product 2 has no exits,
// so its suggestion is 0. Ticking all ticks the first and clears the second, which had been ticked
// beforehand.
TEST_F(GeraPedido1Test, marcarTodosNoConsumoDesmarcaAsLinhasDeZeroEGeraOsItens)
{
    produtoDaClasse(1, {{"SALDO", 0}, {"MARCAPED", "N"}});
    produtoDaClasse(2, {{"SALDO", 50}, {"MARCAPED", "S"}});
    for (int d = 0; d < 10; ++d)
        saida(1, 1, d);
    const int numero = pedido();
    abre();
    pv->MostraPedido(numero);
    auto f = filtro();
    consumoDeDezDias(*f);
    // Comes after the filtering, because the tick depends on the suggestion it stored.
    f->MarcarTodosClick();
    const auto marca = [this](int p) {
        return db::scalar(stockDb(), "SELECT MARCAPED FROM PRODSTOK WHERE PRODUTO = :P", {{"P", p}}).toString();
    };
    EXPECT_EQ(marca(1), "S");
    EXPECT_EQ(marca(2), "N");
    f->GerarPedidoClick();
    EXPECT_EQ(f->result(), 1);
    EXPECT_EQ(linhas("PV2", numero), 1);
    // One text checks both values: product 1 with quantity 30, the suggestion carried over into
    // the request.
    EXPECT_EQ(db::scalar(stockDb(), "SELECT CODIGO || ':' || CAST(QUANTIDADE AS INTEGER) FROM PV2 WHERE NUMERO = :N",
                         {{"N", numero}})
                  .toString(),
              "1:30");
}

// The product is ticked and has a quantity, so only the closed request keeps it from being added.
TEST_F(GeraPedido1Test, pedidoFechadoAvisaENaoRecebeNada)
{
    produtoDaClasse(1, {{"RESUPRIMENTO", 10}, {"SALDO", 1}, {"MARCAPED", "S"}, {"QUANTOCOMPRAR", 5}});
    const int numero = pedido({{"IMPRESSO", "S"}});
    abre();
    pv->MostraPedido(numero);
    auto f = filtro();
    // The warning is announced before the click that raises it.
    dialogs.expect(ui::Warning, QString::fromUtf8("Não Permitido Modificar Pedido Fechado"));
    f->GerarPedidoClick();
    EXPECT_EQ(linhas("PV2", numero), 0);
}

TEST_F(GeraPedido1Test, grupoEstreitaALinhaEOBotaoTrazAClasseDeVolta)
{
    estoque("GRUPO1", {{"A_GRUPO", 4}, {"A_NOME", "ANALGESICOS"}});
    // Written out in full because produtoDaClasse sets no group; product 2 has the same stock
    // values and differs only in lacking one.
    produto(1, {{"TIPO", kClasse}, {"GRUPO", 4}});
    prodstok(1, kEstoque, {{"RESUPRIMENTO", 10}, {"SALDO", 1}});
    produtoDaClasse(2, {{"RESUPRIMENTO", 10}, {"SALDO", 1}});
    abre();
    auto f = filtro();
    f->EscolheGrupo();
    EXPECT_EQ(produtos(*f->Reposicao), (QList<int>{1}));
    f->LimpaGrupo();
    EXPECT_EQ(produtos(*f->Reposicao), (QList<int>{1, 2}));
}

}  // namespace
}  // namespace farmaciatest
