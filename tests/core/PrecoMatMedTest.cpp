/*
 * Runs the price functions against test databases: a test inserts the item and its price rows,
 * sets the plan's terms in a FonteTeste, and compares the result with a fixed amount. The price
 * code gets the plan, the item, the parameters and both databases through that source, so a change
 * to fonte->convenio or fonte->parametros between two calls shows in the next price. The last
 * tests cover the item's situation for the plan and the drug guide's code and description, which
 * share the same item and tables.
 */
#include "core/xPrecoMatMed.h"

#include <QMap>
#include <gtest/gtest.h>

#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"

namespace {

using util::Currency;

// Reads the amount with a decimal comma, as in "12,50". The tests also use it for the plan's
// percentages, where "10" means ten per cent more and "-5" five per cent less.
Currency reais(const char* texto) { return Currency::parse(texto); }

// The plan and the item that the fixture's rows and FonteTeste both use; a row under another
// number would not be found by the price.
constexpr int kPlano = 7;
constexpr int kItem = 500;

// The main data module's side of the price: the plan row the test sets, the material
// read from MATMED when the price positions it.
class FonteTeste : public FontePrecoMatMed {
public:
    // The stock database comes as a function, so it is asked for only when bancoEstoque is called.
    FonteTeste(db::Database& principal, std::function<db::Database&()> estoque)
        : principal_(principal), estoque_(std::move(estoque))
    {
        convenio.convenio = kPlano;
        convenio.fromConvenio = 1;
    }

    db::Database& bancoPrincipal() override { return principal_; }
    db::Database& bancoEstoque() override { return estoque_(); }
    // Returns a copy of the plan, so a test changes the field convenio and calls the price again
    // for the change to count.
    ConvenioMatMed convenioAtual() override { return convenio; }
    // Records the code first, so a test can tell whether the price got as far as reading the
    // material, then fills the item from MATMED. With no row the item keeps its code and its texts
    // stay empty.
    ItemMatMed posicionaMatMed(int codigoMM) override
    {
        posicionado = codigoMM;
        db::Statement q(principal_);
        q.setSql("SELECT A_CODAMB, SOMENTEPF, USORESTRITO, USORESTRITO1 FROM MATMED WHERE CODIGOMM = :C");
        q.param("C").setValue(codigoMM);
        q.execute();
        ItemMatMed item;
        item.codigoMM = codigoMM;
        if (q.next()) {
            item.classe = q.value(0).toString();
            item.somentePF = q.value(1).toString();
            item.usoRestrito = q.value(2).toString();
            item.usoRestrito1 = q.value(3).toString();
            q.close();
        }
        return item;
    }
    QString custoMatMedSUS() override { return custoSUS; }
    QString parametroConvenio(int plano, const QString& chave) override
    {
        // The price must ask for parameters of the current plan and no other. A key the test did
        // not set comes back as an empty text.
        EXPECT_EQ(plano, convenio.convenio);
        return parametros.value(chave);
    }

