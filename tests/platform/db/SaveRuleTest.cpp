// A save is on the server when it returns; a refused commit leaves nothing behind; reads
// hold back none of the server's record versions and no commit closes them.
#include <gtest/gtest.h>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"
#include "platform/db/LockWait.h"
#include "platform/db/UnitOfWork.h"

using namespace db;

namespace {

// How far the server's oldest snapshot stands behind its next transaction.
qint64 snapshotGap(Database& other)
{
    Transaction leitura(other);
    leitura.setParams({.readOnly = true});
    Statement st(other, &leitura);
    st.setSql("SELECT MON$NEXT_TRANSACTION - MON$OLDEST_SNAPSHOT FROM MON$DATABASE");
    const qint64 gap = st.scalar().toLongLong();
    leitura.commit();
    return gap;
}

QString nameOnServer(Database& other, int id)
{
    return scalar(other, "SELECT NOME FROM ITENS WHERE ID = :ID", {{"ID", id}}).toString();
}

}  // namespace

class SaveRule : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        dbtest::createItems(db());
        db().defaultTransaction().commit();
        other = secondConnection();
    }

    // The server refuses to commit a transaction that holds an item named "Recusado", as
    // it refuses one it cannot write to its disk.
    void refuseCommitsOfRecusado()
    {
        exec(db(), "CREATE EXCEPTION E_RECUSA 'gravação recusada'");
        exec(db(), "CREATE TRIGGER T_RECUSA ON TRANSACTION COMMIT AS BEGIN "
                   "IF (EXISTS(SELECT 1 FROM ITENS WHERE NOME = 'Recusado')) THEN EXCEPTION E_RECUSA; END");
        db().defaultTransaction().commit();
    }

    std::unique_ptr<Database> other;
};

TEST_F(SaveRule, aPostAndADeleteAreOnTheServerWhenTheyReturn)
{
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    ds.append();
    ds.field("ID").setValue(7);
    ds.field("NOME").setAsString("Jiló");
    ds.post();
    EXPECT_EQ(nameOnServer(*other, 7), "Jiló");

    ds.locate("ID", 4);
    ds.edit();
    ds.field("NOME").setAsString("Alface roxa");
    ds.post();
    EXPECT_EQ(nameOnServer(*other, 4), "Alface roxa");

    ds.locate("ID", 5);
    ds.remove();
    EXPECT_TRUE(scalar(*other, "SELECT NOME FROM ITENS WHERE ID = 5").isNull());
    EXPECT_FALSE(db().defaultTransaction().changed());
    EXPECT_TRUE(ds.active());
}

// Inside a unit of work the posts wait for the unit: the unit is the save.
TEST_F(SaveRule, postsInsideAUnitOfWorkReachTheServerWithTheUnit)
{
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    UnitOfWork unidade(db().defaultTransaction());
    ds.locate("ID", 1);
    ds.edit();
    ds.field("NOME").setAsString("Banana-maçã");
    ds.post();
    EXPECT_EQ(nameOnServer(*other, 1), "Banana");
    unidade.commit();
    EXPECT_EQ(nameOnServer(*other, 1), "Banana-maçã");
}

