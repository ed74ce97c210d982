// The value of an inpatient procedure or fee item when its code is set: fixed prices
// with the accommodation multiplier, taxes and fees with the access route, the apartment
// doubling of fees, CBHPM sizes, the plans' correction formulas, the companion codes,
// then the percentage selector and the quantity.
#include <functional>

#include "InternacaoFixture.h"
#include "data/xLancamentosPendentes.h"
#include "fixtures/Rows.h"

namespace contatest {
namespace {

// Sets a procedure code on a new inpatient item and checks the value that comes out. A table case
// first runs prepara, which stores plan, catalogue and prices, then opens the stay with its own
// period and attendance columns, and sets the code last, because the price is worked out at that
// moment from what is stored. Most amounts rest on a CH of 100 being worth 50.00, and exact half
// cents go to the even cent. The single tests after the table carry on from a priced item to the
// size selector, the quantity, the film and the refusals.
struct CasoPreco {
    const char* nome;
    std::function<void(InternacaoTest&)> prepara;   // plan, catalogue and prices
    QVariantMap periodo;                            // columns of the treatment period
    QVariantMap atendimento;                        // columns of the attendance
    const char* codigo;
    double valor;
};

// The using lines make the base helpers public for the lambdas of the table. Those take an
// InternacaoTest& because CasoPreco is declared before this class, and their static_cast is valid
// only while the object passed in is a PrecoInternacao, as it is in the test below.
class PrecoInternacao : public InternacaoTest, public ::testing::WithParamInterface<CasoPreco> {
public:
    using InternacaoTest::convenio;
    using InternacaoTest::servico;
    // The fixed price goes into A_QUANTIDA, which holds an amount of money here and not a count.
    // The returned INDICE is the key of the new row.
    int preco(const QString& codigo, double quantia)
    {
        return support::insertRow(db(), "PRECOS", {{"CONVENIO", kConvenio}, {"A_CODIGOAMB", codigo}, {"A_QUANTIDA", quantia}},
                                  "INDICE")
            .toInt();
    }
    void insere(const QString& tabela, const QVariantMap& colunas) { support::insertRow(db(), tabela, colunas); }
};

TEST_P(PrecoInternacao, valueOfTheItemAtCodeEntry)
{
    const CasoPreco& c = GetParam();
    // Must come before the stay and the code: a price stored after the code is set would not be
    // seen.
    c.prepara(*this);
    internacao(c.periodo, c.atendimento);
    novoItemInter({{"CODIGOAMB", c.codigo}});
    EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), c.valor);
    // The price is also kept on the shared Dados object, and the two must agree.
    EXPECT_DOUBLE_EQ(Dados->ry_Valor.toDouble(), c.valor);
}