    ConvenioMatMed convenio;
    QString custoSUS = "N";
    QMap<QString, QString> parametros;
    int posicionado = 0;

private:
    db::Database& principal_;
    std::function<db::Database&()> estoque_;
};

class PrecoMatMed : public support::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the source is built on db().
        support::DatabaseTest::SetUp();
        fonte = std::make_unique<FonteTeste>(db(), [this]() -> db::Database& { return stockDb(); });
    }

    // extra arrives by value and the fixed columns are written over it, so a test can add flags
    // such as SOMENTEPF but not change the code or the name.
    void item(const char* classe, QVariantMap extra = {})
    {
        extra["CODIGOMM"] = kItem;
        extra["A_CODAMB"] = classe;
        extra["A_NOME"] = "DIPIRONA 500MG";
        support::insertRow(db(), "MATMED", extra);
    }
    // One row of the plan's own prices. Without DATA in colunas the row is undated, which the
    // price treats as the fallback for dated ones.
    void precoConvenio(QVariantMap colunas)
    {
        colunas["CONVENIO"] = kPlano;
        colunas["CODIGOMM"] = kItem;
        support::insertRow(db(), "MATMEDCONV", colunas);
    }
    // tabela is MATMEDP or the generic MATMEDPG. precoPFB left out is stored as null, which the
    // price does not treat like 0.
    void precoTabela(const char* tabela, const QDate& data, QVariant preco, QVariant precoPFB = {})
    {
        support::insertRow(db(), tabela, {{"CODIGOMM", kItem}, {"DATA", QDateTime(data, QTime(0, 0))},
                                          {"PRECO", preco}, {"PRECOPFB", precoPFB}});
    }
    Currency preco(const QDate& data = kHoje) { return PrecoMatMedConvenio(*fonte, kItem, data); }

    static inline const QDate kHoje{2024, 6, 10};
    std::unique_ptr<FonteTeste> fonte;
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(PrecoMatMed, planRowWithValueZeroIsIgnoredEvenWhenBlocked)
{
    // The zero in VALOR makes the whole plan row count as absent, its block included, so the price
    // comes from MATMEDP and no message is shown.
    item("72000001");
    precoConvenio({{"VALOR", 0.0}, {"BLOQUEADO", "S"}});
    precoTabela("MATMEDP", kHoje.addDays(-5), 12.5);
    EXPECT_EQ(preco(), reais("12,50"));
    EXPECT_EQ(fonte->posicionado, kItem);
}

TEST_F(PrecoMatMed, datedPlanRowWinsOverUndatedAndFutureRowsDoNotCount)
{
    item("72000001");
    precoConvenio({{"VALOR", 30.0}});
    precoConvenio({{"VALOR", 40.0}, {"DATA", QDateTime(kHoje.addDays(-30), QTime(0, 0))}});
    precoConvenio({{"VALOR", 45.0}, {"DATA", QDateTime(kHoje.addDays(-2), QTime(0, 0))}});
    precoConvenio({{"VALOR", 50.0}, {"DATA", QDateTime(kHoje.addDays(1), QTime(0, 0))}});
    // Rows of 30 and 2 days ago both count today and the later one wins. Ten days back only the
    // 40,00 row has started, and forty days back none has, which leaves the undated 30,00.
    EXPECT_EQ(preco(), reais("45,00"));
    EXPECT_EQ(preco(kHoje.addDays(-10)), reais("40,00"));
    EXPECT_EQ(preco(kHoje.addDays(-40)), reais("30,00"));
}

TEST_F(PrecoMatMed, onlyAFutureRowAndAnUndatedOneTakesTheUndated)
{
    item("72000001");
    precoConvenio({{"VALOR", 30.0}});
    precoConvenio({{"VALOR", 50.0}, {"DATA", QDateTime(kHoje.addDays(3), QTime(0, 0))}});
    EXPECT_EQ(preco(), reais("30,00"));
}

struct LinhaConvenioCase {
    QVariant acrescimo;
    QVariant fator;
    const char* esperado;
};

class PrecoDoConvenio : public PrecoMatMed, public ::testing::WithParamInterface<LinhaConvenioCase> {};

TEST_P(PrecoDoConvenio, surchargeOrDivisor)
{
    item("72000001");
    // The surcharge is a percentage and FATOR divides: 10.25 * 1.10 is 11.275 and 10.25 / 4 is
    // 2.5625. A surcharge that is filled in, even with 0, keeps the divisor out, which is why the
    // first row ignores its 3.
    precoConvenio({{"VALOR", 10.25}, {"ACRESCDESCON", GetParam().acrescimo}, {"FATOR", GetParam().fator}});
    EXPECT_EQ(preco(), reais(GetParam().esperado));
}

