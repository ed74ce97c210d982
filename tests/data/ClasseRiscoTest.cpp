// The risk classes of an attendance: cell colours, queue order, print words and the
// maps from triage priorities and from the colours outside services send.
#include <gtest/gtest.h>

#include "data/xClasseRisco.h"

namespace {

// The code is matched exactly, case included: the unknown "X" and the lower-case "o" get the same
// result as the empty code, which is white, no word and order 7, one place behind the last known
// class.
TEST(ClasseRisco, eachCodeHasItsColourOrderAndWord)
{
    const struct {
        const char* codigo;
        int r, g, b, ordem;
        const char* palavra;
    } casos[] = {
        {"O", 255, 0, 0, 1, "VERMELHO"},    {"L", 255, 128, 64, 2, "LARANJA"}, {"A", 255, 255, 0, 3, "AMARELO"},
        {"E", 0, 128, 0, 4, "VERDE"},       {"Z", 0, 0, 255, 5, "AZUL"},       {"B", 192, 192, 192, 6, "BRANCO"},
        {"", 255, 255, 255, 7, ""},         {"X", 255, 255, 255, 7, ""},       {"o", 255, 255, 255, 7, ""},
    };
    for (const auto& c : casos) {
        const ClasseRisco k = ClasseDeRisco(QString::fromLatin1(c.codigo));
        EXPECT_EQ(k.vermelho, c.r) << c.codigo;
        EXPECT_EQ(k.verde, c.g) << c.codigo;
        EXPECT_EQ(k.azul, c.b) << c.codigo;
        EXPECT_EQ(k.ordem, c.ordem) << c.codigo;
        EXPECT_EQ(k.palavra, QString::fromLatin1(c.palavra)) << c.codigo;
    }
}

// Priorities 1 to 5 give the code whose queue order is the same number, so 3 gives "A". A number
// outside that range, such as 0, 6 or -1, falls back to "B" instead of failing.
TEST(ClasseRisco, triagePrioritiesMapOntoTheCodes)
{
    const struct {
        int prioridade;
        const char* codigo;
    } casos[] = {{1, "O"}, {2, "L"}, {3, "A"}, {4, "E"}, {5, "Z"}, {0, "B"}, {6, "B"}, {-1, "B"}};
    for (const auto& c : casos)
        EXPECT_EQ(GravidadeDaPrioridade(c.prioridade), QString::fromLatin1(c.codigo)) << c.prioridade;
}

// Unlike an unknown priority, an unknown or empty colour gives no value instead of "B", so a
// caller can tell it from a real "Branco".
TEST(ClasseRisco, colourNamesMapIgnoringCaseAccentsAndBlanks)
{
    const struct {
        const char* cor;
        std::optional<QString> codigo;
    } casos[] = {{"Vermelho", "O"}, {" laranja ", "L"}, {"AMARELO", "A"}, {"Verde", "E"},
                 {"azul", "Z"},     {"Branco", "B"},    {"Roxo", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : casos)
        EXPECT_EQ(GravidadeDaCor(QString::fromUtf8(c.cor)), c.codigo) << c.cor;
}

}  // namespace
