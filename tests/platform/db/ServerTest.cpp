// What only a server shows: two workstations on one database, and who holds a lock.
#include <gtest/gtest.h>

#include "Tables.h"
#include "platform/db/RetryOnConflict.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

class Server : public support::ServerDatabaseTest {};

TEST_F(Server, remoteConnectionStringAttachesWithUtf8)
{
    EXPECT_EQ(scalar(db(), "SELECT TRIM(C.RDB$CHARACTER_SET_NAME) FROM MON$ATTACHMENTS A "
                           "JOIN RDB$CHARACTER_SETS C ON C.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID "
                           "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION").toString(), "UTF8");
    EXPECT_TRUE(db().databaseName().startsWith(server().server + ":"));
}

TEST_F(Server, lockConflictNamesTheHoldersTransactionAndAddress)
{
    dbtest::createItems(db());
    db().defaultTransaction().commit();
    auto holder = connect("Estacao1");
    auto other = connect("Estacao2");

    exec(*holder, "UPDATE ITENS SET NOME = 'Banana-da-terra' WHERE ID = 1");
    try {
        exec(*other, "UPDATE ITENS SET NOME = 'Banana-ouro' WHERE ID = 1");
        FAIL() << "no conflict";
    } catch (const EngineError& e) {
        std::string codes;
        for (long c : e.codes()) codes += std::to_string(c) + " ";
        EXPECT_EQ(e.gdscode(), gds::lock_conflict) << codes << e.text().toStdString();
        // The central handler reads the holder's transaction from the text's end.
        const qsizetype at = e.text().indexOf("number is ");
        ASSERT_GE(at, 0) << e.text().toStdString();
        const QString number = e.text().mid(at + 10, 30).trimmed();
        Statement st(*other);
        st.sql().setLines({"SELECT m1.\"MON$TRANSACTION_ID\", m1.\"MON$ATTACHMENT_ID\", m2.\"MON$REMOTE_ADDRESS\"",
                           "FROM \"MON$TRANSACTIONS\" m1",
                           "INNER JOIN \"MON$ATTACHMENTS\" m2 ON m1.\"MON$ATTACHMENT_ID\"=m2.\"MON$ATTACHMENT_ID\"",
                           "WHERE m1.\"MON$TRANSACTION_ID\" = :T"});
        st.param("T").setValue(number.toLongLong());
        st.execute();
        ASSERT_TRUE(st.next());
        EXPECT_TRUE(st.value(2).toString().startsWith("127.0.0.1")) << st.value(2).toString().toStdString();
    }

    // Once the holder commits, the other workstation may write.
    holder->defaultTransaction().commit();
    other->defaultTransaction().rollback();
    EXPECT_EQ(exec(*other, "UPDATE ITENS SET NOME = 'Banana-ouro' WHERE ID = 1"), 1);
}

TEST_F(Server, readCommittedSeesTheOtherWorkstationsCommits)
{
    dbtest::createItems(db());
    db().defaultTransaction().commit();
    auto other = connect("Estacao2");
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    exec(*other, "UPDATE ITENS SET NOME = 'Maçã' WHERE ID = 2");
    other->defaultTransaction().commitWork();
    ds.refresh();
    ds.locate("ID", 2);
    EXPECT_EQ(ds.field("NOME").asString(), "Maçã");
}

