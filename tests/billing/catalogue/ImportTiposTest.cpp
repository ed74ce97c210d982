// The import's column types and conversions, without a screen or a database.
#include <QDate>
#include <gtest/gtest.h>

#include "billing/catalogue/imports/xImportTipos.h"
#include "platform/db/EngineError.h"

using namespace importexcel;

namespace {

// One column of sheet texts, the state of the binary option and the SQL type the column should
// get.
struct CasoColuna {
    QStringList valores;
    bool binario;
    QString tipo;
};

// A single value that doesn't fit turns the whole column into text, whatever the order: a date
// next to 7 gives VARCHAR(10), the length of the date. Decimals need the binary option. A minus
// sign already makes text, a column of blanks is CHAR(1), and text is never shorter than 2.
TEST(ImportTipos, ColumnTypeFollowsItsValues)
{
    const QList<CasoColuna> casos{
        {{"12", "7", "3,5"}, true, "DOUBLE PRECISION"},
        {{"12", "7", "3,5"}, false, "VARCHAR(3)"},
        {{"12/05/2020", "7"}, false, "VARCHAR(10)"},
        {{"7", "12/05/2020"}, false, "VARCHAR(10)"},
        {{"a", "b"}, false, "VARCHAR(2)"},
        {{"12", "7"}, false, "INTEGER"},
        {{"3,5", "7"}, true, "DOUBLE PRECISION"},
        {{"12/05/2020", "01/01/2021"}, false, "TIMESTAMP"},
        {{"12/05/2020", "3,5"}, true, "VARCHAR(10)"},
        {{"", "  "}, false, "CHAR(1)"},
        {{"-5"}, false, "VARCHAR(2)"},
    };
    for (const CasoColuna& c : casos)
        EXPECT_EQ(tipoDaColuna(c.valores, c.binario).tipo, c.tipo) << c.valores.join('|').toStdString();
    EXPECT_EQ(tipoDaColuna({"12345", " 7 "}, false).tamanho, 5);
    EXPECT_EQ(tipoDaColuna({"1"}, false).tamanho, 2);
}

// The arguments are the column's type code, scale and length. A negative scale takes precedence
// over the integer type: code 8 with scale -2 becomes NUMERIC(12,2).
TEST(ImportTipos, DestinationTypesAndHowTheyAreFilled)
{
    EXPECT_EQ(tipoDoCampo(37, 0, 70), "VARCHAR(70)");
    EXPECT_EQ(tipoDoCampo(7, 0, 2), "SMALLINT");
    EXPECT_EQ(tipoDoCampo(8, -2, 4), "NUMERIC(12,2)");
    EXPECT_EQ(tipoDoCampo(27, 0, 8), "FLOAT");
    EXPECT_EQ(tipoDoCampo(35, 0, 8), "TIMESTAMP");
    EXPECT_EQ(tipoDoCampo(261, 0, 8), "BLOB");
    EXPECT_EQ(conversaoDoTipo("NUMERIC(12,2)"), Conversao::Decimal);
    EXPECT_EQ(conversaoDoTipo("DOUBLE PRECISION"), Conversao::Decimal);
    EXPECT_EQ(conversaoDoTipo("TIMESTAMP"), Conversao::Data);
    EXPECT_EQ(conversaoDoTipo("CHAR(1)"), Conversao::Texto);
    EXPECT_EQ(conversaoDoTipo("BLOB"), Conversao::Nenhuma);
}

// An empty text converts to null, not to 0 or an early date, and "1x" is refused as a whole
// instead of being read as 1. In 43963,5 the half day becomes 12:00.
TEST(ImportTipos, ValuesConvertByType)
{
    EXPECT_EQ(converte("INTEGER", "12"), QVariant(12));
    EXPECT_EQ(converte("FLOAT", "3,5").toDouble(), 3.5);
    EXPECT_EQ(converte("DATE", "12/05/2020"), QVariant(QDate(2020, 5, 12)));
    // A spreadsheet day number, the fraction the time of day.
    EXPECT_EQ(converte("DATE", "43963"), QVariant(QDate(2020, 5, 12)));
    EXPECT_EQ(converte("TIMESTAMP", "43963,5").toDateTime(), QDateTime(QDate(2020, 5, 12), QTime(12, 0)));
    EXPECT_TRUE(converte("INTEGER", "").isNull());
    EXPECT_THROW(converte("INTEGER", "1x"), db::DataError);
    // With the third argument set, the same day number that was accepted above is an error.
    EXPECT_THROW(converte("DATE", "43963", true), db::DataError);
}

}  // namespace