TEST_F(SaveRule, aRefusedCommitUndoesTheWholeTransactionAndReadsItsDatasetsAgain)
{
    refuseCommitsOfRecusado();
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    DataSet lista(&db());
    lista.sql() = "SELECT ID, NOME FROM ITENS ORDER BY ID";
    ds.open();
    // Work written before the refused save, still pending in the same transaction.
    exec(db(), "UPDATE ITENS SET VALOR = 99 WHERE ID = 6");
    lista.open();
    ds.append();
    ds.field("ID").setValue(8);
    ds.field("NOME").setAsString("Recusado");
    EXPECT_THROW(ds.post(), EngineError);

    EXPECT_FALSE(db().defaultTransaction().changed());
    EXPECT_FALSE(ds.locate("ID", 8));   // read again: the row is not shown as stored
    EXPECT_EQ(ds.recordCount(), 6);
    EXPECT_EQ(lista.recordCount(), 6);
    // The next save commits its own row alone: nothing refused comes with it.
    ds.locate("ID", 2);
    ds.edit();
    ds.field("NOME").setAsString("Laranja-lima");
    ds.post();
    EXPECT_EQ(nameOnServer(*other, 2), "Laranja-lima");
    EXPECT_TRUE(scalar(*other, "SELECT NOME FROM ITENS WHERE ID = 8").isNull());
    EXPECT_EQ(scalar(*other, "SELECT CAST(VALOR * 100 AS INTEGER) FROM ITENS WHERE ID = 6").toInt(), 80);
}

TEST_F(SaveRule, aRefusedUnitOfWorkLeavesNothingForTheNextSave)
{
    refuseCommitsOfRecusado();
    Transaction& tr = db().defaultTransaction();
    {
        UnitOfWork unidade(tr);
        exec(db(), "INSERT INTO ITENS (ID, NOME) VALUES (9, 'Recusado')");
        exec(db(), "UPDATE ITENS SET NOME = 'Sal grosso' WHERE ID = 6");
        EXPECT_THROW(unidade.commit(), EngineError);
    }
    exec(db(), "UPDATE ITENS SET NOME = 'Couve-manteiga' WHERE ID = 5");
    tr.commitWork();
    EXPECT_EQ(nameOnServer(*other, 5), "Couve-manteiga");
    EXPECT_EQ(nameOnServer(*other, 6), "Sal");
    EXPECT_TRUE(scalar(*other, "SELECT NOME FROM ITENS WHERE ID = 9").isNull());
}

// A unit of work given up while it reads part of a list undoes its own reads only: the
// datasets that read outside it (the session's rights, a work list) stay on their rows.
TEST_F(SaveRule, aUnitGivenUpMidReadKeepsTheDatasetsThatReadOutsideIt)
{
    Transaction& tr = db().defaultTransaction();
    DataSet fora(&db());
    dbtest::prepareItems(fora);
    fora.open();
    ASSERT_TRUE(fora.locate("ID", 3));
    DataSet dentro(&db());
    dbtest::prepareItems(dentro);
    dentro.setReadAhead(2);
    {
        UnitOfWork unidade(tr);
        exec(db(), "UPDATE ITENS SET NOME = 'Sal grosso' WHERE ID = 6");
        dentro.open();
        ASSERT_TRUE(dentro.canFetchMore());
        ASSERT_GT(tr.openCursors(), 0);
        unidade.rollback();
    }
    EXPECT_FALSE(dentro.active());
    ASSERT_TRUE(fora.active());
    EXPECT_EQ(fora.field("ID").asInteger(), 3);
    EXPECT_EQ(fora.field("NOME").asString(), "banana-prata");
    fora.last();
    EXPECT_EQ(fora.recordCount(), 6);
    EXPECT_EQ(nameOnServer(*other, 6), "Sal");
}

// A list left partly read all day (a grid over a long table) keeps its cursor across
// every save of the workstation, and the server's oldest snapshot follows the saves.
TEST_F(SaveRule, aPartlyReadListHoldsBackNoSnapshotAndSurvivesEverySave)
{
    exec(db(), "CREATE TABLE N (I INTEGER)");
    db().defaultTransaction().commit();
    exec(db(), "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN INSERT INTO N VALUES (:I); I = I + 1; END END");
    db().defaultTransaction().commitWork();
    DataSet lista(&db());
    lista.sql() = "SELECT I FROM N ORDER BY I";
    lista.setReadAhead(20);
    lista.open();
    ASSERT_TRUE(lista.canFetchMore());
    Statement cursor(db());
    cursor.setSql("SELECT I FROM N ORDER BY I");
    cursor.execute();
    ASSERT_TRUE(cursor.next());

    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    const qint64 before = snapshotGap(*other);
    for (int i = 0; i < 40; ++i) {
        ds.locate("ID", 1);
        ds.edit();
        ds.field("VALOR").setValue(i);
        ds.post();
        Transaction& tr = db().defaultTransaction();
        exec(db(), "UPDATE ITENS SET VALOR = :V WHERE ID = 2", {{"V", i}});
        tr.commitWork();
    }
    EXPECT_LE(snapshotGap(*other), before + 2);
    int lidas = 1;
    while (cursor.next())
        ++lidas;
    EXPECT_EQ(lidas, 300);
    lista.last();
    EXPECT_EQ(lista.recordCount(), 300);
}