// A workstation whose attachment the server dropped (as after a restart) finds it dead,
// lets its open work go and attaches again; the other workstation is not touched.
TEST_F(Server, aDroppedAttachmentIsFoundDeadAndAttachedAgain)
{
    dbtest::createItems(db());
    db().defaultTransaction().commit();
    auto lost = connect("Estacao1");
    auto other = connect("Estacao2");
    DataSet ds(lost.get());
    dbtest::prepareItems(ds);
    ds.open();
    const qint64 id = scalar(*lost, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    EXPECT_TRUE(lost->alive());

    Statement kill(*other);
    kill.setSql("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID");
    kill.param("ID").setValue(id);
    kill.execute();
    other->defaultTransaction().commit();

    EXPECT_FALSE(lost->alive());
    EXPECT_THROW(scalar(*lost, "SELECT COUNT(*) FROM ITENS"), EngineError);
    lost->reconnect();
    EXPECT_TRUE(lost->alive());
    EXPECT_FALSE(ds.active());
    EXPECT_NE(scalar(*lost, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong(), id);
    ds.open();
    EXPECT_FALSE(ds.isEmpty());
    EXPECT_TRUE(other->alive());
}

namespace {

void dropAttachment(Database& lost, Database& other)
{
    const qint64 id = scalar(lost, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE").toLongLong();
    exec(other, "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID", {{"ID", id}});
    other.defaultTransaction().commit();
}

}  // namespace

// The commit of written rows that meets the dropped attachment says the save may have
// been stored; after reads only there is nothing to commit (the reads began no writing
// transaction), and nothing to fail.
TEST_F(Server, aCommitOfWrittenRowsOnALostConnectionIsASaveInFlight)
{
    dbtest::createItems(db());
    db().defaultTransaction().commit();
    auto other = connect("Estacao2");
    for (const bool escreve : {true, false}) {
        auto lost = connect("Estacao1");
        if (escreve)
            exec(*lost, "UPDATE ITENS SET VALOR = 9 WHERE ID = 1");
        else
            scalar(*lost, "SELECT COUNT(*) FROM ITENS");
        dropAttachment(*lost, *other);
        try {
            lost->defaultTransaction().commitWork();
            EXPECT_FALSE(escreve) << "committed on a dropped attachment";
        } catch (const EngineError& e) {
            EXPECT_TRUE(escreve);
            EXPECT_TRUE(e.connectionLost()) << e.gdscode() << " " << e.text().toStdString();
            EXPECT_TRUE(e.saveInFlight());
        }
    }
}

// A workstation's main transaction, committed after each save for the whole session (and
// started again after a reconnection), must not hold the server's garbage collection back
// to its first start. A cursor left open reads on the database's reading transaction: the
// save's commit ends the writing one all the same, and the cursor reads on.
TEST_F(Server, aRetainingCommitDoesNotHoldTheOldestSnapshot)
{
    dbtest::createItems(db());
    db().defaultTransaction().commit();
    auto other = connect("Estacao2");
    auto ws = connect("Estacao1");
    Transaction& principal = ws->defaultTransaction();
    exec(*ws, "UPDATE ITENS SET VALOR = 1 WHERE ID = 1");
    const qint64 primeira = scalar(*ws, "SELECT CURRENT_TRANSACTION FROM RDB$DATABASE").toLongLong();
    for (int i = 2; i <= 4; ++i) {
        principal.commitWork();
        exec(*ws, "UPDATE ITENS SET VALOR = :V WHERE ID = 1", {{"V", i}});
    }
    principal.commitWork();
    EXPECT_GT(dbtest::oldestSnapshot(*other), primeira);

    Statement cursor(*ws);
    cursor.setSql("SELECT ID FROM ITENS ORDER BY ID");
    cursor.execute();
    ASSERT_TRUE(cursor.next());
    exec(*ws, "UPDATE ITENS SET VALOR = 5 WHERE ID = 1");
    const qint64 comCursor = scalar(*ws, "SELECT CURRENT_TRANSACTION FROM RDB$DATABASE").toLongLong();
    principal.commitWork();
    EXPECT_FALSE(principal.active());
    exec(*ws, "UPDATE ITENS SET VALOR = 6 WHERE ID = 2");
    principal.commitWork();
    EXPECT_GT(dbtest::oldestSnapshot(*other), comCursor);
    int lidas = 1;
    while (cursor.next())
        ++lidas;
    EXPECT_GT(lidas, 1);
    EXPECT_EQ(principal.openCursors(), 0);
    EXPECT_EQ(scalar(*other, "SELECT COUNT(*) FROM ITENS WHERE ID = 1 AND VALOR = 5").toInt(), 1);
}

// Work run again on a conflict whose commit meets the dropped attachment: the caller is
// told of the commit's loss (the save may be stored), not of the rollback that cannot reach
// the server after it.
TEST_F(Server, aCommitLostUnderTheRetryIsReportedAsASaveInFlight)
{
    dbtest::createItems(db());
    db().defaultTransaction().commit();
    auto other = connect("Estacao2");
    auto lost = connect("Estacao1");
    try {
        retryOnConflict(*lost, 3, [&](Transaction& tr) {
            exec(*lost, "UPDATE ITENS SET VALOR = 9 WHERE ID = 1", {}, &tr);
            dropAttachment(*lost, *other);
            tr.commit();
        });
        ADD_FAILURE() << "committed on a dropped attachment";
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.gdscode() << " " << e.text().toStdString();
        EXPECT_TRUE(e.saveInFlight());
    }
}

// Without the server's variables the tests above skip on a developer's machine; under
// CI they fail, so that they never pass by not running.
TEST(ServerRequirement, missingServerFailsOnlyUnderCi)
{
    const QByteArray anterior = qgetenv("CI");
    const bool havia = qEnvironmentVariableIsSet("CI");
    const std::pair<const char*, bool> casos[] = {{"true", true}, {"TRUE", true}, {"false", false}, {"", false}};
    for (const auto& [valor, exigido] : casos) {
        qputenv("CI", valor);
        EXPECT_EQ(support::serverRequired(), exigido) << valor;
    }
    qunsetenv("CI");
    EXPECT_FALSE(support::serverRequired());
    if (havia)
        qputenv("CI", anterior);
}
