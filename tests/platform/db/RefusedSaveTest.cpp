// A save refused before it wrote anything leaves no transaction of its workstation running
// on the server: none keeps the server's oldest snapshot where it began, none holds a row
// another desk needs. What the server runs is read from a second attachment.
#include <gtest/gtest.h>

#include "ServerItems.h"
#include "fixtures/ServidorVisto.h"
#include "platform/db/DataSource.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/UnitOfWork.h"

using namespace db;

namespace {

class RefusedSave : public dbtest::ServerItemsTest {
protected:
    void SetUp() override
    {
        ServerItemsTest::SetUp();
        if (IsSkipped())
            return;
        attachment_ = scalar(db(), "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    }
    // The transactions the first workstation's attachment runs on the server, besides the
    // read-only read-committed one its lists read in (which holds nothing back).
    int runningOnTheServer() { return support::transacoesDaConexao(*other_, attachment_); }
    // A save's check that locks item 4, kept prepared between saves as the checks keep theirs.
    void locksItemFourBeforePost(DataSet& ds, Statement& trava)
    {
        trava.setSql("SELECT GRUPO FROM ITENS WHERE ID = :ID WITH LOCK");
        ds.beforePost = [&trava](DataSet&) {
            trava.param("ID").setValue(4);
            trava.execute();
            while (trava.next()) {
            }
            trava.close();
        };
    }
    // Another workstation locks the item at once, without waiting.
    void lockedAtOnceElsewhere(int id)
    {
        Transaction tr(*other_);
        Statement lock(*other_, &tr);
        lock.setSql("SELECT NOME FROM ITENS WHERE ID = :ID WITH LOCK");
        lock.param("ID").setValue(id);
        EXPECT_NO_THROW({
            lock.execute();
            while (lock.next()) {
            }
        });
        lock.close();
        tr.rollback();
    }

    qint64 attachment_ = 0;
};

// A new row shows the key its save will draw (the generator read without a step), and a
// field's own check refuses what was typed; the user gives up the row. Neither the preview
// nor the refusal leaves a transaction running.
TEST_F(RefusedSave, aKeyPreviewAndAFieldRefusedStartNoTransaction)
{
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.afterInsert = [&](DataSet& d) {
        d.field("ID").setValue(nextGeneratorValue(db(), "GEN_ITENS", 0, d.transaction()) + 1);
    };
    ds.open();
    ds.field("NOME").onValidate = [](Field& f) {
        if (f.asString() == QLatin1String("Banana"))
            throw Abort();
    };
    ds.append();
    EXPECT_EQ(ds.field("ID").asInteger(), 101);
    EXPECT_EQ(runningOnTheServer(), 0);
    EXPECT_THROW(ds.field("NOME").setValue("Banana"), Abort);
    ds.cancel();
    EXPECT_EQ(runningOnTheServer(), 0);
    EXPECT_FALSE(db().defaultTransaction().active());
}

// A save's check locks a row another workstation holds past the wait: the lock is met as
// the row is fetched, and the refusal ends the save's transaction though the lock's cursor
// was the check's own, kept prepared between saves.
TEST_F(RefusedSave, aRowHeldElsewhereMetAtTheFetchEndsTheRefusedSave)
{
    Transaction segura(*other_);
    exec(*other_, "UPDATE ITENS SET NOME = 'Rúcula' WHERE ID = 4", {}, &segura);

    DataSet ds(&db());
    dbtest::prepareItems(ds);
    Statement trava(db(), ds.transaction());
    locksItemFourBeforePost(ds, trava);
    ds.open();
    ds.append();
    ds.field("ID").setValue(200);
    ds.field("NOME").setValue("Chicória");
    try {
        ds.post();
        ADD_FAILURE() << "the save went through a row another attachment holds";
    } catch (const EngineError& e) {
        EXPECT_TRUE(isConcurrencyConflict(e)) << e.text().toStdString();
    }
    ds.cancel();
    EXPECT_EQ(db().defaultTransaction().openCursors(), 0);
    EXPECT_EQ(runningOnTheServer(), 0);

    // Once the other one is done, the same check locks the row and the save goes through.
    segura.rollback();
    ds.append();
    ds.field("ID").setValue(200);
    ds.field("NOME").setValue("Chicória");
    ds.post();
    db().defaultTransaction().commitWork();
    EXPECT_EQ(runningOnTheServer(), 0);
    EXPECT_EQ(scalar(*other_, "SELECT NOME FROM ITENS WHERE ID = 200").toString(), QStringLiteral("Chicória"));
}

// The row a save changes is held by another workstation: the refused save's transaction
// ends with the refusal, and the row typed stays in its edit for the user to save again.
TEST_F(RefusedSave, aRowHeldElsewhereAtItsOwnWriteEndsTheRefusedSave)
{
    Transaction segura(*other_);
    exec(*other_, "UPDATE ITENS SET NOME = 'Rúcula' WHERE ID = 4", {}, &segura);

    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    ASSERT_TRUE(ds.locate("ID", 4));
    ds.edit();
    ds.field("VALOR").setValue(2.25);
    try {
        ds.post();
        ADD_FAILURE() << "the save went through a row another attachment holds";
    } catch (const EngineError& e) {
        EXPECT_TRUE(isConcurrencyConflict(e)) << e.text().toStdString();
    }
    EXPECT_EQ(ds.state(), State::Edit);
    EXPECT_EQ(runningOnTheServer(), 0);

    segura.rollback();
    ds.post();
    EXPECT_EQ(runningOnTheServer(), 0);
    other_->defaultTransaction().commit();
    EXPECT_EQ(scalar(*other_, "SELECT COUNT(*) FROM ITENS WHERE ID = 4 AND VALOR = 2.25").toInt(), 1);
}

// The database itself refuses the row (a trigger's exception, a unique key, a check), after
// the save's own check locked another row: the refusal ends the save's transaction, the
// locked row is free for another workstation at once, and the row typed stays in its edit.
TEST_F(RefusedSave, aRowTheDatabaseRefusesEndsTheSaveWithTheLocksItsChecksTook)
{
    exec(db(), "CREATE EXCEPTION E_ITEM_RECUSADO 'Item recusado'");
    db().defaultTransaction().commit();
    exec(db(), "CREATE TRIGGER ITENS_RECUSA FOR ITENS BEFORE INSERT AS BEGIN "
               "IF (NEW.NOME = 'Proibido') THEN EXCEPTION E_ITEM_RECUSADO; END");
    exec(db(), "ALTER TABLE ITENS ADD CONSTRAINT ITENS_VALOR CHECK (VALOR >= 0)");
    db().defaultTransaction().commit();
    const struct {
        const char* caso;
        const char* nome;
        double valor;
    } casos[] = {{"trigger", "Proibido", 1.0}, {"unique key", "Couve", 1.0}, {"check", "Rabanete", -1.0}};
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    Statement trava(db(), ds.transaction());
    locksItemFourBeforePost(ds, trava);
    ds.open();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ds.append();
        ds.field("ID").setValue(300);
        ds.field("NOME").setValue(QString::fromUtf8(c.nome));
        ds.field("VALOR").setValue(c.valor);
        EXPECT_THROW(ds.post(), EngineError);
        EXPECT_EQ(runningOnTheServer(), 0);
        lockedAtOnceElsewhere(4);
        EXPECT_EQ(ds.state(), State::Insert);
        EXPECT_EQ(ds.field("NOME").asString(), QString::fromUtf8(c.nome));
        ds.cancel();
    }
    EXPECT_EQ(scalar(*other_, "SELECT COUNT(*) FROM ITENS WHERE ID = 300").toInt(), 0);
}

// A unit of work writes a header and then a row of its detail, which the database refuses:
// the unit is undone, and reading the header again does not post the detail's row outside
// it (as a master's move posts a detail's edit), where it would be stored without its unit.
TEST_F(RefusedSave, aDetailRowRefusedInsideAUnitIsNotPostedWhenTheUnitIsUndone)
{
    exec(db(), "CREATE EXCEPTION E_ITEM_RECUSADO 'Item recusado'");
    db().defaultTransaction().commit();
    // Refuses the first try only: a second try, outside the unit, would be stored.
    exec(db(), "CREATE TRIGGER ITENS_UMA_VEZ FOR ITENS BEFORE INSERT AS BEGIN "
               "IF (NEW.NOME = 'Pepino' AND RDB$GET_CONTEXT('USER_SESSION', 'RECUSOU') IS NULL) THEN BEGIN "
               "RDB$SET_CONTEXT('USER_SESSION', 'RECUSOU', 'S'); EXCEPTION E_ITEM_RECUSADO; END END");
    db().defaultTransaction().commit();
    DataSet grupos(&db());
    grupos.sql() = "SELECT GRUPO, NOME FROM GRUPOS ORDER BY GRUPO";
    grupos.setUpdateTable("GRUPOS", "GRUPO");
    DataSource mestre(&grupos);
    DataSet itens(&db());
    itens.sql() = "SELECT ID, NOME, GRUPO, VALOR, ATUALIZADO FROM ITENS WHERE GRUPO = :GRUPO ORDER BY ID";
    itens.setUpdateTable("ITENS", "ID");
    itens.setMasterSource(&mestre);
    grupos.open();
    itens.open();
    {
        UnitOfWork unidade(db().defaultTransaction());
        grupos.edit();
        grupos.field("NOME").setValue("Frutas da estação");
        grupos.post();
        itens.append();
        itens.field("ID").setValue(400);
        itens.field("NOME").setValue("Pepino");
        itens.field("GRUPO").setValue(1);
        EXPECT_THROW(itens.post(), EngineError);
    }
    EXPECT_EQ(runningOnTheServer(), 0);
    EXPECT_EQ(scalar(*other_, "SELECT COUNT(*) FROM ITENS WHERE ID = 400").toInt(), 0);
    EXPECT_EQ(scalar(*other_, "SELECT NOME FROM GRUPOS WHERE GRUPO = 1").toString(), QStringLiteral("Frutas"));
    EXPECT_EQ(grupos.field("NOME").asString(), QStringLiteral("Frutas"));
    EXPECT_EQ(itens.state(), State::Browse);
    EXPECT_EQ(itens.recordCount(), 3);
    EXPECT_FALSE(itens.locate("ID", 400));
}

}  // namespace
