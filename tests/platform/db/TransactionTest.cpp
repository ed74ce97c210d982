// Connections attach on first use; transactions keep or close the datasets on them.
#include <gtest/gtest.h>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

class Transactions : public support::BlankDatabaseTest {};

TEST_F(Transactions, connectionAttachesOnFirstUseAndReportsBothWays)
{
    QStringList events;
    db().afterConnect = [&](Database& d) { events << QStringLiteral("connect %1").arg(d.tag); };
    db().afterDisconnect = [&](Database& d) { events << QStringLiteral("disconnect %1").arg(d.tag); };
    // Nothing here asks for a connection: the scalar query below attaches as a side effect, so
    // this check has to come before it.
    EXPECT_FALSE(db().connected());

    EXPECT_EQ(scalar(db(), "SELECT 1 + 1 FROM RDB$DATABASE").toInt(), 2);
    EXPECT_TRUE(db().connected());
    db().disconnect();

    EXPECT_FALSE(db().connected());
    // Each hook runs once, and takes its number from the tag of the Database it is handed, which
    // is 1 for db().
    EXPECT_EQ(events, QStringList({"connect 1", "disconnect 1"}));
}

TEST_F(Transactions, connectionUsesUtf8AndDefaultsToReadCommittedRecordVersionNoWait)
{
    // The values come from the server's monitoring tables, for the very attachment and transaction
    // that run the query, so they show what the server applied and not what the client asked for.
    // The lambda ends the statement before the values are compared.
    const QVariantList row = [&] {
        Statement st(db());
        st.setSql("SELECT C.RDB$CHARACTER_SET_NAME, T.MON$ISOLATION_MODE, T.MON$LOCK_TIMEOUT "
                  "FROM MON$ATTACHMENTS A JOIN RDB$CHARACTER_SETS C ON C.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID "
                  "JOIN MON$TRANSACTIONS T ON T.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID "
                  "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TRANSACTION_ID = CURRENT_TRANSACTION");
        st.execute();
        EXPECT_TRUE(st.next());
        // The character set name is a blank-padded CHAR column in the system tables; without the
        // trim it would not equal "UTF8".
        return QVariantList{st.value(0).toString().trimmed(), st.value(1), st.value(2)};
    }();
    EXPECT_EQ(row[0].toString(), "UTF8");
    EXPECT_EQ(row[1].toInt(), 2);    // read committed, record version
    EXPECT_EQ(row[2].toInt(), 0);    // no wait
}

TEST_F(Transactions, commitWorkKeepsTheDatasetOnItsRow)
{
    dbtest::createItems(db());
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    ds.locate("ID", 4);
    ds.edit();
    ds.field("NOME").setAsString("Alface crespa");
    ds.post();

    db().defaultTransaction().commitWork();

    EXPECT_TRUE(ds.active());
    EXPECT_EQ(ds.field("ID").asInteger(), 4);
    EXPECT_EQ(ds.recNo(), 4);
    ds.next();   // the cursor still moves over the rows read before the commit
    EXPECT_EQ(ds.field("NOME").asString(), "Couve");
    // The connection that wrote the row would see its own change even uncommitted. Reading through
    // a second attachment is what proves that commitWork made it permanent.
    auto other = secondConnection();
    EXPECT_EQ(scalar(*other, "SELECT NOME FROM ITENS WHERE ID = 4").toString(), "Alface crespa");
}

TEST_F(Transactions, commitWorkKeepsAPartlyReadCursorReading)
{
    SchemaLoader(db()).applyText("CREATE TABLE N (I INTEGER);");
    exec(db(), "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 500) DO BEGIN INSERT INTO N VALUES (:I); I = I + 1; END END");
    DataSet ds(&db());
    ds.sql() = "SELECT I FROM N ORDER BY I";
    ds.open();
    // The commit falls between open and last(), so rows that the open left unread must still be
    // fetched afterwards. A commit that closed the cursor would stop the set short of 499.
    db().defaultTransaction().commitWork();
    ds.last();
    EXPECT_EQ(ds.field("I").asInteger(), 499);
    EXPECT_EQ(ds.recordCount(), 500);
}

// The small sets a session keeps open (a company, an attendance, its plan) are read whole
// when they open, so that their cursors do not make every retaining commit keep the
// server's oldest snapshot at the transaction's first start.
TEST_F(Transactions, smallSetsKeptOpenDoNotHoldTheOldestSnapshot)
{
    dbtest::createItems(db());
    // A full commit ends the transaction that created the table, so the sets below open in a new
    // one.
    db().defaultTransaction().commit();
    auto other = secondConnection();
    DataSet um(&db());
    um.sql() = "SELECT ID, NOME, VALOR FROM ITENS WHERE ID = 1";
    um.setUpdateTable("ITENS", "ID");
    DataSet todos(&db());
    dbtest::prepareItems(todos);
    um.open();
    todos.open();
    todos.locate("ID", 2);
    EXPECT_FALSE(um.canFetchMore());
    EXPECT_FALSE(todos.canFetchMore());
    // This transaction number is the mark: had a set kept its cursor open through the commits
    // below, the oldest snapshot could not move past it.
    const qint64 primeira = scalar(db(), "SELECT CURRENT_TRANSACTION FROM RDB$DATABASE").toLongLong();
    // The rounds write 2, 3 and 4 to the same row, each with its own retaining commit, so the
    // other connection finally reads 4.
    for (int i = 2; i <= 4; ++i) {
        um.edit();
        um.field("VALOR").setValue(i);
        um.post();
        db().defaultTransaction().commitWork();
    }
    EXPECT_GT(dbtest::oldestSnapshot(*other), primeira);
    EXPECT_TRUE(um.active());
    EXPECT_EQ(todos.field("ID").asInteger(), 2);
    EXPECT_EQ(todos.recordCount(), 6);
    EXPECT_EQ(scalar(*other, "SELECT CAST(VALOR AS INTEGER) FROM ITENS WHERE ID = 1").toInt(), 4);
}

