// The value of a procedure item by the plan's scheme: the AMB currency, the fee table,
// the consultation value with the after-hours factor, fixed prices, the route
// percentage, CBHPM sizes and units, and the SUS table.
#include "ItensContaFixture.h"
#include "data/xLancamentosPendentes.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace contatest {
namespace {

// Checks how an account item gets its value once a procedure code is set on it. A typical case
// fills the catalogue and plan rows, opens an attendance, starts an item, sets CODIGOAMB and reads
// the computed fields back. Setting the code triggers the pricing, so rows, plan settings and
// expected dialogs must be in place before it. An item that need not be stored is cancelled before
// the next one starts. The plain cases use a currency worth 0.50, so CH 100 gives 50.00. Two
// further fixtures prepare the plan for CBHPM sizes and for the SUS table.
class PrecoItem : public ItensContaTest {};

// (100 CH + 20 CO) x 0.50 = 60.00. The three units asked for do not enter the price: the item ends
// with one unit, and A_QUANTIDA holds the 120 currency units rather than a number of procedures.
TEST_F(PrecoItem, ambProcedureIsChPlusCoTimesTheCurrencyForOneUnit)
{
    const int linha = servico("31009018", {{"CH", 100.0}, {"CO", 20.0}, {"A_TIPO", "C"}});
    atendimento();
    novoItem({{"QUANTIDADE", 3}, {"CODIGOAMB", "31009018"}});

    EXPECT_EQ(item("CODIGOSERV").asInteger(), linha);
    EXPECT_EQ(item("NOMEPROCEDIMENTO").asString(), QStringLiteral("PROCEDIMENTO 31009018"));
    EXPECT_EQ(item("A_CODMOE").asInteger(), kMoeda);
    EXPECT_DOUBLE_EQ(item("A_QUANTIDA").asFloat(), 120.0);
    EXPECT_EQ(item("QUANTIDADE").asInteger(), 1);
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 60.0);
    EXPECT_EQ(item("DHE").asString(), QStringLiteral("N"));
    // The value is read again from the table, so the stored amount is checked as well as the one
    // in the open item.
    cps2().post();
    EXPECT_DOUBLE_EQ(coluna("CPS2", "VALOR", "CODIGOSERV", linha).toDouble(), 60.0);
}

