// The Braden total and the band each total falls in, at the edges of every band.
#include <gtest/gtest.h>

#include "inpatient/wounds/prevencao/xTotalBraden.h"

namespace totalbradentest {
namespace {

// Each band is tried at both ends, so a limit moved by one fails. The outer totals, 6 and 23, are
// the sums of the lowest and highest scores used in these tests.
TEST(TotalBraden, faixasNasBordas)
{
    const struct {
        int total;
        const char* texto;
    } casos[] = {
        {6, "<= 9 risco muito elevado - Total: 6"},  {9, "<= 9 risco muito elevado - Total: 9"},
        {10, "10 a 12 risco elevado - Total: 10"},   {12, "10 a 12 risco elevado - Total: 12"},
        {13, "13 a 14 risco moderado - Total: 13"},  {14, "13 a 14 risco moderado - Total: 14"},
        {15, "15 a 18 risco leve - Total: 15"},      {18, "15 a 18 risco leve - Total: 18"},
        {19, "19 a 23 sem risco - Total: 19"},       {23, "19 a 23 sem risco - Total: 23"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoBraden(c.total), QString::fromUtf8(c.texto)) << c.total;
}

// One missing score gives no total at all, never a partial sum that would fall in a worse band. A
// single space counts as missing, just like an empty text.
TEST(TotalBraden, somaOsSeisOuNadaComUmVazio)
{
    EXPECT_EQ(TotalBraden({"4", "4", "4", "4", "4", "3"}), 23);
    EXPECT_EQ(TotalBraden({"1", "1", "1", "1", "1", "1"}), 6);
    EXPECT_FALSE(TotalBraden({"4", "4", "", "4", "4", "3"}).has_value());
    EXPECT_FALSE(TotalBraden({"4", "4", "4", "4", "4", " "}).has_value());
}

}  // namespace
}  // namespace totalbradentest
