// A unit of work keeps or undoes its writes together; a unit inside it undoes one step.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"
#include "platform/db/UnitOfWork.h"

using namespace db;

namespace {

class UnitsOfWork : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        dbtest::createItems(db());
        db().defaultTransaction().commitWork();
    }
    int items() { return scalar(db(), "SELECT COUNT(*) FROM ITENS").toInt(); }
    QString nome(int id) { return scalar(db(), "SELECT NOME FROM ITENS WHERE ID = :ID", {{"ID", id}}).toString(); }
    // A post as the shared datasets' rules make it: followed by a retaining commit.
    void append(DataSet& ds, int id, const QString& nome)
    {
        ds.append();
        ds.field("ID").setValue(id);
        ds.field("NOME").setAsString(nome);
        ds.post();
        db().defaultTransaction().commitWork();
    }
};

TEST_F(UnitsOfWork, theRulesRetainingCommitsAreHeldUntilTheUnitCommits)
{
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    {
        UnitOfWork unidade(db().defaultTransaction());
        append(ds, 10, "Tomate");
        EXPECT_EQ(db().defaultTransaction().unitDepth(), 1);
        unidade.rollback();
    }
    EXPECT_EQ(items(), 6);
    EXPECT_FALSE(ds.locate("ID", 10));   // the buffer no longer shows the undone row
    EXPECT_EQ(db().defaultTransaction().unitDepth(), 0);

    {
        UnitOfWork unidade(db().defaultTransaction());
        append(ds, 11, "Pepino");
        unidade.commit();
    }
    db().defaultTransaction().rollbackWork();   // nothing left to undo: it was committed
    EXPECT_EQ(nome(11), "Pepino");
}

TEST_F(UnitsOfWork, anExceptionUndoesTheItemAndItsLinkAndReopensTheDataset)
{
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    // Work before the unit is not the unit's to undo.
    exec(db(), "UPDATE ITENS SET ATUALIZADO = 'antes' WHERE ID = 1");
    try {
        UnitOfWork unidade(db().defaultTransaction());
        append(ds, 12, "Cebola");
        exec(db(), "UPDATE ITENS SET ATUALIZADO = '12' WHERE ID = 2");
        throw std::runtime_error("recusado");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(items(), 6);
    EXPECT_EQ(scalar(db(), "SELECT ATUALIZADO FROM ITENS WHERE ID = 2").toString(), "nunca");
    EXPECT_EQ(scalar(db(), "SELECT ATUALIZADO FROM ITENS WHERE ID = 1").toString(), "antes");
    EXPECT_EQ(ds.state(), State::Browse);
    EXPECT_EQ(ds.recordCount(), 6);
}

TEST_F(UnitsOfWork, aUnitInsideAnotherUndoesOneOfTwoStepsAlone)
{
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    {
        UnitOfWork unidade(db().defaultTransaction());
        {
            UnitOfWork passo(db().defaultTransaction());
            EXPECT_TRUE(passo.nested());
            append(ds, 20, "Batata");
            passo.commit();
        }
        {
            UnitOfWork passo(db().defaultTransaction());
            append(ds, 21, "Inhame");
            exec(db(), "UPDATE ITENS SET ATUALIZADO = '21' WHERE ID = 20");
            // left without commit: only this step is undone
        }
        EXPECT_EQ(nome(20), "Batata");
        EXPECT_TRUE(nome(21).isEmpty());
        EXPECT_FALSE(ds.locate("ID", 21));
        unidade.commit();
    }
    db().defaultTransaction().rollbackWork();
    EXPECT_EQ(nome(20), "Batata");
    EXPECT_EQ(scalar(db(), "SELECT ATUALIZADO FROM ITENS WHERE ID = 20").toString(), "nunca");
    EXPECT_TRUE(nome(21).isEmpty());
}

}  // namespace
