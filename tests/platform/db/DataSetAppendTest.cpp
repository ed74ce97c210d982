// Appending to a set whose select is not read to its end: the rest stays unread, and once
// read the rows stand in the select's order with the new row after them, once.
#include <gtest/gtest.h>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

namespace {

struct Selecao {
    const char* nome;
    const char* sql;   // with ORDER BY the select is sorted at open; without, the cursor may reach the new row
};

const Selecao kSelecoes[] = {
    {"ordenada", "SELECT ID, NOME, GRUPO, VALOR, ATUALIZADO FROM ITENS ORDER BY ID"},
    {"natural", "SELECT ID, NOME, GRUPO, VALOR, ATUALIZADO FROM ITENS"},
};

QList<int> ids(DataSet& ds)
{
    QList<int> out;
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.field("ID").asInteger();
    return out;
}

}  // namespace

class DataSetAppend : public support::BlankDatabaseTest, public ::testing::WithParamInterface<Selecao> {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        dbtest::createItems(db());
        ds.setDatabase(&db());
        ds.sql() = GetParam().sql;
        ds.setUpdateTable("ITENS", "ID");
        ds.setGeneratorField("ID", "GEN_ITENS");
        ds.setReadAhead(1);   // the six rows stand for a set larger than an open reads
        ds.open();
    }

    int appendRow(const char* nome)
    {
        ds.append();
        ds.field("NOME").setAsString(nome);
        ds.post();
        return ds.field("ID").asInteger();
    }

    DataSet ds;
};

TEST_P(DataSetAppend, leavesTheRestUnreadAndTheNewRowLast)
{
    ASSERT_TRUE(ds.canFetchMore());
    const int novo = appendRow("Pepino");
    EXPECT_TRUE(ds.canFetchMore());
    EXPECT_EQ(ds.fetchedDisplayRowCount(), 2);   // the first row read and the new one
    EXPECT_EQ(ds.recNo(), 2);

    EXPECT_EQ(ds.recordCount(), 7);
    EXPECT_EQ(ds.field("ID").asInteger(), novo);   // the cursor stays on it
    EXPECT_EQ(ds.recNo(), 7);                       // after the rows read in before it
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3, 4, 5, 6, novo}));
    ds.last();
    EXPECT_EQ(ds.field("NOME").asString(), "Pepino");
}

TEST_P(DataSetAppend, lastFindsTheNewRowsWithoutReadingTheRest)
{
    const int a = appendRow("Pepino");
    const int b = appendRow("Rabanete");
    ds.first();
    ds.last();
    EXPECT_EQ(ds.field("ID").asInteger(), b);
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.canFetchMore());
    ds.prior();
    EXPECT_EQ(ds.field("ID").asInteger(), a);
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3, 4, 5, 6, a, b}));
    EXPECT_EQ(ds.recordCountUpTo(3), 3);
}

TEST_P(DataSetAppend, rowsReadWhileAppendingGoBeforeTheNewRow)
{
    ds.append();
    ds.field("NOME").setAsString("Pepino");
    ds.fetchMore(2);   // a grid reads on while the user types
    EXPECT_EQ(ds.displayRow(), 3);
    ds.post();
    const int novo = ds.field("ID").asInteger();
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3, 4, 5, 6, novo}));
}

TEST_P(DataSetAppend, aNewRowDeletedBeforeTheRestIsReadLeavesTheOthers)
{
    const Bookmark primeiro = ds.bookmark();
    const int a = appendRow("Pepino");
    const int b = appendRow("Rabanete");
    ds.prior();
    ASSERT_EQ(ds.field("ID").asInteger(), a);
    ds.remove();
    EXPECT_TRUE(ds.canFetchMore());
    EXPECT_EQ(ds.field("ID").asInteger(), b);
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3, 4, 5, 6, b}));
    EXPECT_EQ(ds.recordCount(), 7);
    ds.gotoBookmark(primeiro);
    EXPECT_EQ(ds.field("ID").asInteger(), 1);
}

TEST_P(DataSetAppend, refreshReadsTheNewRowsFromTheDatabase)
{
    const int novo = appendRow("Pepino");
    ds.refresh();
    EXPECT_EQ(ds.field("ID").asInteger(), novo);
    EXPECT_EQ(ids(ds), (QList<int>{1, 2, 3, 4, 5, 6, novo}));
}

INSTANTIATE_TEST_SUITE_P(Selecoes, DataSetAppend, ::testing::ValuesIn(kSelecoes),
                         [](const auto& caso) { return std::string(caso.param.nome); });

// Without a key the insert gives back, the new row could not be told from the select's
// own copy of it: the rest is read before the row is added.
class DataSetAppendExplicit : public support::BlankDatabaseTest {};

TEST_F(DataSetAppendExplicit, readsTheRestFirst)
{
    dbtest::createItems(db());
    DataSet ds(&db());
    ds.sql() = "SELECT ID, NOME FROM ITENS";
    ds.insertSql() = "INSERT INTO ITENS (ID, NOME) VALUES (:ID, :NOME)";
    ds.open();
    ds.append();
    EXPECT_FALSE(ds.canFetchMore());
    ds.field("ID").setAsInteger(50);
    ds.field("NOME").setAsString("Pepino");
    ds.post();
    EXPECT_EQ(ds.recNo(), 7);
    EXPECT_EQ(ds.recordCount(), 7);
}
