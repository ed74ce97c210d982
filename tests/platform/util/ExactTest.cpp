/*
 * Checks arithmetic that keeps full precision through a chain of operations and rounds only when
 * the result becomes money. Each table row holds a calculation and the cents it must give, and a
 * separate test compares unrounded values directly.
 */
#include "platform/util/Exact.h"

#include <gtest/gtest.h>

#include <functional>

using util::Currency;
using util::Exact;

namespace {

// Amounts as the account computes them: the operands as stored (doubles written from
// decimals), the result rounded once to the cent, halves to the even cent.
struct CentsCase {
    const char* what;
    // Held as a function so that the calculation runs inside the test body, not while the table is
    // being built.
    std::function<Exact()> value;
    const char* cents;
};

class ExactCents : public ::testing::TestWithParam<CentsCase> {};

TEST_P(ExactCents, roundsOnceToTheEvenCent)
{
    const auto& c = GetParam();
    EXPECT_EQ(Currency::cents(c.value()).toPlainString(), c.cents) << c.what;
}

// 2.0299 x 0.50 is 1.01495, which gives 1.01; rounded first to four places it would be 1.0150 and
// then reach 1.02. Real ties go to the even cent: 2.03 x 50 % is 1.015 and gives 1.02, 2.01 x 50 %
// is 1.005 and gives 1.00.
INSTANTIATE_TEST_SUITE_P(Amounts, ExactCents, ::testing::Values(
    CentsCase{"0.1 + 0.2", [] { return Exact(0.1) + Exact(0.2); }, "0.30"},
    CentsCase{"1.015 as stored", [] { return Exact(1.015); }, "1.02"},
    CentsCase{"1.025 as stored", [] { return Exact(1.025); }, "1.02"},
    CentsCase{"2.675 as stored", [] { return Exact(2.675); }, "2.68"},
    CentsCase{"1.005 as stored", [] { return Exact(1.005); }, "1.00"},
    CentsCase{"2.0299 x 0.50, never 1.0150 first", [] { return Exact(2.0299) * 0.50; }, "1.01"},
    CentsCase{"1.01495 as text", [] { return Exact::parse(QStringLiteral("1.01495")); }, "1.01"},
    CentsCase{"10.00 x 1 / 3", [] { return Exact(10.0) * 1 / 3; }, "3.33"},
    CentsCase{"2.03 x 50 %", [] { return Exact(2.03) * 50 / 100; }, "1.02"},
    CentsCase{"2.01 x 50 %", [] { return Exact(2.01) * 50 / 100; }, "1.00"},
    CentsCase{"-1.025", [] { return -Exact(1.025); }, "-1.02"},
    CentsCase{"(12 x 1.3 + 4) x 0.2900 x 0.7", [] { return (Exact(12) * 1.3 + 4) * 0.29 * 0.7; }, "3.98"},
    CentsCase{"4.4045 x 3", [] { return Exact(Currency::parse("4.4045")) * 3; }, "13.21"}));

TEST(Exact, keepsEveryPlaceUntilTheRounding)
{
    EXPECT_EQ(Exact(0.1) + Exact(0.2), Exact(0.3));
    // A third of ten has no finite decimal form, so a quotient cut at some decimal place would not
    // come back to ten.
    EXPECT_EQ(Exact(10) / 3 * 3, Exact(10));
    EXPECT_TRUE(Exact(1.01495) < Exact(1.015));
    EXPECT_EQ((Exact(2.0299) * 0.5).toCurrency().toPlainString(4), "1.0150");   // a unit price keeps four places
    EXPECT_THROW(Exact(1) / Exact(), std::domain_error);
    EXPECT_THROW(Exact::parse(QStringLiteral("1,2x")), std::invalid_argument);
}

}  // namespace
