// "Importar TUSS" of the maintenance page: the published update from a loopback HTTPS peer,
// and the rules of the TUSS table.
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "CatalogoFixture.h"
#include "billing/catalogue/procedures/xTussScript.h"
#include "fixtures/Rows.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/net/Tls.h"

namespace catalogotest {
namespace {

// Drives the TUSS update button from the click to the rows in the table. The loopback server
// publishes the text held in publicado, formulario() points the form at that server and at a
// temporary folder, and linhas() reads the table back for comparison. Tests fill publicado and
// queue the expected dialog before clicking, then verify the dialog and the rows. SetUp seeds one
// row, so a table of one row after a click means that nothing was added.
class AtualizaTUSS : public CatalogoTest {
protected:
    void SetUp() override
    {
        CatalogoTest::SetUp();
        // Makes the client accept the certificate made for the loopback server. Without it the
        // download fails, as the untrusted-certificate test shows by clearing it again.
        net::setExtraCaFile(certificado.certPath());
        // CBHPM5 and CODUSER are not given: the first shows as an empty last field in linhas(),
        // and the second makes this a row with no owner set for the deletion test.
        support::insertRow(db(), "TUSS", {{"CODIGOAMB", "10101012"}, {"DESCRICAO", "CONSULTA"}, {"AMB92", "00010014"}});
        entraMestre();
    }
    void TearDown() override
    {
        // The setting is made through a free function and not on an object of the fixture, so it
        // would outlast this test if it were not cleared.
        net::setExtraCaFile({});
        CatalogoTest::TearDown();
    }