// Lookups alone never begin the workstation's writing transaction, so an idle desk holds
// nothing open on the server; a select that draws from a generator still runs on it.
TEST_F(SaveRule, readsDoNotBeginTheWritingTransaction)
{
    Transaction& tr = db().defaultTransaction();
    EXPECT_EQ(scalar(db(), "SELECT NOME FROM ITENS WHERE ID = 3").toString(), "banana-prata");
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    ds.last();
    EXPECT_FALSE(tr.active());
    const qint64 drawn = nextGeneratorValue(db(), "GEN_ITENS");
    EXPECT_EQ(scalar(*other, "SELECT GEN_ID(GEN_ITENS, 0) FROM RDB$DATABASE").toLongLong(), drawn);
    EXPECT_EQ(nextGeneratorValue(db(), "GEN_ITENS"), drawn + 1);
}

// What the writing transaction holds unsaved is read back through it, not around it.
TEST_F(SaveRule, readsSeeTheUnsavedWorkOfTheirOwnTransaction)
{
    Transaction& tr = db().defaultTransaction();
    UnitOfWork unidade(tr);
    exec(db(), "UPDATE ITENS SET NOME = 'Sal rosa' WHERE ID = 6");
    EXPECT_EQ(scalar(db(), "SELECT NOME FROM ITENS WHERE ID = 6").toString(), "Sal rosa");
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    ASSERT_TRUE(ds.locate("ID", 6));
    EXPECT_EQ(ds.field("NOME").asString(), "Sal rosa");
    EXPECT_EQ(nameOnServer(*other, 6), "Sal");
}

// A post its own checks refuse, after taking a row's lock, or that meets a row another
// workstation holds past the lock wait, leaves nothing pending: the other workstation
// writes the locked row at once, and the refused desk's transaction holds back no
// snapshot until its next save.
TEST_F(SaveRule, aPostRefusedByItsChecksReleasesTheirLocksAtOnce)
{
    const auto esperaAntes = lockWait();
    setLockWait(std::chrono::milliseconds(300));
    for (const bool travadoPorOutro : {false, true}) {
        SCOPED_TRACE(travadoPorOutro ? "linha presa por outra estação" : "recusa da regra");
        DataSet ds(&db());
        dbtest::prepareItems(ds);
        ds.open();
        if (travadoPorOutro)
            exec(*other, "UPDATE ITENS SET VALOR = 7 WHERE ID = 2");
        ds.beforePost = [&](DataSet&) {
            lockRows(db(), &db().defaultTransaction(), "SELECT ID FROM ITENS WHERE ID = 1 WITH LOCK", {});
            if (travadoPorOutro)
                lockRows(db(), &db().defaultTransaction(), "SELECT ID FROM ITENS WHERE ID = 2 WITH LOCK", {});
            throw Abort();
        };
        ds.append();
        ds.field("ID").setValue(50);
        ds.field("NOME").setAsString("Recusado pela regra");
        if (travadoPorOutro)
            EXPECT_THROW(ds.post(), EngineError);
        else
            EXPECT_THROW(ds.post(), Abort);
        EXPECT_EQ(ds.state(), State::Insert) << "what was typed stays for the user";
        EXPECT_FALSE(db().defaultTransaction().active());
        EXPECT_EQ(exec(*other, "UPDATE ITENS SET NOME = 'Banana-ouro' WHERE ID = 1"), 1);
        other->defaultTransaction().commitWork();
        EXPECT_TRUE(nameOnServer(*other, 50).isEmpty());
        ds.cancel();
    }
    setLockWait(esperaAntes);
}

