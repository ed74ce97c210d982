// The estimated creatinine clearance, as the form shows it and both prints print it.
#include <gtest/gtest.h>

#include "support/ccih/xClearanceCCIH.h"

namespace {

TEST(ClearanceCCIH, cockcroftGaultWithOneDecimalAndTheDecimalComma)
{
    const QDate momento(2025, 3, 10);
    const QDate sessentaAnos(1965, 1, 15);
    const struct {
        const char* caso;
        double peso, creatinina;
        const char* sexo;
        const char* esperado;
    } casos[] = {{"a man of 60", 70, 0.8, "M", "97,2"},
                 {"a woman of 60", 70, 0.8, "F", "82,6"},
                 {"no sex recorded counts as not male", 70, 0.8, "", "82,6"},
                 {"a creatinine of 0 has no value", 70, 0, "M", ""},
                 {"no weight has no value", 0, 0.8, "M", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(TextoClearance(sessentaAnos, momento, c.peso, c.creatinina, QString::fromLatin1(c.sexo)),
                  QString::fromLatin1(c.esperado));
    }
}

TEST(ClearanceCCIH, theAgeIsTakenAtTheRequestsMoment)
{
    // One day before the 61st birthday the patient is still 60.
    EXPECT_EQ(TextoClearance(QDate(1965, 3, 11), QDate(2026, 3, 10), 70, 0.8, "M"), "97,2");
    EXPECT_EQ(TextoClearance(QDate(1965, 3, 10), QDate(2026, 3, 10), 70, 0.8, "M"), "96,0");
}

}  // namespace
