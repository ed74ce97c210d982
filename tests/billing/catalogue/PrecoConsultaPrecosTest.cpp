// The price the lookup shows for a procedure row, on CBHPM and CH-based plans.
#include "CatalogoFixture.h"
#include "billing/catalogue/prices/xPrecoConsultaPrecos.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace catalogotest {
namespace {

// Checks the price calculation on rows passed in directly, with no form involved. The helpers
// store what the calculation looks up for one plan, namely porte values, inflation and fixed
// prices, while the plan itself is built in memory and passed along. CBHPM plans price by porte
// plus UCO and film; CH-based plans multiply quantities by rates that depend on the row's type.
// The plan number ties the stored rows to the plan objects, so both must use this constant.
constexpr int kPlano = 40;

class PrecoDaLinha : public CatalogoTest {
protected:
    // Returns an empty optional when the code has no price, which differs from a price of zero.
    // Dereference the result only where a price is expected.
    std::optional<double> preco(const PlanoPrecos& plano, const LinhaPreco& linha)
    {
        return PrecoConsultaPrecos(db(), Dados->conexoes().TransFatura, plano, linha);
    }
    // `sadt` is the separate value used for examination kinds; left out, it is stored as null. The
    // operational unit is stored the same way, under the porte name "UCO".
    void porte(const QString& p, double valor, const QVariant& sadt = {})
    {
        support::insertRow(db(), "CONVPORTE", {{"CONVENIO", kPlano}, {"PORTE", p}, {"VALOR", valor}, {"VALORSADT", sadt}});
    }
    // The default range spans 00000000 to 99999999, so it covers any eight-digit code unless a
    // test narrows it.
    void inflacao(double pct, const QVariant& tipo, const QString& de = "00000000", const QString& ate = "99999999")
    {
        support::insertRow(db(), "CONVENIOINFLACAO", {{"CONVENIO", kPlano}, {"A_CODAMB1", de}, {"A_CODAMB2", ate},
                                                      {"TIPO", tipo}, {"INFLACAO", pct}});
    }
    static PlanoPrecos cbhpm()
    {
        PlanoPrecos p;
        p.convenio = kPlano;
        p.cbhpm = true;
        p.consulta = 80;
        p.filme = 10;
        return p;
    }
    static PlanoPrecos porCH()
    {
        // Starts from the CBHPM plan and so keeps its consultation price of 80 and film price of
        // 10; the rates below are added to those.
        PlanoPrecos p = cbhpm();
        p.cbhpm = false;
        p.valorMoeda = 1;
        p.valorCHFisio = 0.5;
        p.valorCHTom = 2;
        p.valorCOTom = 3;
        return p;
    }
};

TEST_F(PrecoDaLinha, cbhpmPorteWithLeadingZeroAndUco)
{
    // Stored as "02A" but asked for as "2A": the search must treat both spellings as the same
    // porte.
    porte("02A", 100);
    porte("UCO", 4);
    EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"30101010", "C", "2A", 2, 0, 0}), 200);
    EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"30101010", "C", "2A", 2, 5, 0}), 220);
    // Porte 2 × 100, operational part 5 × 4 and film 1.5 × 10 make 200 + 20 + 15 = 235.
    EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"30101010", "C", "2A", 2, 5, 1.5}), 235);
}

TEST_F(PrecoDaLinha, cbhpmWithoutUcoHasNoOperationalPart)
{
    porte("2A", 100);
    // No UCO row is stored, so the 5 units add nothing and the porte value stands alone.
    EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"30101010", "C", "2A", 1, 5, 0}), 100);
}

TEST_F(PrecoDaLinha, cbhpmSadtValueForExamKinds)
{
    porte("2A", 100, 60.0);
    porte("UCO", 4, 2.0);
    // Type E takes the SADT values, 60 + 5 × 2 = 70. The same row as type C takes the normal ones,
    // 100 + 5 × 4 = 120.
    EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"40101010", "E", "2A", 1, 5, 0}), 70);
    EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"40101010", "C", "2A", 1, 5, 0}), 120);
}