INSTANTIATE_TEST_SUITE_P(Tabela, PrecoDoConvenio, ::testing::Values(
    LinhaConvenioCase{0.0, 3.0, "10,25"},          // a surcharge of 0 gives exactly the value
    LinhaConvenioCase{QVariant(), QVariant(), "10,25"},
    LinhaConvenioCase{10.0, QVariant(), "11,28"},  // 11.275 to the even cent
    LinhaConvenioCase{-20.0, QVariant(), "8,20"},
    LinhaConvenioCase{QVariant(), 4.0, "2,56"},    // 2.5625
    LinhaConvenioCase{QVariant(), 0.0, "10,25"},   // a divisor of 0 counts as none
    LinhaConvenioCase{QVariant(), 0.5, "20,50"}));

TEST_F(PrecoMatMed, blockedItemShowsTheMessageAndCancels)
{
    item("72000001");
    precoConvenio({{"VALOR", 10.0}, {"BLOQUEADO", "S"}});
    // The box has to be announced before the price runs. The block acts here because VALOR is not
    // zero, and the price ends in db::Abort instead of returning an amount.
    dialogs.expect(ui::Error, "Material bloqueado para cobrança para esse convênio");
    EXPECT_THROW(preco(), db::Abort);
}

TEST_F(PrecoMatMed, drugOfAPlanPayingThePfPricePlusTenPercent)
{
    item("72140011");
    fonte->convenio.pagSomentePF = reais("10");
    precoTabela("MATMEDP", kHoje.addDays(-1), 100.0, 80.0);
    // The plan's PF percentage applies to PRECOPFB, not to PRECO: 80 plus 10% is 88, where 100
    // would have given 110.
    EXPECT_EQ(preco(), reais("88,00"));
}

TEST_F(PrecoMatMed, latestPriceRowOnOrBeforeTheDateAndNoneGivesZero)
{
    item("72000001");
    // An item without any price row is not an error: the price is zero. The same holds below for a
    // date before the first row.
    EXPECT_EQ(preco(), Currency());
    precoTabela("MATMEDP", kHoje.addDays(-10), 10.0);
    precoTabela("MATMEDP", kHoje, 11.0);
    precoTabela("MATMEDP", kHoje.addDays(1), 12.0);
    EXPECT_EQ(preco(), reais("11,00"));
    EXPECT_EQ(preco(kHoje.addDays(-1)), reais("10,00"));
    EXPECT_EQ(preco(kHoje.addDays(-11)), Currency());
}

TEST_F(PrecoMatMed, pricesGoToTheEvenCent)
{
    item("72000001");
    precoTabela("MATMEDP", kHoje.addDays(-2), 10.125);
    // A half cent goes to the even neighbour: 10.125 becomes 10,12, while 10.135 becomes 10,14.
    // The second row is a day later, so it takes the place of the first.
    EXPECT_EQ(preco(), reais("10,12"));
    precoTabela("MATMEDP", kHoje.addDays(-1), 10.135);
    EXPECT_EQ(preco(), reais("10,14"));
}

struct PercentualCase {
    const char* classe;
    const char* esperado;
};

class PercentualDaClasse : public PrecoMatMed, public ::testing::WithParamInterface<PercentualCase> {};

TEST_P(PercentualDaClasse, byTheItemsClass)
{
    item(GetParam().classe, {{"SOMENTEPF", "N"}, {"USORESTRITO", "N"}});
    // The three percentages are set in every case, so an item that took the one of another class
    // would show a different price: simpro gives 110, ortProt 120 and brasindice 95. Class
    // 72000001 takes none of them.
    fonte->convenio.simpro = reais("10");
    fonte->convenio.simproX = "S";
    fonte->convenio.ortProt = reais("20");
    fonte->convenio.brasindice = reais("-5");
    precoTabela("MATMEDP", kHoje.addDays(-1), 100.0);
    EXPECT_EQ(preco(), reais(GetParam().esperado)) << GetParam().classe;
}

INSTANTIATE_TEST_SUITE_P(Tabela, PercentualDaClasse, ::testing::Values(
    PercentualCase{"72140046", "110,00"},
    PercentualCase{"72000000", "110,00"},
    PercentualCase{"72000008", "120,00"},
    PercentualCase{"72140011", "95,00"},
    PercentualCase{"72000002", "95,00"},
    PercentualCase{"72000001", "100,00"}));