// 0.125 and 0.375 are exact in binary, so both are true ties. The pair is needed: rounding halves
// up would give 0.13 for the first, and cutting off the decimals would give 0.37 for the second.
TEST_F(PrecoItem, currencyHalfCentGoesToTheEvenCent)
{
    // 0.5 x 0.25 = 0.125 and 0.5 x 0.75 = 0.375: halves to the even cent, 0.12 and 0.38.
    servico("40301001", {{"CH", 0.25}});
    servico("40301002", {{"CH", 0.75}});
    atendimento();
    novoItem({{"CODIGOAMB", "40301001"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 0.12);
    cps2().cancel();
    novoItem({{"CODIGOAMB", "40301002"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 0.38);
}

TEST_F(PrecoItem, currencyProductsAreRoundedOnceFromTheirDecimals)
{
    // The currency is worth 0.50: CH x 0.50 taken exactly, then once to the even cent.
    const struct {
        double ch, co;
        double valor;
    } casos[] = {
        {2.0299, 0, 1.01},   // 1.01495: never 1.0150 first, which would give 1.02
        {2.03, 0, 1.02},     // 1.015
        {2.05, 0, 1.02},     // 1.025
        {5.35, 0, 2.68},     // 2.675
        {2.01, 0, 1.00},     // 1.005
        {0.1, 0.2, 0.15},    // (0.1 + 0.2) x 0.50
        {4.0599, 0.0001, 2.03},   // 2.03 exactly
    };
    atendimento();
    int i = 0;
    for (const auto& c : casos) {
        // The codes run from 40301001 to 40301007. The items are posted and stay in the table, so
        // each case needs its own code for the query by CODIGOAMB to find its row.
        const QString codigo = QStringLiteral("403010%1").arg(++i, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(codigo.toStdString());
        servico(codigo, {{"CH", c.ch}, {"CO", c.co}});
        novoItem({{"CODIGOAMB", codigo}});
        EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), c.valor);
        cps2().post();
        EXPECT_DOUBLE_EQ(coluna("CPS2", "VALOR", "CODIGOAMB", codigo).toDouble(), c.valor);
    }
}

// The new value is the stored total times the new quantity over the old one, rounded at the end:
// 10 x 2 / 3 = 6.67 and 10 x 4 / 3 = 13.33. Rounding the unit price first would give 6.66 and
// 13.32.
TEST_F(PrecoItem, aQuantityChangeStoresTheItemsShareToTheCent)
{
    // Three units worth 10.00 together.
    servico("31009018", {{"CH", 20.0}});
    const int atendido = atendimento();
    lanca("31009018");
    db::exec(db(), "UPDATE CPS2 SET QUANTIDADE = 3, VALOR = 10 WHERE CODIGOCPS2 = :C", {{"C", atendido}});
    db().defaultTransaction().commitRetaining();
    const struct {
        int quantidade;
        double valor;
    } casos[] = {{1, 3.33}, {2, 6.67}, {4, 13.33}, {3, 10.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidade);
        // The row was changed by SQL behind the dataset, so it is closed and reopened to load the
        // three units at 10.00 before the edit.
        cps2().close();
        cps2().open();
        cps2().edit();
        item("QUANTIDADE").setAsInteger(c.quantidade);
        EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), c.valor);
        cps2().post();
        EXPECT_DOUBLE_EQ(coluna("CPS2", "VALOR", "CODIGOCPS2", atendido).toDouble(), c.valor);
        // Puts the row back for the next case. Without this, two units would be worked out from
        // the stored 3.33 and give 6.66.
        db::exec(db(), "UPDATE CPS2 SET QUANTIDADE = 3, VALOR = 10 WHERE CODIGOCPS2 = :C", {{"C", atendido}});
        db().defaultTransaction().commitRetaining();
    }
}

// With 3.33% the value is 50 x 1.0333 = 51.665, a tie that goes down to 51.66; with 3.35% it is
// 51.675, which goes up to 51.68. The last case gets the same 51.66 from the plan's percentage
// alone, so both corrections round alike.
TEST_F(PrecoItem, thePlansAdjustmentsFollowOneAnotherExactlyAndStoreTheCent)
{
    // 100 CH at 0.50 is 50.00; the corrections follow on the exact value, stored once to the cent.
    const struct {
        double inflacao, percentualPlano;
        double valor;
    } casos[] = {
        {3.33, 0, 51.66},       // 51.665: the even cent
        {3.35, 0, 51.68},       // 51.675
        {10, 0.05, 55.03},      // 55 x 1.0005 = 55.0275
        {0, 3.33, 51.66},
    };
    servico("31009018", {{"CH", 100.0}});
    support::insertRow(db(), "CONVPLANO", {{"CODIGO", 3}, {"CONVENIO", kConvenio}, {"DESCRICAO", "OURO"}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        // Clears the previous case's correction so that rows do not pile up. A case with zero
        // inflation then runs with no row at all.
        db::exec(db(), "DELETE FROM CONVENIOINFLACAO");
        if (c.inflacao != 0)
            support::insertRow(db(), "CONVENIOINFLACAO", {{"CONVENIO", kConvenio}, {"A_CODAMB1", "31000000"},
                                                          {"A_CODAMB2", "31999999"}, {"INFLACAO", c.inflacao}});
        db::exec(db(), "UPDATE CONVPLANO SET PERCENTUALPLANO = :P", {{"P", c.percentualPlano}});
        db().defaultTransaction().commitRetaining();
        // A new attendance for each case keeps the query by CODIGOCPS2 down to the item just
        // stored.
        const int atendido = atendimento({{"PLANO", 3}});
        lanca("31009018");
        EXPECT_DOUBLE_EQ(coluna("CPS2", "VALOR", "CODIGOCPS2", atendido).toDouble(), c.valor);
    }
}

// (10 + 5) x 2.00 = 30.00, by the currency named in MOETABTAXA. The attendance is an emergency at
// 23h, where a consultation does get the after-hours factor, so DHE staying at N shows that the
// fee is left out of it.
TEST_F(PrecoItem, feeTableCodeIsPricedByTheFeeCurrencyWithoutAfterHours)
{
    moeda(6, 2.0);
    convenio({{"MOETABTAXA", 6}});
    servico("60000589", {{"TABELA", kTabelaTaxa}, {"CH", 10.0}, {"CO", 5.0}, {"A_TIPO", "T"}});
    atendimento({{"CODIGOPLA", 2}, {"A_HORA", hora(23)}});
    novoItem({{"CODIGOAMB", "60000589"}});
    EXPECT_EQ(item("A_CODMOE").asInteger(), 6);
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 30.0);
    EXPECT_EQ(item("DHE").asString(), QStringLiteral("N"));
}

// The same code exists in both tables. The first row has neither CH nor CO, so the name and the
// value come from the fee row: 4 x 0.50 = 2.00.
TEST_F(PrecoItem, procedureWithoutAmountsIsLookedUpAmongTheFees)
{
    servico("60023112", {{"A_NOME", "SEM VALOR"}});
    servico("60023112", {{"TABELA", kTabelaTaxa}, {"A_NOME", "TAXA DE SALA"}, {"CH", 4.0}, {"A_TIPO", "T"}});
    atendimento();
    novoItem({{"CODIGOAMB", "60023112"}});
    EXPECT_EQ(item("NOMEPROCEDIMENTO").asString(), QStringLiteral("TAXA DE SALA"));
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 2.0);
}

