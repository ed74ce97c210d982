/*
 * Runs the checks of Brazilian documents and postal codes against tables of numbers, then the
 * lookups of state and council codes. The validators return a bool and take the text as it is, so
 * a mask makes a number invalid. CodigoUF and CodigoConselho write into a string owned by the
 * caller. ValidaCEPUF can also open a box, so its tests hold a ScriptedDialogs while they call it.
 */
#include "core/xRotinasDocumentos.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/ScriptedDialogs.h"

namespace {

struct NumeroCase {
    const char* numero;
    bool valido;
};

// For 529982247 the weights 10 to 2 give 295; 295 mod 11 = 9 and 11 - 9 = 2, the first digit.
// Weights 11 to 2 over the ten digits give 347, remainder 6, so the second is 5.
class CPF : public ::testing::TestWithParam<NumeroCase> {};
TEST_P(CPF, checkDigits) { EXPECT_EQ(ValidaCPF(GetParam().numero), GetParam().valido) << GetParam().numero; }
INSTANTIATE_TEST_SUITE_P(Tabela, CPF, ::testing::Values(
    NumeroCase{"52998224725", true},
    NumeroCase{"12345678909", true},
    NumeroCase{"52998224724", false},   // second digit wrong
    NumeroCase{"52998224715", false},   // first digit wrong
    // One repeated digit passes the modulus but is no CPF.
    NumeroCase{"11111111111", false},
    NumeroCase{"00000000000", false},
    NumeroCase{"99999999999", false},
    NumeroCase{"5299822472", false},    // short
    NumeroCase{"529982247250", false},  // long
    NumeroCase{"529.982.247", false},   // mask not stripped
    NumeroCase{"", false}));

// Zeros give a sum of 0 and the digits 0 and 0. Twelve ones give 58, remainder 3, so the digit
// would be 8 and not 1. The masked row is 14 characters long, so its length alone does not refuse
// it.
class CNPJ : public ::testing::TestWithParam<NumeroCase> {};
TEST_P(CNPJ, checkDigits) { EXPECT_EQ(ValidaCNPJ(GetParam().numero), GetParam().valido) << GetParam().numero; }
INSTANTIATE_TEST_SUITE_P(Tabela, CNPJ, ::testing::Values(
    NumeroCase{"11222333000181", true},
    NumeroCase{"11222333000182", false},
    NumeroCase{"11222333000191", false},
    // No repeated-digit rule for a CNPJ: its check digits decide.
    NumeroCase{"00000000000000", true},
    NumeroCase{"11111111111111", false},
    NumeroCase{"1122233300018", false},
    NumeroCase{"11.222.333/000", false}));

class CNS : public ::testing::TestWithParam<NumeroCase> {};
TEST_P(CNS, definitiveAndProvisional)
{
    const QString numero = GetParam().numero;
    // The patient rules pick the rule by the first digit.
    const bool valido = (numero.startsWith('1') || numero.startsWith('2')) ? ValidaCNSDefinitivo(numero)
                                                                             : ValidaCNSProvisorio(numero);
    EXPECT_EQ(valido, GetParam().valido) << GetParam().numero;
}
// Weights run from 15 down. For 10000000006 the sum is 15 + 30 = 45, remainder 1, digit 10; adding
// 2 for the "001" gives 47, remainder 3, digit 8, hence the ending 0018. A provisional number
// needs its whole sum divisible by 11: 7 x 15 + 5 = 110.
INSTANTIATE_TEST_SUITE_P(Tabela, CNS, ::testing::Values(
    NumeroCase{"123456789010000", true},
    NumeroCase{"123456789010001", false},
    NumeroCase{"123456789010010", false},
    // Computed digit 10: valid only with "001" in positions 12 to 14.
    NumeroCase{"100000000060018", true},
    NumeroCase{"100000000060008", false},
    NumeroCase{"100000000060000", false},
    NumeroCase{"700000000000005", true},
    NumeroCase{"898000000000002", true},
    NumeroCase{"898000000000003", false},
    NumeroCase{"000000000000000", true},    // sum 0: divisible by 11, no repeated-digit rule
    NumeroCase{"111111111111111", false},
    NumeroCase{"70000000000000", false},
    NumeroCase{"7000000000000A5", false}));

TEST(CNS, oneRepeatedDigitStandsOrFallsByItsCheckDigits)
{
    // Only the CPF refuses a number of one repeated digit.
    EXPECT_TRUE(ValidaCNSProvisorio("000000000000000"));
    // ValidaCNSDefinitivo accepts a number that starts with neither 1 nor 2, so choosing the rule
    // by the first digit is left to the caller.
    EXPECT_TRUE(ValidaCNSDefinitivo("000000000000000"));
    EXPECT_FALSE(ValidaCNSProvisorio("777777777777777"));   // 7 x 120 = 840, not divisible by 11
    EXPECT_FALSE(ValidaCPF("00000000000"));
}

struct CepCase {
    const char* cep;
    const char* uf;
    bool valido;
};

class CEP : public ::testing::TestWithParam<CepCase> {};
TEST_P(CEP, rangeOfTheState)
{
    ui::testing::ScriptedDialogs dialogs;
    EXPECT_EQ(ValidaCEPUF(GetParam().cep, GetParam().uf), GetParam().valido) << GetParam().cep << " " << GetParam().uf;
}
// The RR code 69300000 lies between two AM codes, 69200000 and 69400000, so one unbroken range
// cannot describe AM. A blank code counts as valid.
INSTANTIATE_TEST_SUITE_P(Tabela, CEP, ::testing::Values(
    CepCase{"40000000", "BA", true},
    CepCase{"40000000", "SE", false},
    CepCase{"49000000", "SE", true},
    CepCase{"69300000", "RR", true},
    CepCase{"69300000", "AM", false},
    CepCase{"69400000", "AM", true},
    CepCase{"69200000", "AM", true},
    CepCase{"70000000", "DF", true},
    CepCase{"76999999", "GO", true},
    CepCase{"01310100", "SP", true},
    CepCase{"19999999", "SP", true},
    CepCase{"20000000", "SP", false},
    CepCase{"99999999", "RS", true},
    CepCase{"40000000", "XX", false},
    CepCase{"", "BA", true},
    CepCase{"   ", "BA", true},
    CepCase{"4000000", "BA", false},     // seven digits: no three digits in positions 6 to 8
    CepCase{"40000-00", "BA", false}));

TEST(CEP, notAboveTheFirstCodeShowsTheMinimum)
{
    // The lower bound is exclusive: 01000000 itself is refused with the box, and 01000001 passes
    // without one.
    ui::testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::Error, "C.E.P. tem que ser maior que [01000-000]");
    EXPECT_FALSE(ValidaCEPUF("01000000", "SP"));
    dialogs.expect(ui::Error, "C.E.P. tem que ser maior que [01000-000]");
    EXPECT_FALSE(ValidaCEPUF("00999999", "SP"));
    EXPECT_TRUE(ValidaCEPUF("01000001", "SP"));
}

