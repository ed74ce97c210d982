// The server function the plan-form dialog reads the patient's age from: whole years at the
// reference date, the birthday itself counting.
#include <gtest/gtest.h>

#include "InternacaoFixture.h"
#include "platform/db/Statement.h"

namespace {

using contatest::InternacaoTest;

// Calls the IDADE function in the database itself with pairs of birth and reference dates and
// compares the years it returns, including a null result.
class Idade : public InternacaoTest {};

TEST_F(Idade, wholeYearsAtTheReferenceDate)
{
    struct Caso {
        QDate nascimento, dia;
        QVariant anos;
    };
    // A birthday on 29 February counts from 1 March in a year without that day, so 28 February
    // 2025 still gives 24. An invalid QDate stands for a patient without a birth date.
    const Caso casos[] = {
        {QDate(2000, 5, 10), QDate(2025, 5, 9), 24},
        {QDate(2000, 5, 10), QDate(2025, 5, 10), 25},
        {QDate(2000, 2, 29), QDate(2025, 2, 28), 24},
        {QDate(2000, 2, 29), QDate(2025, 3, 1), 25},
        {QDate(2025, 3, 12), QDate(2025, 3, 12), 0},
        {QDate(), QDate(2025, 3, 12), QVariant()},
    };
    for (const Caso& c : casos) {
        // RDB$DATABASE has exactly one row in Firebird, so the function is evaluated once.
        const QVariant anos = db::scalar(db(), "SELECT IDADE(:N, :D) FROM RDB$DATABASE",
                                         {{"N", c.nascimento.isValid() ? QVariant(c.nascimento) : QVariant()}, {"D", c.dia}});
        EXPECT_EQ(anos.isNull(), c.anos.isNull()) << c.nascimento.toString(Qt::ISODate).toStdString();
        // A null converts to 0 and would look like a newborn's age, hence the separate check.
        if (!c.anos.isNull()) {
            EXPECT_EQ(anos.toInt(), c.anos.toInt()) << c.nascimento.toString(Qt::ISODate).toStdString();
        }
    }
}

}  // namespace
