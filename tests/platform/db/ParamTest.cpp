// Values of every type go in as bound parameters and come back as the fields' types.
#include <gtest/gtest.h>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

namespace {

// One case of the round trip: the value is bound to the column, and the dataset must then report
// the given type and give back the expected value.
struct Typed {
    const char* column;
    QVariant value;
    FieldType type;
    QVariant expected;   // invalid: the value itself
};

// Since 7 and 256 share no factor, each run of 256 bytes holds every byte value once, zero
// included, so a value cut at a zero byte or changed as text would show. The 200000 bytes are also
// more than one blob segment can carry.
QByteArray binary()
{
    QByteArray b;
    for (int i = 0; i < 200000; ++i)
        b.append(char(i * 7 % 256));
    return b;
}

// 33 characters repeated 3000 times make 99000, and the accented letters take more than one byte
// each in UTF-8.
QString longText()
{
    return QString("Sessão de fisioterapia, evolução ").repeated(3000);   // beyond one blob segment
}

// The cases aim at the edges of each type: 9000000000 does not fit in 32 bits, and 0.1 + 0.2 comes
// back equal only if no digit of the double is lost. The last two rows have neither value nor
// expected value, which makes them the null cases.
const Typed kValues[] = {
    {"I", 42, FieldType::Integer, {}},
    {"I", -7, FieldType::Integer, {}},
    {"S", 12, FieldType::SmallInt, {}},
    {"B", Q_INT64_C(9000000000), FieldType::LargeInt, {}},
    {"N2", QVariant::fromValue(util::Currency::parse("1234.56")), FieldType::Bcd, {}},
    {"N2", QVariant::fromValue(util::Currency::parse("-0.05")), FieldType::Bcd, {}},
    {"N4", QVariant::fromValue(util::Currency::parse("98765432.1234")), FieldType::Bcd, {}},
    {"N2", 19.9, FieldType::Bcd, QVariant::fromValue(util::Currency::parse("19.90"))},
    {"D", 0.1 + 0.2, FieldType::Float, {}},
    {"V", QString("Pão de queijo à mineira"), FieldType::String, {}},
    {"V", QString(""), FieldType::String, {}},
    {"C", QString("AB"), FieldType::String, QString("AB")},     // CHAR(5): the padding is dropped
    {"DT", QDate(2026, 2, 28), FieldType::Date, {}},
    {"DT", QString("15/12/2026"), FieldType::Date, QDate(2026, 12, 15)},   // Brazilian text, not month/day
    {"TM", QTime(14, 5, 9, 120), FieldType::Time, {}},
    {"TS", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), FieldType::DateTime, {}},
    {"TS", QString("01/02/2026 08:30:00"), FieldType::DateTime, QDateTime(QDate(2026, 2, 1), QTime(8, 30))},
    {"BO", true, FieldType::Boolean, {}},
    {"MEMO", longText(), FieldType::Memo, {}},
    {"BIN", binary(), FieldType::Blob, {}},
    {"I", QVariant(), FieldType::Integer, {}},
    {"MEMO", QVariant(), FieldType::Memo, {}},
};

// The database fixture is already a test class, so only the parameter interface is added to it.
// TEST_F can use this class too, as long as it does not call GetParam().
class Parameters : public support::BlankDatabaseTest, public ::testing::WithParamInterface<Typed> {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        // One column for each type under test, all nullable except the key, so a case can insert K
        // and its own column alone.
        SchemaLoader(db()).applyText(
            "CREATE TABLE TIPOS (K INTEGER NOT NULL PRIMARY KEY, I INTEGER, S SMALLINT, B BIGINT, N2 NUMERIC(15,2),"
            " N4 NUMERIC(18,4), D DOUBLE PRECISION, V VARCHAR(60), C CHAR(5), DT DATE, TM TIME, TS TIMESTAMP,"
            " BO BOOLEAN, MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY);");
    }
};

}  // namespace