// A set larger than an open reads is read on demand, its cursor open meanwhile.
TEST_F(Transactions, aSetLargerThanItsReadAheadIsReadOnDemand)
{
    dbtest::createItems(db());
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    // With six rows and a read-ahead of 4, the open fetches four and leaves two for later. The
    // call to last() fetches those and ends the cursor, after which the count is the full 6.
    ds.setReadAhead(4);
    ds.open();
    EXPECT_TRUE(ds.canFetchMore());
    EXPECT_EQ(ds.fetchedDisplayRowCount(), 4);
    ds.last();
    EXPECT_FALSE(ds.canFetchMore());
    EXPECT_EQ(ds.recordCount(), 6);
}

TEST_F(Transactions, hardCommitAndRollbackCloseTheDatasets)
{
    dbtest::createItems(db());
    DataSet ds(&db());
    dbtest::prepareItems(ds);
    ds.open();
    db().defaultTransaction().commit();
    EXPECT_FALSE(ds.active());

    // The commit closed the set, so it is opened again to give the rollback something to close.
    ds.open();
    db().defaultTransaction().rollback();
    EXPECT_FALSE(ds.active());
}

TEST_F(Transactions, rollbackAndRollbackRetainingUndoTheWrites)
{
    dbtest::createItems(db());
    Transaction& tr = db().defaultTransaction();
    exec(db(), "DELETE FROM ITENS WHERE ID = 1");
    tr.rollbackWork();
    EXPECT_EQ(support::countRows(db(), "ITENS"), 6);
    exec(db(), "DELETE FROM ITENS WHERE ID = 2");
    tr.rollback();
    // Checked before the next count, because that query needs a transaction again. After
    // rollbackWork above there is no such check: that call undoes the delete by a retaining
    // rollback.
    EXPECT_FALSE(tr.active());
    EXPECT_EQ(support::countRows(db(), "ITENS"), 6);
}

TEST_F(Transactions, twoPhaseTransactionWritesBothDatabasesOrNeither)
{
    SchemaLoader(db()).applyText("CREATE TABLE SAIDA_T (ITEM INTEGER, QUANT INTEGER);");
    SchemaLoader(stockDb()).applyText("CREATE TABLE ESTOQUE_T (ITEM INTEGER PRIMARY KEY, QUANT INTEGER);"
                                      "INSERT INTO ESTOQUE_T VALUES (7, 10);");
    // One transaction spans both databases. A statement takes part when it is given &both as its
    // last argument; without it the write would fall outside the joint commit or rollback.
    Transaction both({&db(), &stockDb()});
    exec(db(), "INSERT INTO SAIDA_T VALUES (7, 3)", {}, &both);
    exec(stockDb(), "UPDATE ESTOQUE_T SET QUANT = QUANT - 3 WHERE ITEM = 7", {}, &both);
    both.commit();

    EXPECT_EQ(scalar(db(), "SELECT SUM(QUANT) FROM SAIDA_T").toInt(), 3);
    // The stock goes from 10 to 7 as the outgoing 3 is recorded, so the two databases agree.
    EXPECT_EQ(scalar(stockDb(), "SELECT QUANT FROM ESTOQUE_T WHERE ITEM = 7").toInt(), 7);

    // The same object is used again after its commit without an explicit start. Had this second
    // round been kept, the sum would be 5 and the stock 5; the rollback leaves 3 and 7.
    exec(db(), "INSERT INTO SAIDA_T VALUES (7, 2)", {}, &both);
    exec(stockDb(), "UPDATE ESTOQUE_T SET QUANT = QUANT - 2 WHERE ITEM = 7", {}, &both);
    both.rollback();

    EXPECT_EQ(scalar(db(), "SELECT SUM(QUANT) FROM SAIDA_T").toInt(), 3);
    EXPECT_EQ(scalar(stockDb(), "SELECT QUANT FROM ESTOQUE_T WHERE ITEM = 7").toInt(), 7);
}

TEST_F(Transactions, disconnectCommitsTheOpenWork)
{
    SchemaLoader(db()).applyText("CREATE TABLE N (I INTEGER);");
    exec(db(), "INSERT INTO N VALUES (1)");
    // The insert has no commit of its own. The count below attaches anew and finds the row, so
    // disconnecting must have committed it.
    db().disconnect();
    EXPECT_EQ(support::countRows(db(), "N"), 1);
}
