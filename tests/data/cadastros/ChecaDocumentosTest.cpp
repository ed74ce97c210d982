// The CPF check every registry shares: what it accepts, and how the two wordings refuse.
#include <gtest/gtest.h>

#include "data/cadastros/xChecaDocumentos.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace {

TEST(ChecaDocumentos, cpfIsAcceptedByLengthAndCheckDigits)
{
    struct Caso {
        const char* cpf;
        bool aceitaRepetido;
        FalhaCPF falha;
    };
    // Changing the last digit of 52998224725 from 5 to 4 breaks the check digits whatever the flag
    // says. Ten digits, or the 14 characters of the punctuated form, fail on length. Eleven equal
    // digits do satisfy the check-digit sums, so there the flag alone decides.
    const Caso casos[] = {
        {"", false, FalhaCPF::Nenhuma},
        {"52998224725", false, FalhaCPF::Nenhuma},
        {"52998224724", false, FalhaCPF::Digitos},
        {"52998224724", true, FalhaCPF::Digitos},
        {"5299822472", true, FalhaCPF::Tamanho},
        {"529.982.247-25", false, FalhaCPF::Tamanho},
        {"11111111111", true, FalhaCPF::Nenhuma},
        {"11111111111", false, FalhaCPF::Digitos},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConfereCPF(QString::fromLatin1(c.cpf), c.aceitaRepetido), c.falha) << c.cpf << c.aceitaRepetido;
}

// A wrong length and wrong digits have separate texts, and both return false without throwing.
// AvisaCPF refuses repeated digits, as ConfereCPF does with the flag off.
TEST(ChecaDocumentos, warningWordingRefusesWithoutAborting)
{
    ui::testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::Warning, "AtençãoDeve-se Digitar CPF Valido\rsem ., / ou - ");
    EXPECT_FALSE(AvisaCPF(QStringLiteral("123")));
    dialogs.expect(ui::Warning, "Número de C.P.F. Invalido.");
    EXPECT_FALSE(AvisaCPF(QStringLiteral("11111111111")));
    dialogs.expect(ui::Warning, "Número de C.N.P.J. Invalido.");
    EXPECT_FALSE(AvisaCNPJ(QStringLiteral("11222333000180")));
    EXPECT_TRUE(AvisaCPF(QStringLiteral("52998224725")));
    EXPECT_TRUE(AvisaCNPJ(QStringLiteral("11222333000181")));
}

}  // namespace
