// Rows the program puts in order once the select is read: by numbers, moments and texts,
// empty values first, rows equal in every key in the select's order, again at a refresh.
#include <gtest/gtest.h>

#include <QDateTime>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

class DataSetRowOrder : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        dbtest::createItems(db());
        SchemaLoader(db()).applyText(R"(
            CREATE TABLE DOSES (ID INTEGER NOT NULL PRIMARY KEY, ATENDIMENTO INTEGER, MOMENTO TIMESTAMP);
            INSERT INTO DOSES VALUES (1, 20, '2026-03-02 08:00');
            INSERT INTO DOSES VALUES (2, 10, '2026-03-02 14:00');
            INSERT INTO DOSES VALUES (3, 10, '2026-03-01 20:00');
            INSERT INTO DOSES VALUES (4, 10, NULL);
            INSERT INTO DOSES VALUES (5, NULL, '2026-03-01 08:00');
            INSERT INTO DOSES VALUES (6, 20, '2026-03-02 08:00');
            INSERT INTO DOSES VALUES (7, 10, '2026-03-02 02:00');
        )");
    }

    static QList<int> ids(DataSet& ds)
    {
        QList<int> out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.field("ID").asInteger();
        return out;
    }
};

TEST_F(DataSetRowOrder, theRowsComeInTheOrderOfTheirKeysWhateverTheSelectGave)
{
    struct Caso {
        const char* select;
        const char* ordem;
        QList<int> ids;
    };
    const Caso casos[] = {
        // Texts by their characters' codes: capitals before small letters.
        {"SELECT ID, NOME, GRUPO FROM ITENS ORDER BY ID DESC", "GRUPO;NOME", {6, 1, 2, 3, 4, 5}},
        // Rows equal in every key keep the select's order.
        {"SELECT ID, NOME, GRUPO FROM ITENS ORDER BY ID DESC", "GRUPO", {6, 3, 2, 1, 5, 4}},
        {"SELECT ID, NOME, GRUPO FROM ITENS ORDER BY ID", "GRUPO", {6, 1, 2, 3, 4, 5}},
        // Moments by their day, then their hour; an empty one first.
        {"SELECT ID, ATENDIMENTO, MOMENTO FROM DOSES ORDER BY ID DESC", "ATENDIMENTO;MOMENTO", {5, 4, 3, 7, 2, 6, 1}},
        {"SELECT ID, ATENDIMENTO, MOMENTO FROM DOSES", "MOMENTO;ID", {4, 5, 3, 7, 1, 6, 2}},
        // No order: the select's.
        {"SELECT ID, ATENDIMENTO, MOMENTO FROM DOSES ORDER BY ID DESC", "", {7, 6, 5, 4, 3, 2, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.select << " / " << c.ordem);
        DataSet ds(&db());
        ds.sql() = c.select;
        ds.setRowOrder(c.ordem);
        ds.setReadAhead(2);   // the order needs every row, however few are read ahead
        ds.open();
        EXPECT_EQ(ds.recNo(), 1);
        EXPECT_EQ(ids(ds), c.ids);
        EXPECT_EQ(ds.recordCount(), int(c.ids.size()));
        ds.last();
        EXPECT_EQ(ds.field("ID").asInteger(), c.ids.back());
    }
}

// A refresh reads the rows again and orders them anew; the cursor stays on its row, and
// a bookmark taken before still finds it.
TEST_F(DataSetRowOrder, aRefreshOrdersTheNewRowsAndKeepsTheCurrentOne)
{
    DataSet ds(&db());
    ds.sql() = "SELECT ID, ATENDIMENTO, MOMENTO FROM DOSES ORDER BY ID";
    ds.setUpdateTable("DOSES", "ID");
    ds.setRowOrder("ATENDIMENTO;MOMENTO");
    ds.open();
    ASSERT_TRUE(ds.locate("ID", 2));
    const Bookmark b = ds.bookmark();
    exec(db(), "INSERT INTO DOSES VALUES (8, 10, '2026-03-02 10:00')");
    exec(db(), "UPDATE DOSES SET ATENDIMENTO = 30 WHERE ID = 5");
    ds.refresh();
    EXPECT_EQ(ds.field("ID").asInteger(), 2);
    EXPECT_EQ(ids(ds), (QList<int>{4, 3, 7, 8, 2, 1, 6, 5}));
    ds.gotoBookmark(b);
    EXPECT_EQ(ds.field("ID").asInteger(), 2);
    EXPECT_EQ(ds.rowOrder(), "ATENDIMENTO;MOMENTO");
}