TEST_F(PrecoMatMed, simproNeedsItsSwitchAndOldTissPlansOfKind24KeepTheMaterialPrice)
{
    item("72000000");
    fonte->convenio.simpro = reais("10");
    precoTabela("MATMEDP", kHoje.addDays(-1), 100.0);
    // simpro is filled in but simproX is not "S", so the percentage stays out. With the switch on,
    // a plan of kind 24 still gets none at version 3.02.00 and gets it at 3.05.00.
    EXPECT_EQ(preco(), reais("100,00"));
    fonte->convenio.simproX = "S";
    fonte->convenio.fromConvenio = 24;
    fonte->convenio.versaoSchema = "3.02.00";
    EXPECT_EQ(preco(), reais("100,00"));
    fonte->convenio.versaoSchema = "3.05.00";
    EXPECT_EQ(preco(), reais("110,00"));
}

TEST_F(PrecoMatMed, drugPercentagesInOrderOfPrecedence)
{
    item("72140011", {{"SOMENTEPF", "S"}, {"USORESTRITO", "S"}});
    fonte->convenio.somentePF = reais("5");
    fonte->convenio.indicePF = reais("7");
    fonte->convenio.brasindice = reais("9");
    precoTabela("MATMEDP", kHoje.addDays(-1), 100.0, 0.0);
    // SOMENTEPF before INDICEPF before BRASINDICE; a PF price of 0 falls back to PRECO.
    EXPECT_EQ(preco(), reais("105,00"));
    // Clearing one percentage lets the next in the order take over, so the three prices 105, 107
    // and 109 show the precedence with no change to the item.
    fonte->convenio.somentePF.reset();
    EXPECT_EQ(preco(), reais("107,00"));
    fonte->convenio.indicePF.reset();
    EXPECT_EQ(preco(), reais("109,00"));
}

TEST_F(PrecoMatMed, restrictedDrugWithoutPfPriceTakesThePriceWithoutFactor)
{
    item("72140011", {{"USORESTRITO", "S"}});
    fonte->convenio.indicePF = reais("10");
    precoTabela("MATMEDP", kHoje.addDays(-1), 100.0);   // PRECOPFB null
    // A null PF price gives PRECO with no percentage at all, unlike the PF price of 0 in the test
    // of precedence, where PRECO still got one. Once the newer row has a PF price, 50 plus 10%
    // gives 55.
    EXPECT_EQ(preco(), reais("100,00"));
    precoTabela("MATMEDP", kHoje, 100.0, 50.0);
    EXPECT_EQ(preco(), reais("55,00"));
}

TEST_F(PrecoMatMed, genericTableWithoutDeflatorIgnoresTheDiscountOnlyThere)
{
    item("72140011");
    fonte->convenio.pagtGenerico = "S";
    fonte->convenio.brasindice = reais("-10");
    // With "N" the discount is dropped for a price found in MATMEDPG but still applies to one from
    // MATMEDP. So 100 becomes 90 while no generic row exists, and 60 stays 60 until the parameter
    // turns to "S" and gives 54.
    fonte->parametros["DeflatorBrasindiceGenerico"] = "N";
    precoTabela("MATMEDP", kHoje.addDays(-1), 100.0);
    EXPECT_EQ(preco(), reais("90,00"));   // no generic row: the price table with 0.9
    precoTabela("MATMEDPG", kHoje.addDays(-1), 60.0);
    EXPECT_EQ(preco(), reais("60,00"));   // generic row: factor 1
    fonte->parametros["DeflatorBrasindiceGenerico"] = "S";
    EXPECT_EQ(preco(), reais("54,00"));
}

TEST_F(PrecoMatMed, genericTableUsesTheSecondRestrictedFlag)
{
    // The first flag says "N" and the second "S", so 44,00, the PF price of 40 plus 10%, shows
    // that the generic table goes by USORESTRITO1.
    item("72140011", {{"USORESTRITO", "N"}, {"USORESTRITO1", "S"}});
    fonte->convenio.pagtGenerico = "S";
    fonte->convenio.indicePF = reais("10");
    precoTabela("MATMEDPG", kHoje.addDays(-1), 60.0, 40.0);
    EXPECT_EQ(preco(), reais("44,00"));
}

