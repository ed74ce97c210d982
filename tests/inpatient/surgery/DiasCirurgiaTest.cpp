// The calendar's bold days: the weekdays of the professional's weekly surgery hours in the
// periods ticked, and the days he already has bookings.
#include <gtest/gtest.h>

#include "inpatient/surgery/xDiasCirurgia.h"

namespace {

// December 2026 starts on a Tuesday.
HorasCirurgiaSemana horasSegundaManhaQuartaTarde()
{
    HorasCirurgiaSemana h;
    h.manha[0] = QTime(7, 0);    // Monday morning
    h.tarde[2] = QTime(14, 0);   // Wednesday afternoon
    return h;
}

QList<int> dias(const DiasDoMes& d)
{
    QList<int> out;
    for (int v : d)
        if (v)
            out << v;
    return out;
}

TEST(DiasCirurgia, periodsTickedChooseTheWeekdaysThatCount)
{
    const struct {
        bool manha, tarde;
        QList<int> esperado;
    } casos[] = {
        {true, true, {2, 7, 9, 14, 16, 21, 23, 28, 30}},
        {true, false, {7, 14, 21, 28}},
        {false, true, {2, 9, 16, 23, 30}},
        {false, false, {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dias(DiasDeCirurgia(horasSegundaManhaQuartaTarde(), QDate(2026, 12, 10), c.manha, c.tarde)), c.esperado)
            << c.manha << c.tarde;
}

TEST(DiasCirurgia, aMidnightTimeIsNoSurgeryHour)
{
    HorasCirurgiaSemana h;
    h.manha[0] = QTime(0, 0);
    EXPECT_TRUE(dias(DiasDeCirurgia(h, QDate(2026, 12, 1), true, true)).isEmpty());
}

}  // namespace
