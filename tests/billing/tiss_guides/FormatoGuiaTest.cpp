// How the guide computations write dates, hours and amounts: null values print nothing,
// amounts by their picture, money read from a column.
#include <QDateTime>
#include <gtest/gtest.h>

#include "billing/tiss_guides/xFormatoGuia.h"

namespace {

TEST(FormatoGuia, diaHoraEValores)
{
    const QVariant quando = QDateTime(QDate(2025, 3, 12), QTime(9, 5, 30));
    EXPECT_EQ(DiaDaGuia(quando), QStringLiteral("12/03/2025"));
    EXPECT_EQ(HoraDaGuia(quando), QStringLiteral("09:05"));
    EXPECT_EQ(DiaDaGuia(QVariant()), QString());
    EXPECT_EQ(HoraDaGuia(QVariant()), QString());
    const struct {
        double valor;
        const char* formato;
        const char* texto;
    } casos[] = {{1234.5, "#,##0.00", "1.234,50"}, {0, "#,##0.00", "0,00"}, {1234.5, "0.00", "1234,50"}};
    for (const auto& c : casos)
        EXPECT_EQ(ReaisDaGuia(util::Currency::fromDouble(c.valor), c.formato), QString::fromLatin1(c.texto)) << c.texto;
    EXPECT_EQ(ReaisDaGuia(util::Currency::fromDouble(7)), QStringLiteral("7,00"));
    EXPECT_EQ(DinheiroDaGuia(QVariant()), util::Currency());
    EXPECT_EQ(DinheiroDaGuia(QVariant(12.34)), util::Currency::fromDouble(12.34));
}

}  // namespace