TEST_F(PrecoMatMed, susCostFromTheLatestStockEntryWithACost)
{
    item("72000001");
    fonte->custoSUS = "S";
    fonte->convenio.fromConvenio = kConvenioSUS;
    precoConvenio({{"VALOR", 99.0}});
    // Without a stock entry the SUS cost is one cent, not zero, and the plan row of 99 is passed
    // over.
    EXPECT_EQ(preco(), reais("0,01"));
    EXPECT_EQ(fonte->posicionado, 0);   // returned before the material is positioned

    // insertRow gives back the NUMERO of the new entry, which the ENTRA2 rows need in ENTRADA to
    // hang on the right date.
    const QVariant antiga = support::insertRow(stockDb(), "ENTRA1", {{"DATA", QDateTime(QDate(2024, 1, 5), QTime(9, 0))}}, "NUMERO");
    const QVariant nova = support::insertRow(stockDb(), "ENTRA1", {{"DATA", QDateTime(QDate(2024, 5, 5), QTime(9, 0))}}, "NUMERO");
    const QVariant semCusto = support::insertRow(stockDb(), "ENTRA1", {{"DATA", QDateTime(QDate(2024, 6, 1), QTime(9, 0))}}, "NUMERO");
    support::insertRow(stockDb(), "ENTRA2", {{"ENTRADA", antiga}, {"NUMERO", kItem}, {"UNITARIO", 3.0}});
    support::insertRow(stockDb(), "ENTRA2", {{"ENTRADA", nova}, {"NUMERO", kItem}, {"UNITARIO", 4.125}});
    support::insertRow(stockDb(), "ENTRA2", {{"ENTRADA", semCusto}, {"NUMERO", kItem}, {"UNITARIO", 0.0}});
    support::insertRow(stockDb(), "ENTRA2", {{"ENTRADA", semCusto}, {"NUMERO", kItem + 1}, {"UNITARIO", 8.0}});
    // The newest entry has no cost for this item, only 0, and its 8.0 belongs to another item. The
    // price goes back to the entry of May, and 4.125 goes to the even cent.
    EXPECT_EQ(preco(), reais("4,12"));

    fonte->custoSUS = "N";
    EXPECT_EQ(preco(), reais("99,00"));
}

TEST_F(PrecoMatMed, orthosisBandsOfThePlan)
{
    item("72000008");
    fonte->convenio.ortProt = reais("50");
    fonte->parametros["FaixaOrtProt"] = "S";
    precoTabela("MATMEDP", kHoje.addDays(-1), 100.0);
    auto faixa = [&](double de, double ate, const QDate& inicio, const QDate& fim, double percentual) {
        support::insertRow(db(), "CONVMATMEDFAIXA", {{"CONVENIO", kPlano}, {"TIPOMATMED", "72000008"}, {"VALOR1", de},
                                                     {"VALOR2", ate}, {"INICIO", inicio}, {"FIM", fim},
                                                     {"PERCENTUAL", percentual}});
    };
    EXPECT_EQ(preco(), reais("100,00"));   // the band switch drops ORTPROT; no band yet
    // This band ends at 99.99, so it does not fit the price of 100, and the next one ended
    // yesterday. Neither counts, and the price stays at 100,00.
    faixa(0, 99.99, kHoje.addDays(-30), kHoje.addDays(30), 5);
    faixa(100, 500, kHoje.addDays(-30), kHoje.addDays(-1), 7);
    EXPECT_EQ(preco(), reais("100,00"));
    faixa(100, 500, kHoje.addDays(-30), kHoje, 12.5);
    faixa(100, 500, kHoje.addDays(-30), kHoje.addDays(60), 20);
    EXPECT_EQ(preco(), reais("120,00"));   // latest end first
    // Bands also follow the plan's own price.
    precoConvenio({{"VALOR", 50.0}});
    // The band is chosen by the price it applies to: 50 falls in the first one, and 5% on it gives
    // 52,50.
    EXPECT_EQ(preco(), reais("52,50"));
    fonte->parametros["FaixaOrtProt"] = "N";
    // With the bands off, the plan's own price stays as it is. The ortProt of 50% is not added to
    // it, which would have given 75,00.
    EXPECT_EQ(preco(), reais("50,00"));
}