// For the three fee cases on 31009018 the base is 100 x 0.50 = 50. A_VIA 0 pays it whole, 1 pays
// 70%, which is 35, and 2 pays half, which is 25. Columns that a case does not name keep the
// fixture's defaults.
const CasoPreco kCasos[] = {
    {"fixedPriceHonorariumTimesAccommodation",
     [](InternacaoTest& t) {
         // Type H takes the accommodation multiplier, which is 2 for TIPOGUIA 2: 80 x 2 = 160.
         auto& p = static_cast<PrecoInternacao&>(t);
         p.servico("10101012", {{"A_TIPO", "H"}});
         p.preco("10101012", 80.0);
     },
     {{"TIPOGUIA", "2"}}, {}, "10101012", 160.0},
    {"fixedPriceOfANonHonorariumKeepsOneUnit",
     [](InternacaoTest& t) {
         // Same price and same stay as the case above. Only the type differs, and C is not
         // multiplied.
         auto& p = static_cast<PrecoInternacao&>(t);
         p.servico("10101020", {{"A_TIPO", "C"}});
         p.preco("10101020", 80.0);
     },
     {{"TIPOGUIA", "2"}}, {}, "10101020", 80.0},
    {"fixedPriceUnderFormulaOneMultipliesEveryKind",
     [](InternacaoTest& t) {
         auto& p = static_cast<PrecoInternacao&>(t);
         // Under formula 1 the multiplier reaches type C as well: TIPOGUIA 4 gives 80 x 4 = 320.
         p.convenio({{"FORMULA", 1}});
         p.servico("10101038", {{"A_TIPO", "C"}});
         p.preco("10101038", 80.0);
     },
     {{"TIPOGUIA", "4"}}, {}, "10101038", 320.0},
    {"roomTaxHalvedOnADifferentRoute",
     [](InternacaoTest& t) {
         // The base is 50 and the different route halves it to 25, not to the 35 that a fee would
         // get on the same route.
         static_cast<PrecoInternacao&>(t).servico(
             "60023015", {{"TABELA", kTabelaTaxa}, {"A_NOME", "TAXA DE SALA PORTE 2"}, {"CH", 100.0}, {"A_TIPO", "T"}});
     },
     {{"A_VIA", "1"}}, {}, "60023015", 25.0},
    {"otherTaxKeepsItsValueOnADifferentRoute",
     [](InternacaoTest& t) {
         // Same table, CH and route as the room tax. Only the code and the name differ, and the
         // value stays at 50.
         static_cast<PrecoInternacao&>(t).servico(
             "60023023", {{"TABELA", kTabelaTaxa}, {"A_NOME", "TAXA DE OXIGENIO"}, {"CH", 100.0}, {"A_TIPO", "T"}});
     },
     {{"A_VIA", "1"}}, {}, "60023023", 50.0},
    {"feeOnASingleRoute",
     [](InternacaoTest& t) { static_cast<PrecoInternacao&>(t).servico("31009018", {{"CH", 100.0}}); },
     {{"A_VIA", "0"}}, {}, "31009018", 50.0},
    {"feeOnADifferentRouteAt70",
     [](InternacaoTest& t) { static_cast<PrecoInternacao&>(t).servico("31009018", {{"CH", 100.0}}); },
     {{"A_VIA", "1"}}, {}, "31009018", 35.0},
    {"feeOnTheSameRouteAt50",
     [](InternacaoTest& t) { static_cast<PrecoInternacao&>(t).servico("31009018", {{"CH", 100.0}}); },
     {{"A_VIA", "2"}}, {}, "31009018", 25.0},
    {"honorariumDoubledInAnApartment",
     [](InternacaoTest& t) { static_cast<PrecoInternacao&>(t).servico("10102019", {{"CH", 100.0}, {"A_TIPO", "H"}}); },
     {{"TIPOGUIA", "2"}}, {}, "10102019", 100.0},
    {"taxNotDoubledInAnApartment",
     [](InternacaoTest& t) {
         // Type H and TIPOGUIA 2 would double a fee to 100, as in the case above. The tax table
         // rules that out, whatever the type says.
         static_cast<PrecoInternacao&>(t).servico(
             "60023031", {{"TABELA", kTabelaTaxa}, {"A_NOME", "TAXA DE APARTAMENTO"}, {"CH", 100.0}, {"A_TIPO", "H"}});
     },
     {{"TIPOGUIA", "2"}}, {}, "60023031", 50.0},
    {"cbhpmSizeAndOperationalUnits",
     [](InternacaoTest& t) {
         auto& p = static_cast<PrecoInternacao&>(t);
         // The number 3 ties three rows together: the table itself, the plan's TABCBHPM and the
         // procedure's TABELA.
         p.insere("TABELAHON", {{"NUMERO", 3}, {"DESCRICAO", "CBHPM"}, {"PADRAO", "6"}});
         p.convenio({{"TABCBHPM", 3}});
         p.servico("30101012", {{"TABELA", 3}, {"CHB", "2A"}, {"CH", 1.5}, {"CO", 4.0}});
         // The size 2A is worth 40 and the procedure takes 1.5 of it, which is 60. Its 4
         // operational units at the UCO value of 2.5 add 10, for a total of 70.
         p.insere("CONVPORTE", {{"INDICE", 1}, {"CONVENIO", kConvenio}, {"PORTE", "2A"}, {"VALOR", 40.0}});
         p.insere("CONVPORTE", {{"INDICE", 2}, {"CONVENIO", kConvenio}, {"PORTE", "UCO"}, {"VALOR", 2.5}});
     },
     {}, {}, "30101012", 70.0},
    {"formulaEightCorrectsTheWholeImagingRange",
     [](InternacaoTest& t) {
         auto& p = static_cast<PrecoInternacao&>(t);
         // The base is 200 x 0.50 = 100, and formula 8 raises it to 107.14.
         p.convenio({{"FORMULA", 8}});
         p.servico("35000001", {{"CH", 200.0}});
     },
     {}, {{"PRODUTO", "5"}}, "35000001", 107.14},
    {"formulaNineCorrectsOnlyTheRangesFirstCode",
     [](InternacaoTest& t) {
         auto& p = static_cast<PrecoInternacao&>(t);
         // Same code, CH and product as the case above. Formula 9 corrects only the first code of
         // the range, which this one is not, so the base of 100 stands.
         p.convenio({{"FORMULA", 9}});
         p.servico("35000001", {{"CH", 200.0}});
     },
     {}, {{"PRODUTO", "5"}}, "35000001", 100.0},
    {"formulaOneCorrectsOtherProducts",
     [](InternacaoTest& t) {
         auto& p = static_cast<PrecoInternacao&>(t);
         // The correction lifts the base of 100 to 111.11. The next case changes nothing but the
         // product.
         p.convenio({{"FORMULA", 1}});
         p.servico("40301010", {{"CH", 200.0}});
     },
     {}, {{"PRODUTO", "5"}}, "40301010", 111.11},
    {"formulaOneLeavesProduct642Uncorrected",
     [](InternacaoTest& t) {
         auto& p = static_cast<PrecoInternacao&>(t);
         // Product 642 is the exception to formula 1, so the base stays at 100.
         p.convenio({{"FORMULA", 1}});
         p.servico("40301010", {{"CH", 200.0}});
     },
     {}, {{"PRODUTO", "642"}}, "40301010", 100.0},
    {"feeOfAFourPlaceChIsRoundedOnceToTheEvenCent",
     [](InternacaoTest& t) { static_cast<PrecoInternacao&>(t).servico("40301010", {{"CH", 2.0299}}); },
     {}, {}, "40301010", 1.01},   // 1.01495, never 1.0150 first
    {"feeOfHalfACentAboveAnOddCentGoesUp",
     [](InternacaoTest& t) { static_cast<PrecoInternacao&>(t).servico("40301010", {{"CH", 5.35}}); },
     {}, {}, "40301010", 2.68},   // 2.675
    {"fixedPriceOfHalfACentAboveAnEvenCentStays",
     [](InternacaoTest& t) {
         auto& p = static_cast<PrecoInternacao&>(t);
         p.servico("10101020", {{"A_TIPO", "C"}});
         // 1.025 lies halfway between 1.02 and 1.03 and goes down to the even cent. The next case,
         // 1.015, goes up to the same 1.02, so the pair tells this rule from always rounding
         // halves up or always down.
         p.preco("10101020", 1.025);
     },
     {}, {}, "10101020", 1.02},
    {"fixedPriceOfOneAndAHalfCentsGoesUp",
     [](InternacaoTest& t) {
         auto& p = static_cast<PrecoInternacao&>(t);
         p.servico("10101020", {{"A_TIPO", "C"}});
         p.preco("10101020", 1.015);
     },
     {}, {}, "10101020", 1.02},
    {"companionCodeWithZeroValuesStaysOnTheFeeTable",
     [](InternacaoTest& t) {
         auto& p = static_cast<PrecoInternacao&>(t);
         // The same code is stored twice, here without a value and below in the tax table with a
         // CH of 100. Falling through to the tax row would give 50, so the expected 0 shows which
         // row was used.
         p.servico("17120012", {{"A_NOME", "PRIMEIRO AUXILIAR"}});
         p.servico("17120012", {{"TABELA", kTabelaTaxa}, {"A_NOME", "TAXA"}, {"CH", 100.0}});
     },
     {}, {}, "17120012", 0.0},
};