TEST_F(PrecoDaLinha, inflationByTipo)
{
    porte("2A", 100);
    porte("UCO", 10);
    struct Caso {
        QVariant tipo;
        double esperado;
    };
    // With 10% inflation, "P" raises the porte part, 100 to 110, "U" the operational part, 10 to
    // 11, and a null type both, which gives 121.
    const Caso casos[] = {{"P", 110 + 10}, {"U", 100 + 11}, {QVariant(), 110 + 11}};
    for (const Caso& c : casos) {
        // The row of the previous case is removed, or two inflation rows would apply to the same
        // code.
        db::exec(db(), "delete from CONVENIOINFLACAO");
        inflacao(10, c.tipo);
        EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"30101010", "C", "2A", 1, 1, 0}), c.esperado) << c.tipo.toString().toStdString();
    }
}

TEST_F(PrecoDaLinha, precosRowWinsOverEveryTable)
{
    porte("2A", 100);
    support::insertRow(db(), "PRECOS", {{"CONVENIO", kPlano}, {"A_CODIGOAMB", "30101010"}, {"A_QUANTIDA", 55.5}});
    // The fixed price is returned as it is, without quantity, UCO or film, for both kinds of plan.
    EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"30101010", "C", "2A", 1, 1, 3}), 55.5);
    EXPECT_DOUBLE_EQ(*preco(porCH(), {"30101010", "C", "", 10, 1, 3}), 55.5);
}

TEST_F(PrecoDaLinha, chBasedKinds)
{
    PlanoPrecos comTom = porCH();
    comTom.filmeTom = 20;
    struct Caso {
        const char* tipo;
        PlanoPrecos plano;
        double esperado;
    };
    // Quantities are 10 and 5 with one film. Type Q uses its own two rates, 10 × 2 + 5 × 3, while
    // C uses the plain rate of 1 for both and adds the film at 10.
    const Caso casos[] = {
        {"S", porCH(), 7.5},           // 10 × 0,50 + 5 × 0,50, no film
        {"Q", comTom, 20 + 15 + 20},    // film at FILMETOM
        {"Q", porCH(), 20 + 15 + 10},   // film at FILME without FILMETOM
        {"C", porCH(), 10 + 5 + 10},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(*preco(c.plano, {"20101010", c.tipo, "", 10, 5, 1}), c.esperado) << c.tipo;
}

TEST_F(PrecoDaLinha, susPlanGetsNoInflation)
{
    inflacao(50, QVariant());
    PlanoPrecos sus = porCH();
    sus.fromConvenio = 10;
    // The same 50% applies to both plans, yet 10 units stay at 10 here and become 15 on the plan
    // without this fromConvenio value.
    EXPECT_DOUBLE_EQ(*preco(sus, {"20101010", "C", "", 10, 0, 0}), 10);
    EXPECT_DOUBLE_EQ(*preco(porCH(), {"20101010", "C", "", 10, 0, 0}), 15);
}

TEST_F(PrecoDaLinha, consultationAndExcludedCodes)
{
    porte("2A", 100);
    // The plan's consultation price replaces the calculation: the porte would have given 100 and
    // the CH rate 1.
    EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"10101012", "C", "2A", 1, 0, 0}), 80);
    EXPECT_DOUBLE_EQ(*preco(porCH(), {"10101012", "C", "", 1, 0, 0}), 80);
    // This code has no price at all although its porte is stored; 17120040, close to it, is priced
    // normally.
    EXPECT_FALSE(preco(cbhpm(), {"17120010", "C", "2A", 1, 0, 0}).has_value());
    EXPECT_DOUBLE_EQ(*preco(cbhpm(), {"17120040", "C", "2A", 1, 0, 0}), 100);
}

TEST_F(PrecoDaLinha, centsRoundHalvesToEven)
{
    // 0.125 lies exactly between 0.12 and 0.13 and goes to the even cent, 12. Rounding halves up
    // would give 0.13.
    EXPECT_DOUBLE_EQ(ArredondaCentavos(0.125), 0.12);
    EXPECT_DOUBLE_EQ(ArredondaCentavos(0.135), 0.14);
}

}  // namespace
}  // namespace catalogotest
