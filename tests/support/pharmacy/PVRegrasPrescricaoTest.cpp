// The arithmetic of requests built from prescriptions: doses a day, solution parameters,
// the glycaemia supply list and the lines one prescription item adds.
#include <gtest/gtest.h>

#include "support/pharmacy/xPVRegrasPrescricao.h"

namespace {

using farmacia::ConteudoKitPrescrito;
using farmacia::ItemPrescrito;
using farmacia::LinhasDoItem;

// Table-driven checks of the farmacia functions that turn prescription text into dose counts,
// solution parameters, product codes and request lines. U decodes the UTF-8 literals so that
// accented texts reach the functions intact, and the table loops set a SCOPED_TRACE so that a
// failure names its row. The posology texts checked first come back in the item test at the end,
// where the expected line counts follow from the same doses. The tests share no state, so their
// order does not matter.
QString U(const char* s) { return QString::fromUtf8(s); }

TEST(PVRegrasPrescricao, dosesPorDiaDaPosologiaEDoControle)
{
    // An interval gives 24 divided by its hours, so 8/8 gives 3. In these rows the control count
    // follows the interval only when it is written with "hs"; with a plain "h" it stays 1. Free
    // text and an empty posology count as one dose, "Se necessário" as none.
    const struct {
        const char* texto;
        int posologia;
        int controle;
    } casos[] = {
        {"Diário", 1, 1},        {"Se necessário", 0, 0}, {"  A critério médico", 1, 1}, {"1/1 h", 24, 1},
        {"1/1 hs", 24, 24},      {"8/8 h", 3, 1},         {"8/8 hs", 3, 3},              {"12/12 h", 2, 1},
        {"12/12 hs", 2, 2},      {"6/6 hs", 4, 4},        {"24 h", 1, 1},                {"Em Jejum", 1, 1},
        {"A.C.M.", 1, 1},        {"", 1, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(farmacia::DosesPorDiaPosologia(U(c.texto)), c.posologia);
        EXPECT_EQ(farmacia::DosesPorDiaControle(U(c.texto)), c.controle);
    }
}

TEST(PVRegrasPrescricao, parametroDaSolucao)
{
    // The flag lets extra text follow "Fisiológico 0,9%", but it does not help "Glicosada 5%
    // extra", which yields an empty parameter. The volume decides too: Ringer lactato has a
    // parameter at 500ml and none at 250ml.
    const struct {
        const char* solucao;
        const char* apresentacao;
        bool prefixo;
        const char* parametro;
    } casos[] = {
        {"Fisiológico 0,9% glicosado", "250ml", true, "Venoclise4"},
        {"Fisiológico 0,9% glicosado", "250ml", false, ""},
        {"Fisiológico 0,9%", "1000ml", false, "Venoclise11"},
        {"Glicosada 5%      ", " 500ml ", true, "Venoclise9"},
        {"Glicosada 5%      ", "500ml", false, "Venoclise9"},
        {"Glicosada 5% extra", "500ml", true, ""},
        {"Ringer lactato", "500ml", true, "Venoclise1"},
        {"Ringer lactato", "250ml", true, ""},
        {"Venofundin 6%", "500ml", true, "Venoclise12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.solucao);
        EXPECT_EQ(farmacia::ParametroSolucao(U(c.solucao), U(c.apresentacao), c.prefixo), U(c.parametro));
    }
}

TEST(PVRegrasPrescricao, produtosDaGlicemia)
{
    EXPECT_TRUE(farmacia::ProdutosGlicemia({}).empty());
    EXPECT_TRUE(farmacia::ProdutosGlicemia(QStringLiteral("  ")).empty());
    // A token that is not a number is dropped without ending the list, and the other codes keep
    // their order.
    EXPECT_EQ(farmacia::ProdutosGlicemia(QStringLiteral("30014, 1380,80721 ,x,80175,80741")),
              (std::vector<int>{30014, 1380, 80721, 80175, 80741}));
    EXPECT_TRUE(farmacia::ControleGlicemia(QStringLiteral("Glicemia Capilar")));
    EXPECT_TRUE(farmacia::ControleGlicemia(QStringLiteral("hgt ")));
    EXPECT_FALSE(farmacia::ControleGlicemia(QStringLiteral("Pressão")));
}

TEST(PVRegrasPrescricao, linhasDeUmItem)
{
    const ConteudoKitPrescrito simples{70, 2, false, false};
    const ConteudoKitPrescrito multidoseNova{71, 1, true, false};
    const ConteudoKitPrescrito multidoseDada{71, 1, true, true};
    struct Caso {
        const char* nome;
        ItemPrescrito item;
        int linhasKit;
        std::vector<std::pair<int, int>> itens;
    };
    // Kit lines are quantity times doses: 2 at 8/8 h gives 2 x 3 = 6. A new multidose product
    // brings that down to 2, and one already given to 0. When the contents are requested instead,
    // 3 kits at 6/6 h holding 2 units give 3 x 4 x 2 = 24 lines, while the new multidose product
    // adds a single line, even under "Se necessário".
    const Caso casos[] = {
        {"seNecessarioNoKit", {5, 1, U("Se necessário"), false, false, {simples}}, 0, {}},
        {"marcadoComoSeNecessario", {5, 1, U("8/8 h"), true, false, {simples}}, 0, {}},
        {"duasVezes8em8", {5, 2, U("8/8 h"), false, false, {simples}}, 6, {}},
        {"multidoseAindaNaoDada", {5, 2, U("8/8 h"), false, false, {simples, multidoseNova}}, 2, {}},
        {"multidoseJaDada", {5, 2, U("8/8 h"), false, false, {simples, multidoseDada}}, 0, {}},
        {"conteudo6em6", {5, 1, U("6/6 h"), false, true, {simples}}, 0, {{70, 8}}},
        {"conteudoComMultidoseNova", {5, 3, U("6/6 h"), false, true, {simples, multidoseNova}}, 0, {{70, 24}, {71, 1}}},
        {"conteudoComMultidoseDada", {5, 3, U("6/6 h"), false, true, {simples, multidoseDada}}, 0, {{70, 24}}},
        {"conteudoSeNecessario", {5, 1, U("Se necessário"), false, true, {simples, multidoseNova}}, 0, {{71, 1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = LinhasDoItem(c.item);
        EXPECT_EQ(r.linhasKit, c.linhasKit);
        std::vector<std::pair<int, int>> itens;
        for (const auto& i : r.itens)
            itens.emplace_back(i.produto, i.linhas);
        // The vectors are compared in order, so the products must come out in the order of the
        // kit's contents.
        EXPECT_EQ(itens, c.itens);
    }
}

}  // namespace