INSTANTIATE_TEST_SUITE_P(Casos, PrecoInternacao, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoPreco>& i) { return std::string(i.param.nome); });

// The plain inpatient fixture under a name of its own, for cases that go on working with the item
// after its code is set.
class PrecoInternacaoItem : public InternacaoTest {};

TEST_F(PrecoInternacaoItem, aptoTwiceDoublesTwiceAndTheQuantityStartsFromThePrice)
{
    servico("31009018", {{"CH", 100.0}});
    internacao();
    novoItemInter({{"CODIGOAMB", "31009018"}});
    itemInter("PORTE").setAsString(QStringLiteral("Apto"));
    // Setting the same text again still counts: the value goes from 50 to 100 and then to 200.
    itemInter("PORTE").setAsString(QStringLiteral("Apto"));
    EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), 200.0);
    // The quantity multiplies the unit price of 50, not the doubled 200, so 3 units give 150 and
    // both doublings are lost.
    itemInter("QUANTIDADE").setAsInteger(3);
    EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), 150.0);
}

TEST_F(PrecoInternacaoItem, editedQuantityRescalesTheValueAndFilmPerUnit)
{
    convenio({{"FILME", 2.0}});
    servico("32010010", {{"CH", 100.0}, {"A_FILME", 3.0}});
    const int atendimento = internacao();
    // The item is posted here, so the edit below starts from a stored row and not from one priced
    // a moment ago. The amounts read next are the base for the doubled ones.
    lancaInter("32010010", {{"A_MEDICOS", kMedico}});
    const double valor = coluna("INTER3", "VALOR", "CODIGOINT", atendimento).toDouble();
    const double filme = coluna("INTER3", "A_FILME", "CODIGOINT", atendimento).toDouble();
    // With no film the doubled amount would also be zero and the checks below would prove nothing.
    EXPECT_GT(filme, 0.0);
    inter3().edit();
    itemInter("QUANTIDADE").setAsInteger(2);
    EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), 2 * valor);
    EXPECT_DOUBLE_EQ(itemInter("A_FILME").asFloat(), 2 * filme);
    inter3().post();
    // Read from the table after the post, to show that saving does not scale the film a second
    // time.
    EXPECT_DOUBLE_EQ(coluna("INTER3", "A_FILME", "CODIGOINT", atendimento).toDouble(), 2 * filme);
}

