/*
 * Checks how numbers and dates become Brazilian text and back. Number patterns are written with a
 * comma for thousands and a point for decimals, while the output swaps the two. A table of cases
 * feeds one parameterised test for the number patterns, and plain tests cover dates, date patterns
 * and number parsing, with the inputs that must give no value.
 */
#include "platform/util/BrFormat.h"

#include <gtest/gtest.h>

namespace {

struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
};

class FormatFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloat, brazilianSeparators)
{
    const auto& c = GetParam();
    EXPECT_EQ(util::formatFloat(c.pattern, c.value), QString::fromUtf8(c.expected)) << c.pattern << " " << c.value;
}

// A 0 forces a digit and a # drops it: 2 under "#0.##" gives "2", without even the comma.
// Semicolons part the positive, negative and zero forms, so -5 takes the second one and shows
// parentheses in place of its sign.
INSTANTIATE_TEST_SUITE_P(Patterns, FormatFloat, ::testing::Values(
    FloatCase{"#,##0.00", 1234567.891, "1.234.567,89"},
    FloatCase{"#,##0.00", -1234.5, "-1.234,50"},
    FloatCase{"#,##0.00", 0, "0,00"},
    FloatCase{"0.00", 3.14159, "3,14"},
    FloatCase{"000", 7, "007"},
    FloatCase{"#0.##", 2.5, "2,5"},
    FloatCase{"#0.##", 2, "2"},
    FloatCase{"0.0%", 0.125, "12,5%"},
    FloatCase{"R$ #,##0.00", 10, "R$ 10,00"},
    FloatCase{"#,##0.00;(#,##0.00)", -5, "(5,00)"},
    FloatCase{"#,##0.00;-#,##0.00;zero", 0, "zero"}));

TEST(BrFormat, datesParseAndFormat)
{
    EXPECT_EQ(util::parseDate("15/12/2026"), QDate(2026, 12, 15));
    EXPECT_EQ(util::parseDate("5/1/26"), QDate(2026, 1, 5));
    EXPECT_EQ(util::parseDate("15122026"), QDate(2026, 12, 15));
    EXPECT_FALSE(util::parseDate("31/02/2026"));
    // What an unfilled date mask leaves behind counts as no date.
    EXPECT_FALSE(util::parseDate("  /  /    "));
    EXPECT_EQ(util::formatDate(QDate(2026, 3, 4)), "04/03/2026");
    EXPECT_EQ(util::formatDate(QDate()), "");
    EXPECT_EQ(util::parseDateTime("15/12/2026 08:05"), QDateTime(QDate(2026, 12, 15), QTime(8, 5)));
}

TEST(BrFormat, layoutDatePatterns)
{
    const QDateTime dt(QDate(2026, 12, 15), QTime(9, 7, 3));
    EXPECT_EQ(util::formatDateTimePattern("dd/mm/yyyy hh:nn:ss", dt), "15/12/2026 09:07:03");
    // After hh, mm stands for minutes (07), though the same letters gave the month (12) earlier in
    // the pattern.
    EXPECT_EQ(util::formatDateTimePattern("dd/mm/yyyy hh:mm", dt), "15/12/2026 09:07");
    EXPECT_EQ(util::formatDateTimePattern("dd 'de' mmmm 'de' yyyy", dt), "15 de dezembro de 2026");
    EXPECT_EQ(util::formatDateTimePattern("dddd", dt), QString::fromUtf8("terça-feira"));
    EXPECT_EQ(util::formatDateTimePattern("yymmdd", dt), "261215");
}

TEST(BrFormat, parseFloatAcceptsBothSeparators)
{
    // Beside a comma the point separates thousands; alone, as in the next line, it is the decimal
    // mark.
    EXPECT_DOUBLE_EQ(*util::parseFloat("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(*util::parseFloat("1234.56"), 1234.56);
    EXPECT_FALSE(util::parseFloat("12a"));
    EXPECT_FALSE(util::parseFloat(""));
}

}  // namespace
