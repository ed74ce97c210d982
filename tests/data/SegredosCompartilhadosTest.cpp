// The shared company and user records never hold a secret: the mail passwords and the
// service tokens stay in their rows and are read by the command that sends with them,
// while every other column, also one the data module does not declare, is still there.
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace dadostest {
namespace {

class SegredosCompartilhados : public DadosTest {};

TEST_F(SegredosCompartilhados, theCompanyRecordHoldsEveryColumnButTheSecrets)
{
    db::exec(db(), "DELETE FROM EMPRESAS");
    support::insertRow(db(), "EMPRESAS",
                       {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL MODELO"}, {"SENHASMTP", "s3nha"}, {"TOKEN", "tok-1"},
                        {"TOKENPRONTUARIO", "tok-2"}, {"IE", "123456"}});
    db().defaultTransaction().commitRetaining();
    db::DataSet& e = *Dados->Empresas;
    e.close();
    e.open();
    ASSERT_FALSE(e.isEmpty());
    for (const char* segredo : {"SENHASMTP", "TOKEN", "TOKENPRONTUARIO"}) {
        EXPECT_EQ(e.findField(segredo), nullptr) << segredo;
        EXPECT_FALSE(e.sql().text().contains(QLatin1String(segredo) + QLatin1Char('"'))) << segredo;
    }
    EXPECT_FALSE(e.sql().text().contains("*"));
    EXPECT_EQ(e.field("RAZAOSOCIAL").asString(), "HOSPITAL MODELO");
    EXPECT_EQ(e.field("IE").asString(), "123456");   // a column no declaration names

    // The condition line a company choice writes keeps working on the column list.
    e.close();
    e.sql().setLine(1, "WHERE CODIGO = :CODIGO");
    e.param("CODIGO").setValue(1);
    e.open();
    EXPECT_EQ(e.recordCount(), 1);
    EXPECT_EQ(e.findField("TOKEN"), nullptr);
}

TEST_F(SegredosCompartilhados, theUserRecordHoldsNeitherPasswordNorMailPassword)
{
    entra();
    db::DataSet& v = *Dados->Vendedor;
    for (const char* segredo : {"SENHA", "SMTPSENHA"})
        EXPECT_EQ(v.findField(segredo), nullptr) << segredo;
    EXPECT_NE(v.findField("SMTPUSERID"), nullptr);
}

}  // namespace
}  // namespace dadostest
