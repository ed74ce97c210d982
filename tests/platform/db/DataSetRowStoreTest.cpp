// The rows a dataset reads keep their values in blocks it uses again at every read: a set
// read again, wider or narrower than before, edited, thinned or given a calculated field
// while open, holds exactly what the table holds.
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "platform/db/DataSet.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"

using namespace db;

namespace {

constexpr int kRows = 3000;   // several blocks of five values a row

QString nameOf(int id)
{
    return QStringLiteral("Paciente número %1").arg(id);
}

}  // namespace

class DataSetRowStore : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        SchemaLoader(db()).applyText(
            "CREATE TABLE LINHAS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), VALOR NUMERIC(15,2),"
            " DATA DATE, QUANT BIGINT);");
        exec(db(), QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                  "INSERT INTO LINHAS VALUES (:I, 'Paciente número ' || :I, :I * 1.25, "
                                  "DATEADD(:I DAY TO DATE '2020-01-01'), IIF(MOD(:I, 7) = 0, NULL, :I * 1000)); "
                                  "I = I + 1; END END")
                          .arg(kRows));
        rows.setDatabase(&db());
        rows.sql() = QStringLiteral("SELECT ID, NOME, VALOR, DATA, QUANT FROM LINHAS WHERE ID <= :N ORDER BY ID");
        rows.setUpdateTable(QStringLiteral("LINHAS"), QStringLiteral("ID"));
    }

    // Every row read holds its own values, null where the table has none.
    void expectRows(int count)
    {
        ASSERT_EQ(rows.recordCount(), count);
        int id = 0;
        for (rows.first(); !rows.eof(); rows.next()) {
            ++id;
            ASSERT_EQ(rows.field("ID").asInteger(), id);
            ASSERT_EQ(rows.field("NOME").asString(), nameOf(id));
            ASSERT_EQ(rows.field("VALOR").asCurrency(), util::Currency::fromScaled(qint64(id) * 125, 2));
            ASSERT_EQ(rows.field("DATA").asDate(), QDate(2020, 1, 1).addDays(id));
            if (id % 7 == 0)
                ASSERT_TRUE(rows.field("QUANT").isNull()) << id;
            else
                ASSERT_EQ(rows.field("QUANT").value().toLongLong(), qint64(id) * 1000);
        }
    }

    void openUpTo(int count)
    {
        rows.close();
        rows.params()[QStringLiteral("N")].setValue(count);
        rows.open();
    }

    DataSet rows;
};

TEST_F(DataSetRowStore, aSetReadAgainHoldsTheNewReadWhateverItsSize)
{
    for (const int count : {kRows, 10, kRows, 0, 500, kRows}) {
        SCOPED_TRACE(count);
        openUpTo(count);
        expectRows(count);
    }
}

TEST_F(DataSetRowStore, rowsEditedDeletedAndWidenedKeepTheirValues)
{
    openUpTo(kRows);
    rows.last();
    ASSERT_TRUE(rows.locate(QStringLiteral("ID"), 2500));
    rows.edit();
    rows.field("NOME").setAsString(QStringLiteral("Paciente alterado"));
    rows.post();
    ASSERT_TRUE(rows.locate(QStringLiteral("ID"), 1200));
    rows.remove();
    // A calculated field added while the set is open widens every row read.
    rows.addField(QStringLiteral("DOBRO"), FieldType::Bcd, 0, FieldKind::Calculated);
    ASSERT_TRUE(rows.locate(QStringLiteral("ID"), 2999));
    EXPECT_EQ(rows.field("NOME").asString(), nameOf(2999));
    EXPECT_TRUE(rows.field("DOBRO").isNull());
    ASSERT_TRUE(rows.locate(QStringLiteral("ID"), 2500));
    EXPECT_EQ(rows.field("NOME").asString(), QStringLiteral("Paciente alterado"));
    EXPECT_FALSE(rows.locate(QStringLiteral("ID"), 1200));
    EXPECT_EQ(rows.recordCount(), kRows - 1);

    // Read again, the set holds what the table holds.
    openUpTo(kRows);
    ASSERT_TRUE(rows.locate(QStringLiteral("ID"), 2500));
    EXPECT_EQ(rows.field("NOME").asString(), QStringLiteral("Paciente alterado"));
    EXPECT_EQ(rows.recordCount(), kRows - 1);
    ASSERT_TRUE(rows.locate(QStringLiteral("ID"), 1201));
    EXPECT_EQ(rows.field("NOME").asString(), nameOf(1201));
}
