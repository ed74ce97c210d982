// The code and name columns of the statements' mat/med lines.
#include <gtest/gtest.h>

#include "billing/extratos/xColunasMatMed.h"

namespace extratostest {
namespace {

// Checks how a mat/med line gets its printed code and its printed name. The code cases run from a
// table that varies the group, the product's TISS code, the plan's codes and the merge flag; the
// name test changes one item step by step. Both start from the item built here, whose code 500
// opens each expected name.
extrato::ItemMatMed produto(const char* grupo)
{
    extrato::ItemMatMed i;
    i.codigomm = 500;
    i.nome = QStringLiteral("DIPIRONA");
    i.grupo = QString::fromLatin1(grupo);
    return i;
}

struct CasoCodigo {
    const char* nome;
    const char* grupo;
    const char* codTiss;
    extrato::PlanoMatMed plano;
    bool condensa;
    const char* codigo;
};

class CodigoMatMed : public ::testing::TestWithParam<CasoCodigo> {};

TEST_P(CodigoMatMed, comesFromThePlanTheProductOrTheGroup)
{
    const CasoCodigo& c = GetParam();
    extrato::ItemMatMed i = produto(c.grupo);
    i.codTiss = QString::fromLatin1(c.codTiss);
    EXPECT_EQ(extrato::CodigoMatMed(i, c.plano, c.condensa), QString::fromLatin1(c.codigo)) << c.nome;
}

// Eight digits print as 2.2.3-1, so 12345678 becomes 12.34.567-8. The plan code 00000001 counts as
// no code, and the group prints instead. The nome texts become test names, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Colunas, CodigoMatMed,
    ::testing::Values(
        CasoCodigo{"medicineOfThePlan", "72140011", "", {.codmed = QStringLiteral("12345678")}, false, "12.34.567-8"},
        CasoCodigo{"materialWithoutPlanCodeTakesTheTissCode", "72140046", "87654321", {}, false, "87.65.432-1"},
        CasoCodigo{"materialWithoutAnyCodeTakesTheGroup", "72140046", "", {.codmat = QStringLiteral("00000001")}, false,
                   "72.14.004-6"},
        CasoCodigo{"mergedSpecialMaterial", "72000000", "", {.codmat = QStringLiteral("11111111"), .codesp = QStringLiteral("22222222")},
                   true, "22.22.222-2"},
        CasoCodigo{"mergedProsthesis", "72000008", "", {.codortprot = QStringLiteral("33333333")}, true, "33.33.333-3"},
        CasoCodigo{"mergedMedicineOfLayoutThree", "72140011", "44444444",
                   {.codmed = QStringLiteral("12345678"), .fromConvenio = 3}, true, "44.44.444-4"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Colunas, theNameCarriesManufacturerPlanNameAndAuthorization)
{
    extrato::ItemMatMed i = produto("72140046");
    i.laboratorio = QStringLiteral("LAB");
    i.brasindice = QStringLiteral("B12");
    i.autorizacao = QStringLiteral("998");
    EXPECT_EQ(extrato::NomeMatMed(i, {.marcaMat = true}), QStringLiteral("500-DIPIRONA, LAB(B12) Autoriz. 998"));
    // With comConvenio set, the brackets hold the TISS code T1 instead of B12, although brasindice
    // is still filled.
    i.comConvenio = true;
    i.codTiss = QStringLiteral("T1");
    i.autorizacao.clear();
    EXPECT_EQ(extrato::NomeMatMed(i, {}), QStringLiteral("500-DIPIRONA (T1)"));
    i.novoNome = QStringLiteral("DIPIRONA SODICA");
    EXPECT_EQ(extrato::NomeMatMed(i, {}), QStringLiteral("500-DIPIRONA SODICA (T1)"));
}

}  // namespace
}  // namespace extratostest
