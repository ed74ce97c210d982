/*
 * Checks how money amounts are written out in Portuguese words. A table drives the whole routine
 * from a parsed amount to its final text, a second test looks at the words of a single group of up
 * to three digits, and a sweep checks only the shape of the text for thousands of amounts the
 * table doesn't list. The last test sets the routine beside its counterpart in globalpac, which
 * ends differently when the currency names are empty. Expected words are in capitals without
 * accents and are compared exactly.
 */
#include "core/globalpac.h"
#include "core/xRotinasExtenso.h"

#include <gtest/gtest.h>

namespace {

using util::Currency;

// The amount is in Brazilian notation, with a dot for thousands and a comma for decimals, as
// Currency::parse reads it here.
struct ExtensoCase {
    const char* valor;
    const char* texto;
};

class Extenso : public ::testing::TestWithParam<ExtensoCase> {};

TEST_P(Extenso, reais)
{
    EXPECT_EQ(ValorExtenso("REAL", "REAIS", Currency::parse(GetParam().valor)), QString::fromUtf8(GetParam().texto))
        << GetParam().valor;
}

// From a million up, "DE" precedes the currency only while the lower groups are empty:
// 1.000.000,00 has it, 1.000.500,00 does not. Between millions and thousands, "E" appears when the
// thousands are one word (DUZENTOS MIL) and is dropped when they already hold an "E" (DUZENTOS E
// CINQUENTA MIL).
INSTANTIATE_TEST_SUITE_P(Tabela, Extenso, ::testing::Values(
    ExtensoCase{"0,01", "UM CENTAVO"},
    ExtensoCase{"0,17", "DEZESSETE CENTAVOS"},
    ExtensoCase{"0,29", "VINTE E NOVE CENTAVOS"},
    ExtensoCase{"1,00", "UM REAL"},
    ExtensoCase{"1,01", "UM REAL E UM CENTAVO"},
    ExtensoCase{"2,00", "DOIS REAIS"},
    ExtensoCase{"13,00", "TREZE REAIS"},
    ExtensoCase{"100,00", "CEM REAIS"},
    ExtensoCase{"101,00", "CENTO E UM REAIS"},
    ExtensoCase{"110,00", "CENTO E DEZ REAIS"},
    ExtensoCase{"999,99", "NOVECENTOS E NOVENTA E NOVE REAIS E NOVENTA E NOVE CENTAVOS"},
    ExtensoCase{"1.000,00", "UM MIL REAIS"},
    ExtensoCase{"1.100,00", "UM MIL E CEM REAIS"},
    ExtensoCase{"1.234,56", "UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
    ExtensoCase{"100.000,00", "CEM MIL REAIS"},
    ExtensoCase{"1.000.000,00", "UM MILHAO DE REAIS"},
    ExtensoCase{"1.000.000,50", "UM MILHAO DE REAIS E CINQUENTA CENTAVOS"},
    ExtensoCase{"1.000.500,00", "UM MILHAO E QUINHENTOS REAIS"},
    ExtensoCase{"1.050.000,00", "UM MILHAO E CINQUENTA MIL REAIS"},
    ExtensoCase{"1.200.000,00", "UM MILHAO E DUZENTOS MIL REAIS"},
    ExtensoCase{"1.250.000,00", "UM MILHAO DUZENTOS E CINQUENTA MIL REAIS"},
    ExtensoCase{"2.500.000,00", "DOIS MILHOES E QUINHENTOS MIL REAIS"},
    ExtensoCase{"1.234.567,89", "UM MILHAO DUZENTOS E TRINTA E QUATRO MIL E QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NOVE CENTAVOS"},
    ExtensoCase{"2.000.000.000,00", "DOIS BILHOES DE REAIS"},
    ExtensoCase{"1.000.000.001,00", "UM BILHAO E UM REAIS"},
    ExtensoCase{"3.000.005.000,00", "TRES BILHOES E CINCO MIL REAIS"},
    ExtensoCase{"0,00", ""},
    // Amounts come to the cent, halves to even.
    ExtensoCase{"0,005", ""},
    ExtensoCase{"0,015", "DOIS CENTAVOS"}));

// Each non-empty group ends in one blank, which the finished amount with currency names doesn't
// show. Exactly 100 is CEM, while 123 starts with CENTO.
TEST(ExtensoGrupo, wordsOfOneGroup)
{
    EXPECT_EQ(ExtensoGrupo(0), "");
    EXPECT_EQ(ExtensoGrupo(3), "TRES ");
    EXPECT_EQ(ExtensoGrupo(14), "QUATORZE ");
    EXPECT_EQ(ExtensoGrupo(100), "CEM ");
    EXPECT_EQ(ExtensoGrupo(123), "CENTO E VINTE E TRES ");
    EXPECT_EQ(ExtensoGrupo(215), "DUZENTOS E QUINZE ");
    EXPECT_EQ(ExtensoGrupo(905), "NOVECENTOS E CINCO ");
    EXPECT_EQ(ExtensoGrupo(990), "NOVECENTOS E NOVENTA ");
}

// The step of 37 shares no factor with 100, so every cents value from 00 to 99 turns up, and the
// last amount is exactly 1000000 cents, or 10.000,00.
TEST(Extenso, everyAmountUpToTenThousandHasItsWords)
{
    // No amount comes out empty, doubled or with a stray "E" at either end.
    for (int centavos = 1; centavos <= 1000000; centavos += 37) {
        // The raw value counts ten-thousandths, so one cent is 100 raw units.
        const QString texto = ValorExtenso("REAL", "REAIS", Currency::fromRaw(int64_t(centavos) * 100));
        ASSERT_FALSE(texto.isEmpty()) << centavos;
        EXPECT_FALSE(texto.startsWith("E ")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("  ")) << texto.toStdString();
        // The blank put in front lets the search also find a doubled "E" at the very start of the
        // text.
        EXPECT_FALSE((" " + texto).contains(" E E ")) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith("REAL") || texto.endsWith("REAIS") || texto.endsWith("CENTAVO")
                    || texto.endsWith("CENTAVOS"))
            << texto.toStdString();
    }
}

TEST(Extenso, emptyNamesWriteABareNumber)
{
    EXPECT_EQ(ValorExtenso("", "", Currency::fromInteger(10)), "DEZ");
    // The certificate's copy keeps the trailing blank.
    EXPECT_EQ(globalpac::ValorExtenso("", "", Currency::fromInteger(10)), "DEZ ");
    EXPECT_EQ(globalpac::ValorExtenso("", "", Currency::fromInteger(1)), "UM ");
    EXPECT_EQ(globalpac::ValorExtenso("REAL", "REAIS", Currency::fromInteger(2)), "DOIS REAIS");
}

}  // namespace