// Currency 77 has no value on file. The item is opened without a code so that the warning can be
// expected before the code is set; after the abort the code field is empty again.
TEST_F(PrecoItem, missingCurrencyValueRefusesTheCode)
{
    convenio({{"MOETABHON", 77}});
    servico("31009018", {{"CH", 100.0}});
    atendimento();
    novoItem();
    dialogs.expect(ui::Warning, "Moeda Inexistente ou s/ preço para data Selecionada");
    EXPECT_THROW(item("CODIGOAMB").setValue("31009018"), db::Abort);
    EXPECT_TRUE(item("CODIGOAMB").isNull());
}

struct CasoVia {
    const char* via;
    // Value given to the CalculoViaAcessoCbhpm parameter. "S" swaps the percentages of routes 1
    // and 2 (70 and 50 become 50 and 70) and leaves route 3 at 85.
    const char* calculoCbhpm;
    double valor;
};

TEST_F(PrecoItem, routePercentageDependsOnTheCbhpmRouteParameter)
{
    servico("31009018", {{"CH", 200.0}});   // 100.00 at full route
    const CasoVia casos[] = {{"0", "", 100}, {"1", "", 70}, {"2", "", 50}, {"3", "", 85}, {"4", "", 80},
                             {"5", "", 0},   {"1", "S", 50}, {"2", "S", 70}, {"3", "S", 85}};
    atendimento();
    for (const CasoVia& c : casos) {
        SCOPED_TRACE(std::string("via ") + c.via + " param " + c.calculoCbhpm);
        // The two lists are parallel: the name at one position goes with the value at the same
        // position in the other, so they must be set together and keep the same length.
        VetorConfig = QStringList{"NUMEROTOTALVETOR", "CalculoViaAcessoCbhpm"};
        VetorConfigVal = QStringList{"1", c.calculoCbhpm};
        novoItem({{"VIA", c.via}, {"CODIGOAMB", "31009018"}});
        EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), c.valor);
        cps2().cancel();
    }
}