TEST_P(Parameters, roundTripThroughAParameterAndADataSet)
{
    const Typed& t = GetParam();
    const QString column = t.column;
    // A parameter can stand for a value but not for a column, so the column's name from kValues is
    // put into the text and only the value is bound.
    exec(db(), QString("INSERT INTO TIPOS (K, %1) VALUES (1, :V)").arg(column), {{"V", t.value}});

    DataSet ds(&db());
    ds.sql() = QString("SELECT %1 FROM TIPOS WHERE K = :K").arg(column);
    ds.param("K").setValue(1);
    ds.open();
    const Field& f = ds.field(column);
    EXPECT_EQ(f.dataType(), t.type);
    // An invalid expected value means the value itself must come back. In the null cases both are
    // invalid, so the result is null and the next branch takes it.
    const QVariant expected = t.expected.isValid() ? t.expected : t.value;
    if (expected.isNull())
        EXPECT_TRUE(f.isNull());
    else if (t.type == FieldType::Bcd)
        EXPECT_EQ(f.asCurrency(), expected.value<util::Currency>());
    else
        EXPECT_EQ(f.value(), expected);

    // And the same value found again through a parameter of the where clause.
    if (!expected.isNull() && t.type != FieldType::Memo && t.type != FieldType::Blob) {
        // The search uses the expected value, so text given as 15/12/2026 is looked for as a date.
        // Nulls are left out because "= NULL" matches no row, and the long columns are not
        // compared this way.
        EXPECT_EQ(scalar(db(), QString("SELECT COUNT(*) FROM TIPOS WHERE %1 = :V").arg(column), {{"V", expected}}).toInt(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, Parameters, ::testing::ValuesIn(kValues));

// One prepared statement run again and again with values of changing kinds and lengths,
// as a dataset posting many rows runs its insert: every row stores its own values.
TEST_F(Parameters, oneStatementRunWithChangingValuesStoresEachRowAsGiven)
{
    struct Linha {
        QVariant i, v, n2, ts;
    };
    const QDateTime quando(QDate(2026, 3, 1), QTime(7, 30));
    const Linha linhas[] = {
        {1, QString("Dipirona 500 mg"), QVariant::fromValue(util::Currency::parse("10.50")), quando},
        {2, QString("AAS"), QVariant::fromValue(util::Currency::parse("0.05")), quando.addDays(1)},
        {QVariant(), QString("Omeprazol 20 mg em jejum, antes do café"), QVariant(), QVariant()},
        {QString("15"), QString(""), 19.9, QString("02/03/2026 08:00:00")},
        {Q_INT64_C(4), QVariant(), QVariant::fromValue(util::Currency::parse("-1.25")), quando},
        {5, QString("Pão"), QVariant::fromValue(util::Currency::parse("3")), quando},
    };
    Statement st(db());
    st.setSql("INSERT INTO TIPOS (K, I, V, N2, TS) VALUES (:K, :I, :V, :N2, :TS)");
    int k = 0;
    for (const Linha& l : linhas) {
        st.param("K").setValue(++k);
        st.param("I").setValue(l.i);
        st.param("V").setValue(l.v);
        st.param("N2").setValue(l.n2);
        st.param("TS").setValue(l.ts);
        st.execute();
    }
    DataSet ds(&db());
    ds.sql() = "SELECT K, I, V, N2, TS FROM TIPOS ORDER BY K";
    ds.open();
    // Walks the rows next to the array; this relies on ORDER BY K, since K was numbered in the
    // array's order.
    for (const Linha& l : linhas) {
        SCOPED_TRACE(ds.field("K").asInteger());
        EXPECT_EQ(ds.field("I").isNull(), l.i.isNull());
        if (!l.i.isNull()) {
            EXPECT_EQ(ds.field("I").asInteger(), l.i.toInt());
        }
        // Row 4 has an empty text and row 5 a null. Both read as an empty string, so only the null
        // check tells them apart.
        EXPECT_EQ(ds.field("V").isNull(), l.v.isNull());
        EXPECT_EQ(ds.field("V").asString(), l.v.toString());
        EXPECT_EQ(ds.field("N2").isNull(), l.n2.isNull());
        // Row 4 gives N2 as a double, which is not compared here but by its exact amount after the
        // loop.
        if (l.n2.typeId() == qMetaTypeId<util::Currency>()) {
            EXPECT_EQ(ds.field("N2").asCurrency(), l.n2.value<util::Currency>());
        }
        EXPECT_EQ(ds.field("TS").isNull(), l.ts.isNull());
        ds.next();
    }
    ds.first();
    // Row 4 was given as 19.9 and as text: the amount must be exactly 19.90, and 02/03/2026 must
    // be read as 2 March, not 3 February.
    ds.locate("K", 4);
    EXPECT_EQ(ds.field("N2").asCurrency(), util::Currency::parse("19.90"));
    EXPECT_EQ(ds.field("TS").asDateTime(), QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    ds.locate("K", 1);
    EXPECT_EQ(ds.field("TS").asDateTime(), quando);
}

class ParameterText : public support::BlankDatabaseTest {};

TEST_F(ParameterText, namesOutsideQuotesAndCommentsBecomePlaceholders)
{
    const ParsedSql p = parseParameters(
        "SELECT ':NAO', \"A:B\" FROM T -- :NAO\n WHERE A = :A /* :NAO */ AND B = :b OR A = :A");
    // Every use is listed in the order of the placeholders, so A appears twice, and :b is listed
    // as B. Text in quotes, quoted names and both kinds of comment pass through unchanged.
    EXPECT_EQ(p.occurrences, QStringList({"A", "B", "A"}));
    EXPECT_EQ(p.text, "SELECT ':NAO', \"A:B\" FROM T -- :NAO\n WHERE A = ? /* :NAO */ AND B = ? OR A = ?");
}

TEST_F(ParameterText, aNameUsedTwiceIsOneParameter)
{
    // One value fills both placeholders: 21 + 21 = 42.
    EXPECT_EQ(scalar(db(), "SELECT CAST(:X AS INTEGER) + CAST(:X AS INTEGER) FROM RDB$DATABASE", {{"X", 21}}).toInt(), 42);
}

TEST_F(ParameterText, anUnknownParameterIsRefused)
{
    // The text has A but the value is given for B; a name the text does not have is an error and
    // is not passed over.
    EXPECT_THROW(exec(db(), "SELECT 1 FROM RDB$DATABASE WHERE 1 = :A", {{"B", 1}}), DataError);
}

TEST_F(ParameterText, valuesNeverBecomePartOfTheText)
{
    SchemaLoader(db()).applyText("CREATE TABLE T (V VARCHAR(60));");
    // Put into the text, this would close the string and empty the table. Bound, it is stored as
    // it stands, so both rows remain and it reads back unchanged.
    const QString hostile = "x'); DELETE FROM T; --";
    exec(db(), "INSERT INTO T VALUES ('keep')");
    exec(db(), "INSERT INTO T VALUES (:V)", {{"V", hostile}});
    EXPECT_EQ(support::countRows(db(), "T"), 2);
    EXPECT_EQ(scalar(db(), "SELECT V FROM T WHERE V <> 'keep'").toString(), hostile);
}

TEST_F(ParameterText, returningValuesAreReadFromTheStatement)
{
    SchemaLoader(db()).applyText("CREATE TABLE T (K INTEGER, V VARCHAR(10)); CREATE SEQUENCE G;");
    Statement st(db());
    st.setSql("INSERT INTO T (K, V) VALUES (NEXT VALUE FOR G, :V) RETURNING K, V");
    st.param("V").setValue("um");
    st.execute();
    // The returned row is there right after execute(), with no call to next(). A new sequence
    // gives 1 first.
    ASSERT_TRUE(st.hasRow());
    EXPECT_EQ(st.value("K").toInt(), 1);
    EXPECT_EQ(st.value("V").toString(), "um");
    EXPECT_EQ(st.rowsAffected(), 1);
}

// The count of rows a write touched is that of the write run last, also when it is asked
// after a select ran on the same statement, after a commit, or once the text changed.
TEST_F(ParameterText, rowsAffectedCountsTheLastWrite)
{
    SchemaLoader(db()).applyText("CREATE TABLE T (K INTEGER, V VARCHAR(10));"
                                 "INSERT INTO T VALUES (1, 'a'); INSERT INTO T VALUES (2, 'a');"
                                 "INSERT INTO T VALUES (3, 'b');");
    Statement st(db());
    st.setSql("UPDATE T SET V = 'c' WHERE V = :V");
    st.param("V").setValue("a");
    st.execute();
    EXPECT_EQ(st.rowsAffected(), 2);
    // Asking does not use the count up.
    EXPECT_EQ(st.rowsAffected(), 2);
    st.param("V").setValue("nenhum");
    st.execute();
    // A write that touches nothing gives 0, not the 2 of the run before.
    EXPECT_EQ(st.rowsAffected(), 0);
    st.param("V").setValue("b");
    st.execute();
    db().defaultTransaction().commit();
    // Row 3 was the only one with b; its count is asked for only after the commit.
    EXPECT_EQ(st.rowsAffected(), 1);
    st.param("V").setValue("c");
    st.execute();
    st.setSql("SELECT K FROM T");
    // By now all three rows hold c, so the last update touched 3. The count outlives the change of
    // text and falls to 0 only when the select runs.
    EXPECT_EQ(st.rowsAffected(), 3);
    st.execute();
    EXPECT_EQ(st.rowsAffected(), 0);   // a select writes nothing
    // exec() returns the same kind of count: rows 2 and 3 are deleted.
    EXPECT_EQ(exec(db(), "DELETE FROM T WHERE K > :K", {{"K", 1}}), 2);
}