    // Stores the address before opening the form, so it is there when the form activates; the
    // folder is a member of the form and can only be set afterwards. The form belongs to the
    // fixture, and a second call replaces it.
    TCad_Servicos& formulario(const QString& endereco)
    {
        parametro("EnderecoAtualizacaoTUSS", endereco);
        TCad_Servicos& f = abre();
        f.PastaAtualizacaoTUSS = pasta.path();
        return f;
    }
    QStringList linhas()
    {
        db::Statement q(db());
        // In SQL a null operand makes the whole concatenation null, hence the coalesce on the two
        // optional columns. The seeded row reads 10101012|CONSULTA|00010014| with nothing after
        // the last bar.
        q.setSql("select CODIGOAMB || '|' || DESCRICAO || '|' || coalesce(AMB92, '') || '|' || coalesce(CBHPM5, '')"
                 " from TUSS order by CODIGOAMB, DESCRICAO");
        q.execute();
        QStringList l;
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    nettest::TestCertificate certificado;
    QByteArray publicado;
    // Must stay below certificado, since members are built in declaration order and the
    // constructor takes the certificate's paths. The handler reads publicado at each request, so a
    // test may set it after the server is running.
    nettest::LoopbackHttpServer servidor{[this](const nettest::HttpExchange& e) {
                                             if (e.path() != "/tuss20.txt")
                                                 return nettest::HttpReply{404, "text/plain", "nao"};
                                             return nettest::HttpReply{200, "text/plain", publicado};
                                         },
                                         certificado.certPath(), certificado.keyPath()};
    QTemporaryDir pasta;
};

TEST_F(AtualizaTUSS, aThreeLineUpdateIsAppliedOncePerOpening)
{
    // Mixes what a valid update may contain: a doubled quote, lower-case keywords, lines with and
    // without a final semicolon, CRLF endings, a blank line, and a DELETE that matches no row.
    publicado = "INSERT INTO TUSS (CODIGOAMB, DESCRICAO, AMB92, CBHPM5) VALUES ('20101010', 'AVALIACAO D''AGUA', "
                "'00020010', '20101010');\r\n"
                "update tuss set CBHPM5 = '10101012' where CODIGOAMB = '10101012' and DESCRICAO = 'CONSULTA'\r\n"
                "\r\n"
                "DELETE FROM TUSS WHERE DESCRICAO = 'NADA' AND CODIGOAMB = '99999999';\r\n";
    TCad_Servicos& f = formulario(servidor.url("/"));
    ASSERT_TRUE(f.Button9->isEnabled());
    dialogs.expect(ui::Warning, "Importação realizada com sucesso.");
    f.Button9->click();
    dialogs.verify();
    EXPECT_EQ(linhas(), (QStringList{"10101012|CONSULTA|00010014|10101012",
                                     "20101010|AVALIACAO D'AGUA|00020010|20101010"}));
    // The disabled button is what keeps the update to one run per opening; the failing updates
    // below leave it enabled for another try.
    EXPECT_FALSE(f.Button9->isEnabled());
    // The downloaded copy is kept as tuss.txt, although the server publishes it as tuss20.txt.
    EXPECT_TRUE(QFile::exists(pasta.filePath("tuss.txt")));
}

TEST_F(AtualizaTUSS, aFailingThirdLineAppliesNothingAndLeavesTheButtonEnabled)
{
    publicado = "INSERT INTO TUSS (CODIGOAMB, DESCRICAO) VALUES ('20101010', 'AVALIACAO')\n"
                "UPDATE TUSS SET AMB92 = '1' WHERE CODIGOAMB = '10101012' AND DESCRICAO = 'CONSULTA'\n"
                "INSERT INTO TUSS (CODIGOAMB, DESCRICAO) VALUES ('123456789', 'CODIGO LONGO DEMAIS')\n";
    QString motivo;
    // Provokes the same rejection directly to obtain the engine's own text, so the expected dialog
    // does not depend on its wording. The nine-character code has a permitted shape and fails only
    // when the database executes it.
    try {
        db::exec(db(), "insert into TUSS (CODIGOAMB) values (:C)", {{"C", "123456789"}});
    } catch (const db::EngineError& e) {
        motivo = e.text();
    }
    TCad_Servicos& f = formulario(servidor.url("/"));
    dialogs.expect(ui::Error, "A atualização TUSS falhou na linha 3 e nada foi aplicado.\r" + motivo);
    f.Button9->click();
    dialogs.verify();
    EXPECT_EQ(linhas(), QStringList{"10101012|CONSULTA|00010014|"});
    EXPECT_TRUE(f.Button9->isEnabled());
}

TEST_F(AtualizaTUSS, aLineOfAnotherShapeRefusesTheWholeUpdate)
{
    publicado = "INSERT INTO TUSS (CODIGOAMB, DESCRICAO) VALUES ('20101010', 'AVALIACAO')\n"
                "DROP TABLE TUSS\n";
    TCad_Servicos& f = formulario(servidor.url("/"));
    dialogs.expect(ui::Error, "Atualização TUSS recusada: a linha 2 não é um comando permitido na tabela TUSS.\r"
                              "DROP TABLE TUSS");
    f.Button9->click();
    dialogs.verify();
    EXPECT_EQ(linhas().size(), 1);
    EXPECT_TRUE(f.Button9->isEnabled());
}

TEST_F(AtualizaTUSS, onlyTheThreeShapesOnTussAreCommands)
{
    // Accepted lines may set CODUSER, write NULL and end in a semicolon plus a space. Refused are
    // other tables, a change to DESCRICAO, a WHERE without both CODIGOAMB and DESCRICAO or with
    // more than them, a second command after the semicolon, unequal column and value counts, and
    // an unclosed string.
    const struct {
        const char* linha;
        bool aceita;
    } casos[] = {
        {"INSERT INTO TUSS (CODIGOAMB, CODUSER) VALUES ('1', 0)", true},
        {"insert into tuss (CODIGOAMB) values ('1'); ", true},
        {"UPDATE TUSS SET AMB90 = NULL, AMB99 = '2' WHERE CODIGOAMB = '1' AND DESCRICAO = 'X'", true},
        {"DROP TABLE TUSS", false},
        {"INSERT INTO SERVICOS (A_CODAMB) VALUES ('1')", false},
        {"UPDATE TUSS SET DESCRICAO = 'Y' WHERE CODIGOAMB = '1' AND DESCRICAO = 'X'", false},
        {"UPDATE TUSS SET AMB90 = '1' WHERE CODIGOAMB = '1'", false},
        {"DELETE FROM TUSS WHERE CODIGOAMB = '1' AND DESCRICAO = 'X' OR 1 = 1", false},
        {"DELETE FROM TUSS WHERE CODIGOAMB = '1' AND DESCRICAO = 'X'; DELETE FROM TUSS", false},
        {"INSERT INTO TUSS (CODIGOAMB) VALUES ('1', '2')", false},
        {"INSERT INTO TUSS (CODIGOAMB) VALUES ('1)", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(tuss::Interpreta(QString::fromUtf8(c.linha)).has_value(), c.aceita) << c.linha;
}

TEST_F(AtualizaTUSS, anHttpAddressIsRefused)
{
    TCad_Servicos& f = formulario("http://127.0.0.1:1/");
    dialogs.expect(ui::Error, "O endereço da atualização TUSS deve ser https: http://127.0.0.1:1/");
    f.Button9->click();
    dialogs.verify();
    EXPECT_TRUE(servidor.received().empty());
}

TEST_F(AtualizaTUSS, withoutAnAddressTheButtonIsDisabled)
{
    EXPECT_FALSE(abre().Button9->isEnabled());
}

TEST_F(AtualizaTUSS, aFailedDownloadAppliesNothing)
{
    TCad_Servicos& f = formulario(servidor.url("/sem"));
    // The 404 gives the same message as the untrusted certificate below, so the dialog alone does
    // not tell the two causes apart.
    dialogs.expect(ui::Information, "Não foi possível conectar ao servidor da TOVANE na Internet.\r"
                                    "Verifique sua conexão com a internet");
    f.Button9->click();
    dialogs.verify();
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(AtualizaTUSS, aPeerWhoseCertificateIsNotTrustedIsNotUsed)
{
    publicado = "INSERT INTO TUSS (CODIGOAMB, DESCRICAO) VALUES ('20101010', 'AVALIACAO')\n";
    // Withdraws the trust given in SetUp. The address and the published text are valid, so the
    // certificate alone accounts for the failure.
    net::setExtraCaFile({});
    TCad_Servicos& f = formulario(servidor.url("/"));
    dialogs.expect(ui::Information, "Não foi possível conectar ao servidor da TOVANE na Internet.\r"
                                    "Verifique sua conexão com a internet");
    f.Button9->click();
    dialogs.verify();
    EXPECT_EQ(linhas().size(), 1);
    EXPECT_FALSE(QFile::exists(pasta.filePath("tuss.txt")));
}

TEST_F(AtualizaTUSS, onlyAUsersOwnRowMayBeDeleted)
{
    support::insertRow(db(), "TUSS", {{"CODIGOAMB", "10101020"}, {"DESCRICAO", "ZERO"}, {"CODUSER", 0}});
    TCad_Servicos& f = abre();
    f.PageControl1->setCurrentWidget(f.TelaManutencao);
    f.PageControl4->setCurrentWidget(f.TabSheet9);
    ASSERT_TRUE(f.TUSS->active());
    // One row has no CODUSER set and the other has 0; neither counts as the user's own. The
    // refusal throws Abort after its dialog and leaves the row in place.
    for (const char* codigo : {"10101012", "10101020"}) {
        ASSERT_TRUE(f.TUSS->locate("CODIGOAMB", codigo));
        dialogs.expect(ui::Error, "Registro não pode ser excluido.");
        EXPECT_THROW(f.TUSS->remove(), db::Abort);
        dialogs.verify();
    }
    f.TUSS->append();
    f.TUSS->field("CODIGOAMB").setValue("30000000");
    f.TUSS->field("DESCRICAO").setValue("MINHA");
    f.TUSS->post();
    // The test never sets CODUSER: posting fills in the logged user, and that ownership is what
    // allows the remove() below.
    EXPECT_EQ(f.TUSS->field("CODUSER").asInteger(), kMestre);
    ASSERT_TRUE(f.TUSS->locate("CODIGOAMB", "30000000"));
    f.TUSS->remove();
    EXPECT_EQ(linhas().size(), 2);
}

}  // namespace
}  // namespace catalogotest
