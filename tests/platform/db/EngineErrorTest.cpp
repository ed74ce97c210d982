// Engine failures carry the codes the central handler maps to the system's messages.
#include <gtest/gtest.h>

#include "Tables.h"
#include "fixtures/DatabaseTest.h"

using namespace db;

namespace {

struct Failure {
    const char* name;
    const char* sql;
    long gdscode;
    int sqlcode;
};

const Failure kFailures[] = {
    {"unique_violation", "INSERT INTO ITENS (ID, NOME) VALUES (1, 'Outra')", gds::unique_key_violation, -803},
    {"unique_index", "INSERT INTO ITENS (ID, NOME) VALUES (99, 'Banana')", gds::no_dup, -803},
    {"missing_table", "SELECT * FROM NAOEXISTE", gds::dsql_relation_err, -204},
    {"null_in_required_column", "INSERT INTO ITENS (ID) VALUES (98)", gds::not_valid, -625},
    {"text_too_long", "UPDATE ITENS SET NOME = '12345678901234567890123456789012345678901' WHERE ID = 1",
     gds::arith_except, -802},
};

class EngineErrors : public support::BlankDatabaseTest, public ::testing::WithParamInterface<Failure> {};

}  // namespace

TEST_P(EngineErrors, carryTheFirstCodeTheSqlCodeAndTheText)
{
    const Failure& f = GetParam();
    dbtest::createItems(db());
    try {
        exec(db(), f.sql);
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.gdscode(), f.gdscode) << e.text().toStdString();
        EXPECT_EQ(e.sqlcode(), f.sqlcode);
        EXPECT_FALSE(e.text().isEmpty());
        EXPECT_FALSE(e.text().contains(QRegularExpression("[^\r]\n")));   // lines end with CR LF
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, EngineErrors, ::testing::ValuesIn(kFailures),
                         [](const auto& i) { return std::string(i.param.name); });

class EngineErrorText : public support::BlankDatabaseTest {};

TEST_F(EngineErrorText, missingTableNamesTheObjectOnItsOwnLine)
{
    try {
        scalar(db(), "SELECT * FROM NAOEXISTE");
        FAIL() << "no error";
    } catch (const EngineError& e) {
        const QStringList lines = e.text().split("\r\n");
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[3], "NAOEXISTE");   // the central handler shows line 4 as the name
        EXPECT_TRUE(e.hasCode(gds::dsql_relation_err));
    }
}

TEST_F(EngineErrorText, unknownDatabaseFileFailsAtFirstUse)
{
    Database missing;
    missing.setDatabaseName(dir().filePath("naoexiste.fdb"));
    try {
        missing.connect();
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.gdscode(), gds::io_error);
        EXPECT_FALSE(missing.connected());
    }
}

TEST_F(EngineErrorText, aRowThatFailsToConvertIsReportedAndTheStatementReadsOnAfterwards)
{
    SchemaLoader(db()).applyText("CREATE TABLE T (S VARCHAR(10));");
    for (const char* s : {"1", "2", "x"})
        exec(db(), "INSERT INTO T VALUES (:S)", {{"S", s}});
    Statement st(db());
    st.setSql("SELECT CAST(S AS INTEGER) FROM T");
    st.execute();
    ASSERT_TRUE(st.next());
    ASSERT_TRUE(st.next());
    try {
        st.next();
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.sqlcode(), -413) << e.text().toStdString();   // conversion error
    }
    // The same statement object, fetching again after the failure.
    st.setSql("SELECT CAST(S AS INTEGER) FROM T WHERE S <> 'x'");
    st.execute();
    QList<int> lidos;
    while (st.next())
        lidos << st.value(0).toInt();
    EXPECT_EQ(lidos, QList<int>({1, 2}));
}

// What a statement meets when the attachment under it died or was shut by a stopping
// server; the handler takes them for a lost connection when the database no longer answers.
TEST(EngineErrorCodes, whatACursorMeetsAfterItsAttachmentDiedIsAfterALostConnection)
{
    for (const long code : {335544364L, 335544834L, 335544576L})
        EXPECT_TRUE(EngineError(code, -504, QStringLiteral("x"), {code}).afterLostConnection()) << code;
    EXPECT_FALSE(EngineError(gds::lock_conflict, -901, QStringLiteral("x"), {gds::lock_conflict}).afterLostConnection());
}
