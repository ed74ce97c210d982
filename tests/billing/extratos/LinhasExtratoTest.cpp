// How the statements value and merge fee and mat/med items into printed lines.
#include <gtest/gtest.h>

#include "EstadiaFixture.h"
#include "billing/extratos/xLinhasExtrato.h"

namespace extratostest {
namespace {

using extrato::Condensacao;
using util::Currency;

// Builds an item with workable defaults, so each case spells out just the fields it varies. The
// "S" in pacote1 matters: such an item has a value both in a package and in an ordinary account,
// whereas "D" and "N" each count in one of the two.
extrato::ItemHonorario item(const char* codigo, int medico, const char* valor, const char* especialidade = "0001",
                            int quantidade = 1)
{
    extrato::ItemHonorario i;
    i.codigoamb = QString::fromLatin1(codigo);
    i.dhe = QStringLiteral("N");
    i.medico = medico;
    i.especialidade = QString::fromLatin1(especialidade);
    i.quantidade = quantidade;
    i.valor = reais(valor);
    i.tipo = QStringLiteral("H");
    i.pacote1 = QStringLiteral("S");
    return i;
}

struct CasoCondensa {
    const char* nome;
    std::vector<extrato::ItemHonorario> itens;
    Condensacao modo;
    // The order matters, since line k is compared with pair k.
    std::vector<std::pair<int, const char*>> linhas;   // quantity and value of each line
};

class Condensa : public ::testing::TestWithParam<CasoCondensa> {};

TEST_P(Condensa, mergesConsecutiveItemsByTheMode)
{
    const CasoCondensa& c = GetParam();
    const auto linhas = extrato::LinhasHonorarios(c.itens, c.modo, false, 0);
    // The sizes must agree before the loop, which indexes the expected lines by the position of
    // the real ones.
    ASSERT_EQ(linhas.size(), c.linhas.size()) << c.nome;
    for (std::size_t k = 0; k < linhas.size(); ++k) {
        EXPECT_EQ(linhas[k].quantidade, c.linhas[k].first) << c.nome << " " << k;
        EXPECT_EQ(linhas[k].valor, reais(c.linhas[k].second)) << c.nome << " " << k;
    }
}

// Merging adds up both quantity and value: two items of 1 and 10 become 2 and 20. Under Tudo the
// professional no longer separates lines, but 10102019 still needs equal unit value and specialty,
// so 10 and 12 stay apart. In the last case the first and third items match, yet the one between
// them keeps three lines, because an item is merged just with its neighbour.
INSTANTIATE_TEST_SUITE_P(
    Linhas, Condensa,
    ::testing::Values(
        CasoCondensa{"sameKeysMerge", {item("10101012", 20, "10"), item("10101012", 20, "10")}, Condensacao::Itens,
                     {{2, "20"}}},
        CasoCondensa{"anotherProfessionalKeepsTwoLines",
                     {item("10101012", 20, "10"), item("10101012", 21, "10")},
                     Condensacao::Itens,
                     {{1, "10"}, {1, "10"}}},
        CasoCondensa{"everythingMergesAcrossProfessionals",
                     {item("10101012", 20, "10"), item("10101012", 21, "10")},
                     Condensacao::Tudo,
                     {{2, "20"}}},
        CasoCondensa{"noMergingKeepsEachItem", {item("10101012", 20, "10"), item("10101012", 20, "10")},
                     Condensacao::Nenhuma, {{1, "10"}, {1, "10"}}},
        CasoCondensa{"aVisitMergesAtTheSameUnitValueAndSpecialty",
                     {item("10102019", 20, "10"), item("10102019", 21, "10")},
                     Condensacao::Tudo,
                     {{2, "20"}}},
        CasoCondensa{"aVisitOfAnotherUnitValueStaysApart",
                     {item("10102019", 20, "10"), item("10102019", 21, "12")},
                     Condensacao::Tudo,
                     {{1, "10"}, {1, "12"}}},
        CasoCondensa{"aVisitOfAnotherSpecialtyStaysApart",
                     {item("10102019", 20, "10", "0001"), item("10102019", 21, "10", "0002")},
                     Condensacao::Tudo,
                     {{1, "10"}, {1, "10"}}},
        CasoCondensa{"onlyConsecutiveItemsMerge",
                     {item("10101012", 20, "10"), item("10101020", 20, "5"), item("10101012", 20, "10")},
                     Condensacao::Itens,
                     {{1, "10"}, {1, "5"}, {1, "10"}}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// An empty valor means that the item has no place in the package, which is different from a value
// of zero.
struct CasoPacote {
    const char* nome;
    const char* porte;
    const char* pacote1;
    const char* codigo;
    std::optional<const char*> valor;
};

class Pacote : public ::testing::TestWithParam<CasoPacote> {};

TEST_P(Pacote, valuesAnItemByItsSize)
{
    const CasoPacote& c = GetParam();
    // The item is worth 100, so the expected amount of a percentage size reads as the percentage
    // itself.
    extrato::ItemHonorario i = item(c.codigo, 20, "100");
    i.porte = QString::fromLatin1(c.porte);
    i.pacote1 = QString::fromLatin1(c.pacote1);
    const std::optional<Currency> v = extrato::ValorHonorario(i, true);
    // Presence is compared first; past this point a value in v guarantees one in c.valor, so both
    // can be dereferenced.
    ASSERT_EQ(v.has_value(), c.valor.has_value()) << c.nome;
    if (v) {
        EXPECT_EQ(*v, reais(*c.valor)) << c.nome;
    }
}

// 70% of 100 gives 70 and 50% gives 50. "Apto" on 65620119 gives 400 whatever the item's own 100,
// a size without a rule, such as "X", keeps the whole 100, and "N" in pacote1 leaves the item out
// even with a valid size.
INSTANTIATE_TEST_SUITE_P(Linhas, Pacote,
                         ::testing::Values(CasoPacote{"seventyPercent", "70%", "S", "10101012", "70"},
                                           CasoPacote{"half", "50%", "D", "10101012", "50"},
                                           CasoPacote{"apartmentFixedAmount", "Apto", "S", "65620119", "400"},
                                           CasoPacote{"otherSizeWhole", "X", "S", "10101012", "100"},
                                           CasoPacote{"notInPackages", "70%", "N", "10101012", std::nullopt}),
                         [](const auto& caso) { return std::string(caso.param.nome); });

TEST(Linhas, packageLinesAreNeverMerged)
{
    // The same pair and mode give one line of quantity 2 in an ordinary account; the package flag
    // overrides the mode.
    const auto linhas =
        extrato::LinhasHonorarios({item("10101012", 20, "10"), item("10101012", 20, "10")}, Condensacao::Itens, true, 0);
    EXPECT_EQ(linhas.size(), 2u);
}

TEST(Linhas, anOrdinaryAccountLeavesOutPackageOnlyItems)
{
    extrato::ItemHonorario i = item("10101012", 20, "10");
    i.pacote1 = QStringLiteral("D");
    EXPECT_FALSE(extrato::ValorHonorario(i, false).has_value());
    i.pacote1 = QStringLiteral("N");
    // Comparing the optional itself also checks presence, since an empty one is not equal to any
    // amount.
    EXPECT_EQ(extrato::ValorHonorario(i, false), reais("10"));
}

TEST(Linhas, aQuantityOfZeroHasNoUnitValue)
{
    // Zero yields no value instead of a division by zero, so callers must test the result before
    // using it.
    EXPECT_FALSE(extrato::Unitario(reais("10"), 0).has_value());
    EXPECT_EQ(extrato::Unitario(reais("30"), 3), reais("10"));
    // 10 divided by 3 is rounded to cents, so three times the unit value gives 9.99 and not the
    // original 10.
    EXPECT_EQ(extrato::Unitario(reais("10"), 3), reais("3.33"));
}

TEST(Linhas, packageMatMedKeepsOnlySpecialGroupsAndMergingJoinsTheSameProduct)
{
    // With a quantity of 1 the unit value and the total are the same amount.
    const auto mm = [](int codigo, const char* grupo, const char* valor) {
        extrato::ItemMatMed m;
        m.codigomm = codigo;
        m.grupo = QString::fromLatin1(grupo);
        m.quantidade = 1;
        m.valor = reais(valor);
        m.total = reais(valor);
        return m;
    };
    const std::vector<extrato::ItemMatMed> itens{mm(1, "72140011", "5"), mm(2, "72000000", "7"), mm(2, "72000000", "7"),
                                                 mm(2, "72000000", "8")};
    // In a package, unmerged: product 1 goes out because of its group 72140011 and the three items
    // of product 2 stay.
    EXPECT_EQ(extrato::LinhasMatMed(itens, false, true).size(), 3u);
    // Merged, in an ordinary account: product 1 stays, the two items at 7 join into quantity 2 and
    // total 14, and the one at 8 keeps its own line because its unit value differs. That is again
    // three lines, but for another reason, hence the checks on the second line.
    const auto juntas = extrato::LinhasMatMed(itens, true, false);
    ASSERT_EQ(juntas.size(), 3u);
    EXPECT_EQ(juntas[1].quantidade, 2);
    EXPECT_EQ(juntas[1].total, reais("14"));
}

}  // namespace
}  // namespace extratostest