TEST_F(PrecoInternacaoItem, aFixedPriceKeepsTheFilmThatAQuantityChangeScales)
{
    convenio({{"FILME", 2.0}});   // a plan of no correction formula
    // The film is 1.5025 x 2.0 = 3.005, a half cent that goes to 3.00. The CH alone would give a
    // value of 50, which the fixed price of 40 replaces.
    servico("32010010", {{"CH", 100.0}, {"A_FILME", 1.5025}});
    support::insertRow(db(), "PRECOS", {{"CONVENIO", kConvenio}, {"A_CODIGOAMB", "32010010"}, {"A_QUANTIDA", 40.0}});
    internacao();
    novoItemInter({{"CODIGOAMB", "32010010"}});
    EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), 40.0);
    EXPECT_DOUBLE_EQ(itemInter("A_FILME").asFloat(), 3.0);   // 3.005 to the even cent
    // Both amounts scale from what the item shows: 3 x 40 = 120, and 3 x 3.00 = 9.00. Scaling the
    // film before rounding would start from 9.015.
    itemInter("QUANTIDADE").setAsInteger(3);
    EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), 120.0);
    EXPECT_DOUBLE_EQ(itemInter("A_FILME").asFloat(), 9.0);
}

TEST_F(PrecoInternacaoItem, packageRowsAreLeftOutOnlyForAnItemWithAProfessional)
{
    // ATIVO P marks the row as a package. Without a professional it is priced like any other: 10 x
    // 0.50 = 5.
    servico("40301010", {{"CH", 10.0}, {"ATIVO", "P"}, {"A_NOME", "PACOTE"}});
    internacao();
    novoItemInter({{"CODIGOAMB", "40301010"}});
    EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), 5.0);
    inter3().cancel();
    // With a professional and no right to post packages, the row is not the fee row: the
    // lookup without the filter finds it inactive.
    novoItemInter({{"A_MEDICOS", kMedico}});
    dialogs.expect(ui::Warning, QStringLiteral("Procedimento/Taxa: \rPACOTE\rnão esta Ativado para cobrança!\r"
                                               "Duvidas entre em contato com o faturamento."));
    EXPECT_THROW(itemInter("CODIGOAMB").setAsString(QStringLiteral("40301010")), db::Abort);
    dialogs.verify();
}

TEST_F(PrecoInternacaoItem, refusalsKeepTheFormerCodeAndSayWhy)
{
    servico("40301010", {{"CH", 10.0}, {"A_SEXO", "M"}});
    servico("40301029", {{"CH", 10.0}, {"ATIVO", "N"}, {"A_NOME", "INATIVO"}});
    internacao();
    // The item starts without a code, so the former value that each refusal has to keep is null.
    novoItemInter();
    dialogs.expect(ui::Warning, QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r"
                                         "Procedimento indicado apenas p/ o Sexo Masculino"));
    EXPECT_THROW(itemInter("CODIGOAMB").setAsString(QStringLiteral("40301010")), db::Abort);
    dialogs.expect(ui::Warning, QStringLiteral("Procedimento/Taxa não Cadastrado!"));
    EXPECT_THROW(itemInter("CODIGOAMB").setAsString(QStringLiteral("99999991")), db::Abort);
    dialogs.expect(ui::Warning, QStringLiteral("Procedimento/Taxa: \rINATIVO\rnão esta Ativado para cobrança!\r"
                                         "Duvidas entre em contato com o faturamento."));
    EXPECT_THROW(itemInter("CODIGOAMB").setAsString(QStringLiteral("40301029")), db::Abort);
    // Checked after three refusals in a row: wrong sex, unknown code and inactive procedure. None
    // of them may leave its code behind.
    EXPECT_TRUE(itemInter("CODIGOAMB").isNull());
    dialogs.verify();
}

// A patient of 40 and a procedure without an upper age bound, in both accounts.
TEST_F(PrecoInternacaoItem, emptyUpperAgeBoundSetsNoLimit)
{
    // The empty QVariant stores a null bound. Read as zero, it would be an upper limit that a
    // patient of 40 is already past.
    servico("40301010", {{"CH", 10.0}, {"A_MAXIMO", QVariant()}});
    internacao();
    novoItemInter({{"CODIGOAMB", "40301010"}});
    EXPECT_DOUBLE_EQ(itemInter("VALOR").asFloat(), 5.0);
    inter3().cancel();

    // The same check through the other account, which has its own helpers: atendimento(),
    // novoItem() and item() in place of the inpatient ones. The inpatient item is cancelled first.
    atendimento();
    novoItem({{"CODIGOAMB", "40301010"}});
    EXPECT_DOUBLE_EQ(item("VALOR").asFloat(), 5.0);
}

}  // namespace
}  // namespace contatest
