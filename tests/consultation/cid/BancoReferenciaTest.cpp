// The reference CID database of the installation: its path from config.ini, its user and
// password from the installation's secrets file.
#include <QFile>
#include <QTemporaryDir>

#include "consultation/cid/Cid10.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace bancoreferenciatest {
namespace {

// Writes a secrets file and points WS_SEGREDOS to it before the base fixture starts. The path must
// be set by then too, because configIni() builds its text from it.
class BancoReferencia : public dadostest::ProgramaTest {
protected:
    BancoReferencia() : ProgramaTest(1) {}
    void SetUp() override
    {
        ASSERT_TRUE(segredosDir.isValid());
        caminho = segredosDir.path() + "/referencia.fdb";
        QFile s(segredosDir.path() + "/segredos.ini");
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("[cidreferencia]\nusuario=SYSDBA\nsenha=masterkey\n");
        s.close();
        qputenv("WS_SEGREDOS", (segredosDir.path() + "/segredos.ini").toUtf8());
        ProgramaTest::SetUp();
    }
    void TearDown() override
    {
        ProgramaTest::TearDown();
        // Environment variables outlive the test, so a later one would otherwise look for a
        // deleted file.
        qunsetenv("WS_SEGREDOS");
    }
    QString configIni() const override { return comCaminho ? "[cidreferencia]\nbanco=" + caminho + "\n" : QString(); }
    QTemporaryDir segredosDir;
    QString caminho;
    bool comCaminho = true;
};

TEST_F(BancoReferencia, caminhoDoConfigECredenciaisDosSegredos)
{
    {
        // The scope ends with the database committed and disconnected, so the function under test
        // opens a finished file through a connection of its own.
        db::Database criada;
        criada.setDatabaseName(caminho);
        criada.create();
        db::exec(criada, "CREATE TABLE CID (CID10 VARCHAR(4), DESCR VARCHAR(50), DESCRICAO VARCHAR(150))");
        criada.defaultTransaction().commit();
        criada.disconnect();
    }
    std::unique_ptr<db::Database> r = AbreBancoReferenciaCid();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->databaseName(), caminho);
    EXPECT_EQ(r->user(), "SYSDBA");
    // The table is empty; a valid count, even zero, proves that the connection can query it.
    EXPECT_TRUE(db::scalar(*r, "SELECT COUNT(*) FROM CID").isValid());
}

class SemBancoReferencia : public BancoReferencia {
protected:
    // Set in the constructor, ahead of SetUp, so that configIni() already returns an empty text
    // and no path is configured.
    SemBancoReferencia() { comCaminho = false; }
};

TEST_F(SemBancoReferencia, semCaminhoNenhumBanco)
{
    EXPECT_FALSE(AbreBancoReferenciaCid());
}

}  // namespace
}  // namespace bancoreferenciatest
