// Moments as a clerk reads them in a box or a grid cell, and typed back: a time of day
// kept on 30/12/1899 shows as its time, a moment at midnight as its date.
#include <gtest/gtest.h>

#include "platform/db/Values.h"

using db::FieldType;

namespace {

struct Caso {
    QDateTime valor;
    const char* texto;
};

class MomentText : public ::testing::TestWithParam<Caso> {};

TEST_P(MomentText, showsWhatTheMomentHoldsAndReadsItBack)
{
    const Caso& c = GetParam();
    EXPECT_EQ(db::values::displayText(FieldType::DateTime, c.valor, 0), QString::fromUtf8(c.texto));
    const auto lido = db::values::coerce(FieldType::DateTime, QString::fromUtf8(c.texto));
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->toDateTime(), c.valor);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MomentText,
    ::testing::Values(Caso{QDateTime(QDate(1899, 12, 30), QTime(19, 8, 7)), "19:08:07"},
                      Caso{QDateTime(QDate(2026, 12, 17), QTime(0, 0)), "17/12/2026"},
                      Caso{QDateTime(QDate(2026, 12, 17), QTime(14, 5, 9)), "17/12/2026 14:05:09"}));

TEST(MomentTextEntry, aTimeWithoutSecondsIsKeptOnTheDayOfTimes)
{
    const auto lido = db::values::coerce(FieldType::DateTime, QStringLiteral("07:30"));
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(7, 30)));
    EXPECT_FALSE(db::values::coerce(FieldType::DateTime, QStringLiteral("25:99")).has_value());
}

}  // namespace
