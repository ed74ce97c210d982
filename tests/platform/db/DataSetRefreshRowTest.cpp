// Reading the current row again, alone: what another workstation or a trigger wrote to it
// shows; the other rows stay as read, the cursor stays, and details follow only a value
// they select by.
#include <gtest/gtest.h>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

// Checks what reading one row again does to a dataset that stays open: the current row takes the
// table's values while the others keep what they had. Set-up opens grupos on a table that a
// trigger also writes to, so a row can change without the dataset taking part. The tests then
// change the table behind the dataset, call refreshRow() and look at the values, the cursor or the
// detail sets.
class DataSetRefreshRow : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        dbtest::createItems(db());
        // A trigger keeps the group's count of items and the name of its last item.
        SchemaLoader(db()).applyText(R"(
            ALTER TABLE GRUPOS ADD ITENS INTEGER DEFAULT 0, ADD ULTIMO VARCHAR(40);
            SET TERM ^ ;
            CREATE TRIGGER ITENS_GRUPO FOR ITENS AFTER INSERT AS
            BEGIN
                UPDATE GRUPOS SET ITENS = COALESCE(ITENS, 0) + 1, ULTIMO = NEW.NOME WHERE GRUPO = NEW.GRUPO;
            END^
            SET TERM ; ^
        )");
        grupos.setDatabase(&db());
        grupos.sql() = "SELECT GRUPO, NOME, ITENS, ULTIMO FROM GRUPOS ORDER BY GRUPO";
        grupos.setUpdateTable("GRUPOS", "GRUPO");
        grupos.open();
    }

    DataSet grupos;
};

TEST_F(DataSetRefreshRow, showsWhatWasWrittenToTheRowAndLeavesTheOthers)
{
    struct Caso {
        const char* nome;
        std::function<void()> escreve;
    };
    auto other = secondConnection();
    const Caso casos[] = {
        {"outra estação", [&] {
             // Changes row 3 along with row 2, so that a read of the whole set would show up in
             // row 3's name.
             exec(*other, "UPDATE GRUPOS SET NOME = 'Legumes' WHERE GRUPO IN (2, 3)");
             other->defaultTransaction().commit();
         }},
        {"gatilho", [&] { exec(db(), "INSERT INTO ITENS (ID, NOME, GRUPO) VALUES (70, 'Chuchu', 2)"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Starts each case from the table's present rows, since the first case leaves row 3 with
        // its old name.
        grupos.refresh();
        grupos.locate("GRUPO", 2);
        const QString antes3 = grupos.lookup("GRUPO", 3, "NOME").toString();
        const Bookmark b = grupos.bookmark();
        c.escreve();
        grupos.refreshRow();
        EXPECT_EQ(grupos.bookmark(), b);
        EXPECT_EQ(grupos.field("GRUPO").asInteger(), 2);
        EXPECT_EQ(grupos.field("NOME").asString(),
                  scalar(db(), "SELECT NOME FROM GRUPOS WHERE GRUPO = 2").toString());
        EXPECT_EQ(grupos.field("ITENS").asInteger(), scalar(db(), "SELECT ITENS FROM GRUPOS WHERE GRUPO = 2").toInt());
        EXPECT_EQ(grupos.field("ULTIMO").asString(),
                  scalar(db(), "SELECT ULTIMO FROM GRUPOS WHERE GRUPO = 2").toString());
        EXPECT_EQ(grupos.lookup("GRUPO", 3, "NOME").toString(), antes3);   // not read again
    }
    // Both writes have added up by now: the name comes from the first case, the last item from the
    // second.
    EXPECT_EQ(grupos.field("NOME").asString(), "Legumes");
    EXPECT_EQ(grupos.field("ULTIMO").asString(), "Chuchu");
}

TEST_F(DataSetRefreshRow, aRowDeletedMeanwhileGetsTheWholeRefresh)
{
    grupos.locate("GRUPO", 2);
    auto other = secondConnection();
    exec(*other, "DELETE FROM GRUPOS WHERE GRUPO = 2");
    other->defaultTransaction().commit();
    // There is no row left to read by itself, so the set goes from three rows to two and group 3
    // moves up to where group 2 stood.
    grupos.refreshRow();
    EXPECT_EQ(grupos.recordCount(), 2);
    EXPECT_EQ(grupos.field("GRUPO").asInteger(), 3);   // the same place
}

TEST_F(DataSetRefreshRow, detailsFollowOnlyAValueTheySelectBy)
{
    DataSource fonte(&grupos);
    DataSet porGrupo(&db());
    porGrupo.sql() = "SELECT ID, NOME FROM ITENS WHERE GRUPO = :GRUPO ORDER BY ID";
    porGrupo.setMasterSource(&fonte);
    DataSet porNome(&db());
    porNome.sql() = "SELECT ID, NOME FROM ITENS WHERE NOME = :NOME";
    porNome.setMasterSource(&fonte);
    int abreGrupo = 0, abreNome = 0;
    // Counts openings, the first included, so a detail that was read again stands at 2.
    porGrupo.afterOpen = [&](DataSet&) { ++abreGrupo; };
    porNome.afterOpen = [&](DataSet&) { ++abreNome; };
    grupos.locate("GRUPO", 1);
    porGrupo.open();
    porNome.open();
    EXPECT_TRUE(porNome.isEmpty());

    // Only NOME changes, to the name of item 6: porNome has to be read again, while porGrupo
    // selects by GRUPO, which is the same as before.
    exec(db(), "UPDATE GRUPOS SET NOME = 'Sal' WHERE GRUPO = 1");
    grupos.refreshRow();
    EXPECT_EQ(abreGrupo, 1);
    EXPECT_EQ(abreNome, 2);
    EXPECT_EQ(porNome.field("ID").asInteger(), 6);
    EXPECT_EQ(porGrupo.recordCount(), 3);

    grupos.refreshRow();   // nothing changed: nothing follows
    EXPECT_EQ(abreNome, 2);
}
