// Prices that depend on how the plan and the professional are set up: the formula plans'
// dated correction factors, the plan's mixed table, the professional's own fee table and
// the professional's own currency. Every case checks the value to the cent.
#include "ItensContaFixture.h"
#include "fixtures/Rows.h"

namespace contatest {
namespace {

class PrecoPlano : public ItensContaTest {};

struct CasoFormula {
    int formula;
    const char* produto;   // CPS1.PRODUTO ("" none)
    const char* codigo;
    double ch;             // catalogue CH (the consultation value is 100 for consultation codes)
    double valor;          // expected VALOR
};

TEST_F(PrecoPlano, formulaPlansApplyTheirFactorsByProductDateAndCode)
{
    // Currency 5 is worth 0.5: a procedure of CH 100 is 50.00 uncorrected. The reference
    // day lies in 2025, after every date of the table.
    const CasoFormula casos[] = {
        {1, "", "00010014", 0, 103.22},     // consultation after 31/01/2004: 1.0322
        {1, "301", "00010014", 0, 100.0},   // a product of the list: never corrected
        {1, "", "31009018", 100, 53.70},    // 19000000-36019999: 1.07407
        {1, "", "40301001", 200, 111.11},   // 39010000-56149999: 1.1111
        {1, "301", "31009018", 100, 50.0},
        {8, "5", "00010014", 0, 119.05},    // consultation: 1.1905
        {8, "5", "31009018", 100, 53.57},   // 1.0714
        {8, "5", "32000001", 100, 53.57},   // 29000000-32999999 for formula 8
        {8, "", "31009018", 100, 50.0},     // formula 8 needs a product
        {9, "5", "32000001", 100, 50.0},    // formula 9 stops at 32000000
        {9, "5", "32000000", 100, 53.57},
        {9, "5", "00010022", 0, 119.05},
        {0, "", "31009018", 100, 50.0},     // no formula: no factor
    };
    convenio({{"CONSULTA", 100.0}, {"CONSULTA1", 100.0}});
    for (const char* codigo : {"00010014", "00010022", "31009018", "32000001", "32000000"})
        servico(codigo, {{"CH", 100.0}, {"A_TIPO", "C"}});
    servico("40301001", {{"CH", 200.0}, {"A_TIPO", "C"}});
    for (const CasoFormula& c : casos) {
        SCOPED_TRACE(QStringLiteral("formula %1 produto '%2' codigo %3").arg(c.formula).arg(c.produto, c.codigo).toStdString());
        convenio({{"FORMULA", c.formula}});
        atendimento({{"PRODUTO", QString::fromLatin1(c.produto)}});
        novoItem({{"CODIGOAMB", c.codigo}});
        EXPECT_NEAR(item("VALOR").asFloat(), c.valor, 1e-9);
        cps2().cancel();
    }
}

TEST_F(PrecoPlano, formulaOneConsultationOfAugust2003TakesTheEarlierFactor)
{
    convenio({{"FORMULA", 1}, {"CONSULTA", 100.0}});
    servico("00010014", {{"A_TIPO", "C"}});
    const QDate agosto(2003, 8, 13);   // a Wednesday
    atendimento({{"A_DATA", dia(agosto)}, {"A_DATAFAT", dia(agosto)}});
    novoItem({{"CODIGOAMB", "00010014"}});
    EXPECT_EQ(item("DATA").asDate(), agosto);
    EXPECT_NEAR(item("VALOR").asFloat(), 123.50, 1e-9);   // 1.235
    EXPECT_EQ(item("A_CODMOE").asInteger(), 1);
}

TEST_F(PrecoPlano, mixedTableTakesTheRowsCurrencyByAttendanceTypeAndRefusesCodesOutsideThePlan)
{
    moeda(6, 2.0);
    moeda(7, 3.0);
    servico("31009018", {{"CH", 100.0}, {"MOEDAAMB", 6}, {"MOEDAEME", 7}});
    servico("31009026", {{"CH", 100.0}});   // the mixed row names no currency
    servico("31009034", {{"CH", 100.0}, {"TABELA", 9}});   // another table: not the plan's

    // Without a mixed table the plan's own currency prices the code.
    atendimento();
    novoItem({{"CODIGOAMB", "31009018"}});
    EXPECT_NEAR(item("VALOR").asFloat(), 50.0, 1e-9);
    EXPECT_EQ(item("A_CODMOE").asInteger(), kMoeda);
    cps2().cancel();

    convenio({{"TABELAMISTA", "S"}});
    const struct {
        int tipo;
        const char* codigo;
        int moeda;
        double valor;
    } casos[] = {
        {1, "31009018", 6, 200.0},
        {2, "31009018", 7, 300.0},
        {1, "31009026", kMoeda, 50.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("tipo %1 codigo %2").arg(c.tipo).arg(c.codigo).toStdString());
        atendimento({{"CODIGOPLA", c.tipo}});
        novoItem({{"CODIGOAMB", c.codigo}});
        EXPECT_EQ(item("A_CODMOE").asInteger(), c.moeda);
        EXPECT_NEAR(item("VALOR").asFloat(), c.valor, 1e-9);
        cps2().cancel();
    }

    atendimento();
    novoItem();
    dialogs.expect(ui::Error, "Procedimento não Cadastrado ou não esta mais em vigência");
    EXPECT_THROW(item("CODIGOAMB").setValue("31009034"), db::Abort);
    EXPECT_TRUE(item("CODIGOAMB").isNull());
}

TEST_F(PrecoPlano, professionalsOwnTableReplacesThePlansTableForTheTypesItCovers)
{
    servico("31009018", {{"CH", 100.0}});                      // plan's table: 50.00
    servico("31009018", {{"CH", 40.0}, {"TABELA", 3}});        // professional's: 20.00
    servico("10101012", {{"CH", 10.0}, {"A_TIPO", "B"}});
    servico("10101012", {{"CH", 60.0}, {"TABELA", 3}, {"A_TIPO", "B"}});
    convenio({{"CONSULTA", 80.0}, {"CONSULTA1", 80.0}});
    support::insertRow(db(), "DEFPROF4", {{"A_MEDICOS", kMedico}, {"CONVENIO", kConvenio}, {"TABELA", 3},
                                          {"AMB", "S"}, {"EME", "N"}});

    atendimento();
    novoItem({{"CODIGOAMB", "31009018"}});
    EXPECT_NEAR(item("VALOR").asFloat(), 20.0, 1e-9);
    cps2().cancel();
    // Priced from his table, a consultation code is a procedure, not the plan's consultation.
    novoItem({{"CODIGOAMB", "10101012"}});
    EXPECT_NEAR(item("VALOR").asFloat(), 30.0, 1e-9);
    EXPECT_EQ(item("A_CODMOE").asInteger(), kMoeda);
    cps2().cancel();

    // His rule does not cover the emergency: the plan's table and consultation value.
    atendimento({{"CODIGOPLA", 2}});
    novoItem({{"CODIGOAMB", "31009018"}});
    EXPECT_NEAR(item("VALOR").asFloat(), 50.0, 1e-9);
    cps2().cancel();
    novoItem({{"CODIGOAMB", "10101012"}});
    EXPECT_NEAR(item("VALOR").asFloat(), 80.0, 1e-9);
    cps2().cancel();

    // Another professional on the item: the plan's table.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DR. OUTRO"}, {"ATIVO", "S"}});
    atendimento();
    novoItem({{"A_MEDICOS", 21}, {"CODIGOAMB", "31009018"}});
    EXPECT_NEAR(item("VALOR").asFloat(), 50.0, 1e-9);
}

TEST_F(PrecoPlano, professionalsOwnCurrencyPricesWithinItsPeriodAndAttendanceType)
{
    moeda(6, 2.0);
    servico("31009018", {{"CH", 100.0}});
    servico("60000589", {{"TABELA", kTabelaTaxa}, {"CH", 10.0}, {"A_TIPO", "T"}});
    const auto regra = [&](const QVariantMap& colunas) {
        db::exec(db(), "DELETE FROM DEFPROF4");
        support::insertRow(db(), "DEFPROF4", junta({{"A_MEDICOS", kMedico}, {"CONVENIO", kConvenio}, {"MOEDA", 6},
                                                    {"AMB", "S"}, {"EME", "N"}},
                                                   colunas));
        db().defaultTransaction().commitRetaining();
    };
    const struct {
        const char* nome;
        QVariantMap regra;
        int tipo;
        const char* codigo;
        int moeda;
        double valor;
    } casos[] = {
        {"dentroDoPeriodo", {{"INICIO", dia(referencia().addDays(-1))}, {"FIM", dia(referencia())}}, 1, "31009018", 6,
         200.0},
        {"semPeriodo", {}, 1, "31009018", 6, 200.0},
        {"periodoEncerrado", {{"FIM", dia(referencia().addDays(-1))}}, 1, "31009018", kMoeda, 50.0},
        {"periodoFuturo", {{"INICIO", dia(referencia().addDays(1))}}, 1, "31009018", kMoeda, 50.0},
        {"emergenciaSemEME", {}, 2, "31009018", kMoeda, 50.0},
        {"emergenciaComEME", {{"EME", "S"}}, 2, "31009018", 6, 200.0},
        {"taxaNuncaPelaMoedaDoProfissional", {}, 1, "60000589", kMoeda, 5.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        regra(c.regra);
        atendimento({{"CODIGOPLA", c.tipo}});
        novoItem({{"CODIGOAMB", c.codigo}});
        EXPECT_EQ(item("A_CODMOE").asInteger(), c.moeda);
        EXPECT_NEAR(item("VALOR").asFloat(), c.valor, 1e-9);
        cps2().cancel();
    }
}

}  // namespace
}  // namespace contatest