// At 23h the first attendance still pays the plain 80.00, as the hour alone does not bring the
// factor in. The emergency starts from CONSULTA1 and adds 30%: 100 x 1.30 = 130.00. Unlike the AMB
// procedure, A_QUANTIDA here counts the units asked for, 2 x 80 = 160, while the item itself goes
// back to one unit.
TEST_F(PrecoItem, consultationValueWithAfterHoursOnlyInTheEmergency)
{
    convenio({{"CONSULTA", 80.0}, {"CONSULTA1", 100.0}});
    servico("10101012", {{"A_TIPO", "B"}});

    atendimento({{"A_HORA", hora(23)}});
    novoItem({{"QUANTIDADE", 2}, {"CODIGOAMB", "10101012"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 80.0);
    EXPECT_DOUBLE_EQ(item("A_QUANTIDA").asFloat(), 160.0);
    EXPECT_EQ(item("QUANTIDADE").asInteger(), 1);
    EXPECT_EQ(item("A_CODMOE").asInteger(), 1);
    EXPECT_EQ(item("DHE").asString(), QStringLiteral("N"));
    cps2().cancel();

    atendimento({{"CODIGOPLA", 2}, {"A_HORA", hora(23)}});
    novoItem({{"CODIGOAMB", "10101012"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 130.0);
    EXPECT_EQ(item("DHE").asString(), QStringLiteral("S"));
    cps2().cancel();

    // ADCAMB at N switches the factor off. The attendance stays the same and the next new item
    // already follows the changed plan.
    convenio({{"ADCAMB", "N"}});
    novoItem({{"CODIGOAMB", "10101012"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 100.0);
    EXPECT_EQ(item("DHE").asString(), QStringLiteral("N"));
}

// The plan product's AMBULATORIO value takes the place of CONSULTA, and its percentage is then
// added: 90 x 1.10 = 99.00, not 88.00 from the 80.
TEST_F(PrecoItem, planProductGivesTheConsultationValueAndItsPercentage)
{
    convenio({{"CONSULTA", 80.0}});
    support::insertRow(db(), "CONVPLANO", {{"CODIGO", 3}, {"CONVENIO", kConvenio}, {"DESCRICAO", "OURO"},
                                           {"AMBULATORIO", 90.0}, {"PERCENTUALPLANO", 10.0}});
    servico("10101012", {{"A_TIPO", "B"}});
    atendimento({{"PLANO", 3}});
    novoItem({{"CODIGOAMB", "10101012"}});
    EXPECT_NEAR(item("VALOR").asFloat(), 99.0, 1e-9);
}

// The 10% correction covers this code but does not touch the 75.50 of PRECOS. Once that row is
// deleted, the same code goes back to 100 x 0.50 x 1.10 = 55.00, which proves that the correction
// was active all along.
TEST_F(PrecoItem, fixedPriceWinsAndSkipsThePlanCorrection)
{
    servico("31009018", {{"CH", 100.0}});
    support::insertRow(db(), "PRECOS", {{"CONVENIO", kConvenio}, {"A_CODIGOAMB", "31009018"}, {"A_QUANTIDA", 75.5}});
    support::insertRow(db(), "CONVENIOINFLACAO", {{"CONVENIO", kConvenio}, {"A_CODAMB1", "31000000"},
                                                  {"A_CODAMB2", "31999999"}, {"INFLACAO", 10.0}});
    atendimento();
    novoItem({{"CODIGOAMB", "31009018"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 75.5);
    EXPECT_EQ(item("A_CODMOE").asInteger(), 1);
    cps2().cancel();

    db::exec(db(), "DELETE FROM PRECOS");
    db().defaultTransaction().commitRetaining();
    novoItem({{"CODIGOAMB", "31009018"}});
    EXPECT_NEAR(item("VALOR").asFloat(), 55.0, 1e-9);
}

// The professional's 42.00 replaces the 50.00 from CH before the route is applied, so route 2 at
// 50% gives 21.00 and not 25.00.
TEST_F(PrecoItem, professionalsOwnPriceReplacesTheValue)
{
    servico("31009018", {{"CH", 100.0}});
    support::insertRow(db(), "PRECOMEDICOCONV", {{"CONVENIO", kConvenio}, {"A_MEDICOS", kMedico},
                                                 {"CODIGOAMB", "31009018"}, {"VALOR", 42.0}});
    atendimento();
    novoItem({{"VIA", "2"}, {"CODIGOAMB", "31009018"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 21.0);
}

// A_FILME of the item is an amount of money: 2 units of film x 3.00 = 6.00.
TEST_F(PrecoItem, filmIsAddedToTheProcedureValue)
{
    convenio({{"FILME", 3.0}});
    servico("32010010", {{"CH", 20.0}, {"A_FILME", 2.0}, {"A_TIPO", "R"}});
    atendimento();
    novoItem({{"CODIGOAMB", "32010010"}});
    EXPECT_DOUBLE_EQ(item("A_FILME").asFloat(), 6.0);
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 16.0);   // 20 x 0.5 + 6
}

// Sets up a plan priced by CBHPM table 5, where size 03B is worth 200.00. The catalogue rows write
// the size as "3B", so these cases also rely on it being matched to "03B".
class PrecoCBHPM : public ItensContaTest {
protected:
    void SetUp() override
    {
        ItensContaTest::SetUp();
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 5}, {"DESCRICAO", "CBHPM 5"}, {"PADRAO", "6"}});
        convenio({{"TABCBHPM", 5}});
        support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kConvenio}, {"PORTE", "03B"}, {"VALOR", 200.0}});
    }
    // The value of the operational unit is kept among the sizes, under the name UCO. It is left
    // out of SetUp so that a case can first see the price without it.
    void uco(double valor)
    {
        support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kConvenio}, {"PORTE", "UCO"}, {"VALOR", valor}});
    }
    // The range covers codes starting with 3. With type P the correction applies to the size part
    // alone; with a null type it applies to the whole value.
    void correcao(const char* tipo, double inflacao)
    {
        support::insertRow(db(), "CONVENIOINFLACAO", {{"CONVENIO", kConvenio}, {"A_CODAMB1", "30000000"},
                                                      {"A_CODAMB2", "39999999"}, {"TIPO", tipo}, {"INFLACAO", inflacao}});
    }
    // Prices a code and throws the item away, so it can be called repeatedly in one attendance.
    // The value is read before the cancel because the cancel discards the item.
    double preco(const char* codigo)
    {
        novoItem({{"CODIGOAMB", codigo}});
        const double v = item("VALOR").asFloat();
        cps2().cancel();
        return v;
    }
};