TEST(CEP, theStateOfACodeIsTheOneWhoseRangeHoldsIt)
{
    // An empty result covers both a code that fits no state and one whose range is shared, so it
    // does not prove the code wrong.
    ui::testing::ScriptedDialogs dialogs;   // no box: the state is only proposed
    const std::pair<const char*, const char*> casos[] = {
        {"40010000", "BA"}, {"01310100", "SP"}, {"69301000", "RR"}, {"69400000", "AM"}, {"99999999", "RS"},
        {"70040000", ""},     // Distrito Federal and Goiás share the range
        {"4001000", ""},      // seven digits
        {"40.010-00", ""},    // not digits only
        {"00999999", ""},     // below the first code
        {"", ""},
    };
    for (const auto& [cep, uf] : casos)
        EXPECT_EQ(UFDoCEP(QString::fromLatin1(cep)), QString::fromLatin1(uf)) << cep;
}

TEST(SoNumeros, digitsOnlyAndNotEmpty)
{
    EXPECT_TRUE(SoNumeros("0123456789"));
    EXPECT_FALSE(SoNumeros(""));
    EXPECT_FALSE(SoNumeros("12 3"));
    EXPECT_FALSE(SoNumeros("-12"));
    EXPECT_FALSE(SoNumeros("１２"));   // full-width digits are not decimal digits here
    // A number of 300 digits fits no integer type, so the check cannot rest on a conversion.
    EXPECT_TRUE(SoNumeros(QString(300, '7')));
}

TEST(CodigoUF, ibgeCodes)
{
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"BA", "29"}, {"SP", "35"}, {"RS", "43"}, {"DF", "53"}, {"GO", "52"}};
    for (const auto& [uf, esperado] : casos) {
        QString codigo;
        CodigoUF(uf, codigo);
        EXPECT_EQ(codigo, esperado) << uf;
    }
    // Starting from 99 tells an untouched string from a cleared one: an unknown state leaves the
    // output as it was.
    QString codigo = "99";
    CodigoUF("XX", codigo);
    EXPECT_EQ(codigo, "99");
}

TEST(CodigoConselho, tissCouncilCodes)
{
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"CRAS", "1"}, {"COREN", "2"}, {"CRF", "3"}, {"CRFA", "4"}, {"CREFONO", "4"}, {"CREFITO", "5"},
        {"CRM", "6"}, {"CRN", "7"}, {"CRO", "8"}, {"CRP", "9"}, {"OUT", "10"}, {"CRBIO", "11"},
        {"CRBM", "12"}, {"CRTR", "15"}};
    for (const auto& [tipo, esperado] : casos) {
        // A fresh string for each row, since an unmatched type would otherwise leave the previous
        // row's code in place.
        QString codigo;
        CodigoConselho(tipo, codigo);
        EXPECT_EQ(codigo, esperado) << tipo;
    }
    QString codigo = "6";
    CodigoConselho("CRX", codigo);
    EXPECT_EQ(codigo, "6");
}

}  // namespace