TEST_F(PrecoMatMed, situationOfTheItemForThePlan)
{
    QString situacao;
    SituacaoMatMedConvenio(*fonte, kItem, situacao);
    EXPECT_EQ(situacao, "S");
    for (const auto& [bloqueado, esperado] : std::vector<std::pair<QVariant, const char*>>{
             {"X", "N"}, {"S", "B"}, {"N", "S"}, {QVariant(), "S"}}) {
        // Leaves a single plan row for each case, so the result cannot come from the row of the
        // case before. An empty BLOQUEADO gives the same "S" as having no row.
        db::exec(db(), "DELETE FROM MATMEDCONV");
        precoConvenio({{"VALOR", 10.0}, {"BLOQUEADO", bloqueado}});
        SituacaoMatMedConvenio(*fonte, kItem, situacao);
        EXPECT_EQ(situacao, esperado) << bloqueado.toString().toStdString();
    }
}

TEST_F(PrecoMatMed, brasindiceCodeAtTheDate)
{
    QString codigo = "antes";
    BrasindiceMatMed(db(), kItem, codigo, kHoje);
    // With no price row the function leaves the caller's text untouched. A row with a null
    // BRASINDICE does overwrite it, with an empty text, and does not fall back to the older "A12".
    EXPECT_EQ(codigo, "antes");
    support::insertRow(db(), "MATMEDP", {{"CODIGOMM", kItem}, {"DATA", QDateTime(kHoje.addDays(-9), QTime())}, {"BRASINDICE", "A12"}});
    support::insertRow(db(), "MATMEDP", {{"CODIGOMM", kItem}, {"DATA", QDateTime(kHoje.addDays(-3), QTime())}});
    BrasindiceMatMed(db(), kItem, codigo, kHoje);
    EXPECT_EQ(codigo, "");
    BrasindiceMatMed(db(), kItem, codigo, kHoje.addDays(-5));
    EXPECT_EQ(codigo, "A12");
}

TEST_F(PrecoMatMed, printedDescriptionFromTheDrugGuide)
{
    EXPECT_EQ(NomeBrasindice(db(), kItem, "S", "S"), "");
    item("72140011", {{"TUSSG", "90001"}, {"TISSBRASG", "T-77"}});
    EXPECT_EQ(NomeBrasindice(db(), kItem, "N", "N"), "DIPIRONA 500MG");
    EXPECT_EQ(NomeBrasindice(db(), kItem, "N", "S"), "DIPIRONA 500MG Cod. TISS:T-77");
    // The first guide row matches the item only by TISS and the second only by TUSS. The
    // description comes from the TUSS match, while the code printed at the end is still the item's
    // own T-77, not the T-00 of the guide. The laboratory appears only when the third argument is
    // "S".
    support::insertRow(db(), "BRASINDICE", {{"TUSS", "90002"}, {"TISS", "T-77"}, {"ITEM", "DIPIRONA SODICA"},
                                            {"APRESENTACAO", "500MG CX 10"}, {"LABORATORIO", "LAB B"}});
    support::insertRow(db(), "BRASINDICE", {{"TUSS", "90001"}, {"TISS", "T-00"}, {"ITEM", "NOVALGINA"},
                                            {"APRESENTACAO", "500MG CX 20"}, {"LABORATORIO", "LAB A"}});
    EXPECT_EQ(NomeBrasindice(db(), kItem, "N", "N"), "NOVALGINA, 500MG CX 20");
    EXPECT_EQ(NomeBrasindice(db(), kItem, "S", "S"), "NOVALGINA, 500MG CX 20 LAB A Cod. TISS:T-77");
}

}  // namespace