// 200 x 1.5 = 300.00, then 2 units x 10.00 bring it to 320.00. In this table CH is a multiplier of
// the size and CO a number of units, not amounts of currency. The 20.00 stays in Dados after the
// item is cancelled.
TEST_F(PrecoCBHPM, sizeValueTimesMultiplierPlusOperationalUnits)
{
    servico("30101018", {{"TABELA", 5}, {"CHB", "3B"}, {"CH", 1.5}, {"CO", 2.0}});
    atendimento();
    EXPECT_DOUBLE_EQ(preco("30101018"), 300.0);   // no UCO row: the size part only
    uco(10.0);
    EXPECT_DOUBLE_EQ(preco("30101018"), 320.0);
    EXPECT_DOUBLE_EQ(Dados->CustoOperacional.toDouble(), 20.0);
}

// With type P: 200 x 1.10 + 20 = 240.00. With no type: (200 + 20) x 1.10 = 242.00.
TEST_F(PrecoCBHPM, sizeCorrectionRaisesOnlyTheSizePart)
{
    uco(10.0);
    servico("30101018", {{"TABELA", 5}, {"CHB", "3B"}, {"CH", 1.0}, {"CO", 2.0}});
    atendimento();
    correcao("P", 10.0);
    EXPECT_DOUBLE_EQ(preco("30101018"), 240.0);
    db::exec(db(), "UPDATE CONVENIOINFLACAO SET TIPO = NULL");
    db().defaultTransaction().commitRetaining();
    EXPECT_DOUBLE_EQ(preco("30101018"), 242.0);
}

// Without a size there is nothing to multiply, so the code is refused. On attendance type 7 it is
// priced by the currency instead, 10 x 0.50 = 5.00, and the amount is also left in
// LancamentosPendentes.
TEST_F(PrecoCBHPM, emptySizeCodeRefusesTheProcedureExceptOnTypeSeven)
{
    servico("30101018", {{"TABELA", 5}, {"CH", 10.0}, {"CO", 0.0}});
    atendimento();
    novoItem();
    dialogs.expect(ui::Error,
                   "Atenção! Na Tabela do convenio de honorarios que é do Tipo CBHPM\ro procedimento esta com a coluna "
                   "CHB está vazia\rFavor preencher o campo para continar a cobrança");
    EXPECT_THROW(item("CODIGOAMB").setValue("30101018"), db::Abort);
    cps2().cancel();

    atendimento({{"CODIGOPLA", 7}, {"DATASAIDA", dia(referencia())}, {"HORASAIDA", hora(10)}});
    novoItem({{"CODIGOAMB", "30101018"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 5.0);
    EXPECT_DOUBLE_EQ(LancamentosPendentes.ValorContaTipo7.toDouble(), 5.0);
}

// Both rows have the same size and multiplier, so the different outcome comes from the code alone.
TEST_F(PrecoCBHPM, staffCompanionCodesAreTakenWithoutLookupWhilePorteCodesArePriced)
{
    servico("17120012", {{"TABELA", 5}, {"CHB", "3B"}, {"CH", 1.0}});
    servico("17120043", {{"TABELA", 5}, {"CHB", "3B"}, {"CH", 1.0}});
    atendimento();
    EXPECT_DOUBLE_EQ(preco("17120043"), 200.0);
    novoItem({{"CODIGOAMB", "17120012"}});
    EXPECT_TRUE(item("CODIGOSERV").isNull());   // accepted with no lookup, no value
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 0.0);
}

// Points both the procedure and the fee table of the plan to table 8 and makes currency 1 worth
// 1.00, so an item's value equals the CH of its row.
class PrecoSUS : public ItensContaTest {
protected:
    void SetUp() override
    {
        ItensContaTest::SetUp();
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 8}, {"DESCRICAO", "SIGTAP"}, {"PADRAO", "8"}});
        convenio({{"A_NOME", "SUS"}, {"FROMCONVENIO", 10}, {"TABHON", 8}, {"TABTAXA", 8}});
        moeda(1, 1.0);
    }
};

