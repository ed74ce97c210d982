/*
 * Exercises the numbering functions and the server clock against a real Firebird database: looking
 * at the next code, reserving it, choosing which database is asked, and reading the date through
 * the AGORA view. The main database's sequence stands at 41 when a test starts, so the next code
 * is 42 whether it is previewed or reserved. Only a reservation moves the sequence.
 */
#include <gtest/gtest.h>

#include "ParametrosFixture.h"
#include "platform/db/Transaction.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "core/xRotinasChaves.h"
#include "core/xSGBD.h"

namespace parametrostest {
namespace {

class Chaves : public ParametrosTest {
protected:
    void SetUp() override
    {
        ParametrosTest::SetUp();
        db::exec(db(), "CREATE SEQUENCE GEN_TESTECHAVE");
        // The sequence has to be committed before it can be altered, and the new position before
        // the functions under test read it.
        db().defaultTransaction().commit();
        db::exec(db(), "ALTER SEQUENCE GEN_TESTECHAVE RESTART WITH 41");
        db().defaultTransaction().commit();
    }
};

TEST_F(Chaves, previewIsTheNextValueAndMovesNothing)
{
    EXPECT_EQ(ProximoCodigo("GEN_TESTECHAVE"), 42);
    EXPECT_EQ(ProximoCodigo("GEN_TESTECHAVE"), 42);
    // GEN_ID with a step of 0 reads the position without moving it; still 41 means that neither
    // preview used up a number.
    EXPECT_EQ(db::scalar(db(), "SELECT GEN_ID(GEN_TESTECHAVE, 0) FROM RDB$DATABASE").toLongLong(), 41);
}

TEST_F(Chaves, reservingMovesTheGeneratorOnTheServer)
{
    EXPECT_EQ(ReservaCodigo("GEN_TESTECHAVE"), 42);
    EXPECT_EQ(ReservaCodigo("GEN_TESTECHAVE"), 43);
    EXPECT_EQ(ProximoCodigo("GEN_TESTECHAVE"), 44);
}

TEST_F(Chaves, givenDatabaseIsReadAndTheNextCallWithoutOneReadsTheMainAgain)
{
    db::exec(stockDb(), "CREATE SEQUENCE GEN_TESTECHAVE");
    stockDb().defaultTransaction().commit();
    // 900 is far from the main database's 41, so 901 or 42 tells which database answered.
    db::exec(stockDb(), "ALTER SEQUENCE GEN_TESTECHAVE RESTART WITH 900");
    stockDb().defaultTransaction().commit();

    EXPECT_EQ(ProximoCodigo("GEN_TESTECHAVE", &stockDb()), 901);
    EXPECT_EQ(ProximoCodigo("GEN_TESTECHAVE"), 42);
}

TEST_F(Chaves, generatorNameThatIsNoPlainNameIsRefused)
{
    // Pasted into the statement, this text would close the GEN_ID call and turn the rest into a
    // comment. The next name is well formed, so there the error comes from the engine, which finds
    // no such generator.
    EXPECT_THROW(ProximoCodigo("GEN_X, 1) FROM RDB$DATABASE --"), db::DataError);
    EXPECT_THROW(ProximoCodigo("GEN_QUE_NAO_EXISTE"), db::EngineError);
}

TEST_F(Chaves, serverTimeComesFromTheServersView)
{
    // A view that answers a fixed moment proves the clock is the server's, not the workstation's.
    db::exec(db(), "CREATE OR ALTER VIEW AGORA (DATAATUAL) AS "
                   "SELECT CAST('2031-02-03 04:05:06' AS TIMESTAMP) FROM RDB$DATABASE");
    // Until this commit the redefined view is invisible to other transactions.
    db().defaultTransaction().commit();
    EXPECT_EQ(DataHoraServidor(), QDateTime(QDate(2031, 2, 3), QTime(4, 5, 6)));
}

TEST_F(Chaves, serverTimeOfTheShippedViewIsNow)
{
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-5);
    const QDateTime agora = DataHoraServidor();
    EXPECT_GE(agora, antes);
    EXPECT_LE(agora, QDateTime::currentDateTime().addSecs(5));
}

}  // namespace
}  // namespace parametrostest
