/*
 * Checks a money type that keeps four decimals as a scaled integer, so 12.5 has the raw value
 * 125000. Text, doubles and scaled integers go in, and the results are compared as raw units or as
 * text. Ties go to the even neighbour, both at the cent and at the fourth decimal.
 */
#include "platform/util/Currency.h"

#include <gtest/gtest.h>

using util::Currency;

namespace {

struct RoundCase {
    const char* input;
    const char* halfEven;
};

class CurrencyRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(CurrencyRounding, toCents)
{
    const auto& c = GetParam();
    const Currency v = Currency::parse(c.input);
    EXPECT_EQ(v.roundedToCents().toPlainString(), c.halfEven) << c.input;
}

// 0.125 lies midway between 0.12 and 0.13 and goes to the even 0.12, while 0.135 goes up to 0.14.
// Just past the middle, 0.1251 is no tie and gives 0.13. The sign changes nothing: -0.125 gives
// -0.12.
INSTANTIATE_TEST_SUITE_P(HalfCent, CurrencyRounding, ::testing::Values(
    RoundCase{"0.125", "0.12"},
    RoundCase{"0.135", "0.14"},
    RoundCase{"0.1251", "0.13"},
    RoundCase{"0.1249", "0.12"},
    RoundCase{"-0.125", "-0.12"},
    RoundCase{"-0.135", "-0.14"},
    RoundCase{"2.005", "2.00"},
    RoundCase{"1.015", "1.02"},
    RoundCase{"1.025", "1.02"},
    RoundCase{"2.675", "2.68"},
    RoundCase{"1.005", "1.00"},
    RoundCase{"1.234,565", "1234.56"},
    RoundCase{"10", "10.00"}));

TEST(Currency, arithmeticKeepsFourDecimalsExactly)
{
    // 0.1 + 0.2 is exact in fixed point.
    EXPECT_EQ(Currency::parse("0.1") + Currency::parse("0.2"), Currency::parse("0.3"));
    // 3 x 33.3333 and a product rounded at the fourth decimal, halves to even.
    EXPECT_EQ((Currency::parse("33.3333") * 3).toPlainString(4), "99.9999");
    // The product is 0.00005, half a unit, and falls to the even 0; the next one is 1.5 units and
    // rises to 2.
    EXPECT_EQ((Currency::parse("0.0001") * Currency::parse("0.5")).raw(), 0);
    EXPECT_EQ((Currency::parse("0.0003") * Currency::parse("0.5")).raw(), 2);
    EXPECT_EQ((Currency::parse("10") / Currency::parse("3")).toPlainString(4), "3.3333");
    EXPECT_THROW(Currency::parse("1") / Currency(), std::domain_error);
}

TEST(Currency, parseAndFormat)
{
    EXPECT_EQ(Currency::parse("R$ 1.234.567,89").toBrazilian(), "1.234.567,89");
    EXPECT_EQ(Currency::parse("-0,5").toBrazilian(), "-0,50");
    EXPECT_EQ(Currency::parse("12.5").raw(), 125000);
    EXPECT_EQ(Currency::fromScaled(12345, 2).toPlainString(), "123.45");
    // 1.234565 is 12345.65 units, which rounds to 12346.
    EXPECT_EQ(Currency::fromScaled(1234565, 6).toPlainString(4), "1.2346");
    EXPECT_EQ(Currency::parse("1.23456").raw(), 12346);
    // 12344.5 units is a tie, so the even 12344 stays; the line before has 12345.6 and simply
    // rounds up.
    EXPECT_EQ(Currency::parse("1.23445").raw(), 12344);
    EXPECT_THROW(Currency::parse("abc"), std::invalid_argument);
    EXPECT_THROW(Currency::parse(""), std::invalid_argument);
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    // The decimal a double was written from, not its binary neighbour.
    EXPECT_EQ(Currency::fromDouble(1.015).raw(), 10150);
    EXPECT_EQ(Currency::fromDouble(2.675).raw(), 26750);
    // The sum as a double is slightly above 0.3, and that excess vanishes at four decimals.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).raw(), 3000);
}

}  // namespace