// The code exists once in each group, and the item's GRUPOSUS decides between 10.00 and 25.00.
// Film on the row and an emergency at 23h change nothing.
TEST_F(PrecoSUS, groupPicksTheRowAndTheValueIsInCurrencyOneWithoutFactors)
{
    servico("02020380", {{"TABELA", 8}, {"GRUPOSUS", "02"}, {"CH", 10.0}, {"A_NOME", "DO GRUPO 02"}});
    servico("02020380", {{"TABELA", 8}, {"GRUPOSUS", "03"}, {"CH", 25.0}, {"A_NOME", "DO GRUPO 03"}, {"A_FILME", 1.0}});
    atendimento({{"CODIGOPLA", 2}, {"A_HORA", hora(23)}});
    novoItem({{"GRUPOSUS", "03"}, {"CODIGOAMB", "02020380"}});
    EXPECT_EQ(item("NOMEPROCEDIMENTO").asString(), QStringLiteral("DO GRUPO 03"));
    EXPECT_EQ(item("A_CODMOE").asInteger(), 1);
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 25.0);
    EXPECT_DOUBLE_EQ(item("A_FILME").asFloat(), 0.0);
    EXPECT_EQ(item("DHE").asString(), QStringLiteral("N"));
}

// One unit is already charged and the limit is 2, so two more would make three and are refused.
// The item stays open after the refusal, and with the quantity lowered to 1 the same code is
// accepted.
TEST_F(PrecoSUS, dailyLimitCountsTheItemsOfTheDay)
{
    servico("02020380", {{"TABELA", 8}, {"GRUPOSUS", "02"}, {"CH", 10.0}, {"A_DIARIA", 2}});
    atendimento();
    lanca("02020380", {{"GRUPOSUS", "02"}});
    novoItem({{"GRUPOSUS", "02"}, {"QUANTIDADE", 2}});
    dialogs.expect(ui::Information, "Quantidade cobrada maior que o permitido por registro na data.\r"
                                    "Liberado cobrar apenas 2 procedimentos por dia");
    EXPECT_THROW(item("CODIGOAMB").setValue("02020380"), db::Abort);
    item("QUANTIDADE").setValue(1);
    item("CODIGOAMB").setValue("02020380");
    EXPECT_EQ(item("CODIGOAMB").asString(), QStringLiteral("02020380"));
}

// Five units charged and nine more asked for still pass.
TEST_F(PrecoSUS, dailyLimitZeroMeansNone)
{
    servico("02020380", {{"TABELA", 8}, {"GRUPOSUS", "02"}, {"CH", 10.0}, {"A_DIARIA", 0}});
    atendimento();
    lanca("02020380", {{"GRUPOSUS", "02"}, {"QUANTIDADE", 5}});
    novoItem({{"GRUPOSUS", "02"}, {"QUANTIDADE", 9}, {"CODIGOAMB", "02020380"}});
    EXPECT_EQ(item("CODIGOAMB").asString(), QStringLiteral("02020380"));
}

TEST_F(PrecoSUS, monthlyTimesCountTheSameMonthOfEveryYear)
{
    servico("02020380", {{"TABELA", 8}, {"GRUPOSUS", "02"}, {"CH", 10.0}, {"A_VEZES", 1}});
    // Both dates of the attendance go back one year, so the earlier item falls in the same month
    // of another year and still uses up the single time allowed.
    const QDate anoPassado = referencia().addYears(-1);
    atendimento({{"A_DATAFAT", dia(anoPassado)}, {"A_DATA", dia(anoPassado)}});
    lanca("02020380", {{"GRUPOSUS", "02"}});

    atendimento();
    novoItem({{"GRUPOSUS", "02"}});
    EXPECT_THROW(item("CODIGOAMB").setValue("02020380"), db::Abort);   // refused without a message
}

}  // namespace
}  // namespace contatest