// A unit of work whose commit the server refuses reads again the datasets that wrote in
// it: none shows a row the server does not hold.
TEST_F(SaveRule, aUnitWhoseCommitIsRefusedReadsItsDatasetsAgain)
{
    refuseCommitsOfRecusado();
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    {
        UnitOfWork unidade(db().defaultTransaction());
        ds.append();
        ds.field("ID").setValue(8);
        ds.field("NOME").setAsString("Recusado");
        ds.post();
        EXPECT_THROW(unidade.commit(), EngineError);
    }
    EXPECT_FALSE(ds.locate("ID", 8));
    EXPECT_EQ(ds.recordCount(), 6);
    EXPECT_TRUE(scalar(*other, "SELECT NOME FROM ITENS WHERE ID = 8").isNull());
}

// A unit's commit fails before it reaches the server (a list read on the unit's own
// transaction cannot read its remaining rows): the unit's work goes with that failure, and
// the next save does not store it.
TEST_F(SaveRule, aUnitWhoseCommitFailsBeforeTheServerLeavesNothingForTheNextSave)
{
    Transaction& tr = db().defaultTransaction();
    DataSet lista(&db());
    lista.sql() = "SELECT ID, 10 / (ID - 3) AS PARTE FROM ITENS ORDER BY ID";
    lista.setReadAhead(1);
    {
        UnitOfWork unidade(tr);
        exec(db(), "INSERT INTO ITENS (ID, NOME) VALUES (9, 'Quiabo')", {}, &tr);
        lista.open();   // reads inside the unit, on its transaction, one row ahead
        EXPECT_THROW(unidade.commit(), EngineError);
    }
    EXPECT_FALSE(tr.active());
    exec(db(), "UPDATE ITENS SET NOME = 'Couve-manteiga' WHERE ID = 5");
    tr.commitWork();
    EXPECT_EQ(nameOnServer(*other, 5), "Couve-manteiga");
    EXPECT_TRUE(scalar(*other, "SELECT NOME FROM ITENS WHERE ID = 9").isNull());
}

// A post refused by its check after the check wrote, while a cursor of the save is still
// open on the transaction: what the check wrote goes with the refusal all the same.
TEST_F(SaveRule, aRefusedPostsWritesGoEvenWithACursorOfTheSaveOpen)
{
    Transaction& tr = db().defaultTransaction();
    Statement trava(db(), &tr);
    trava.setSql("SELECT ID FROM ITENS WHERE ID <= 3 WITH LOCK");
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    ds.beforePost = [&](DataSet&) {
        trava.execute();
        trava.next();   // the cursor stays open
        exec(db(), "UPDATE ITENS SET VALOR = 9 WHERE ID = 6", {}, &tr);
        throw Abort();
    };
    ds.append();
    ds.field("ID").setValue(51);
    ds.field("NOME").setAsString("Recusado pela regra");
    EXPECT_THROW(ds.post(), Abort);
    EXPECT_EQ(ds.state(), State::Insert);
    ds.cancel();
    ds.beforePost = nullptr;
    ASSERT_TRUE(ds.locate("ID", 5));
    ds.edit();
    ds.field("NOME").setAsString("Couve-manteiga");
    ds.post();
    EXPECT_EQ(nameOnServer(*other, 5), "Couve-manteiga");
    EXPECT_EQ(scalar(*other, "SELECT CAST(VALOR * 100 AS INTEGER) FROM ITENS WHERE ID = 6").toInt(), 80);
}
