/*
 * Tests the login to the triage service against a local HTTPS server, from the double click on the
 * token box to the token stored in the company row. The fixture swaps the form's configuration
 * reader for one that points at that server and makes its test certificate acceptable to the
 * network layer. Each test may change the server's status, its reply or the configured address
 * before it starts the login. Both swaps are program-wide and are undone before the base fixture
 * is torn down.
 */
#include <QLineEdit>
#include <gtest/gtest.h>

#include "EmpresaFixture.h"
#include "GravadorDeCaixas.h"
#include "platform/db/DataSet.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"

namespace empresatest {
namespace {

class Triagem : public EmpresaTest {
protected:
    void SetUp() override
    {
        EmpresaTest::SetUp();
        net::setExtraCaFile(certificado.certPath());
        // The reader captures this fixture and looks at host when it is called, so a test can
        // still change the address after SetUp. TearDown must put the real reader back, or a later
        // call would reach a destroyed fixture.
        TEmpresa::LeConfiguracaoTriagem = [this] {
            ConfiguracaoTriagem c;
            c.host = host;
            c.senha = QStringLiteral("s3nh@-triagem");
            c.unidade = 3;
            return c;
        };
        entra(1, "MESTRE");
    }
    void TearDown() override
    {
        TEmpresa::LeConfiguracaoTriagem = &ConfiguracaoTriagem::carrega;
        net::setExtraCaFile({});
        EmpresaTest::TearDown();
    }

    nettest::TestCertificate certificado;
    // The server's handler reads status and resposta for each request, so a new value takes effect
    // from the next login on.
    int status = 200;
    QByteArray resposta = R"({"success":true,"message":"Autenticado","token":"eyJhbGciOi.abc.def"})";
    nettest::LoopbackHttpServer servico{[this](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{status, "application/json", resposta};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
    // Members are initialised in the order they are declared: the certificate before the server
    // that loads it, and the server before the address taken from it.
    QString host = servico.url();
};

TEST_F(Triagem, theLoginPostsTheCredentialsInOrderAndStoresTheTokenOfTheReply)
{
    TEmpresa& f = form();
    f.TokenDblClick();

    ASSERT_EQ(servico.received().size(), 1u);
    const nettest::HttpExchange pedido = servico.received()[0];
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_EQ(pedido.path(), "/salus/api/access/connect");
    EXPECT_EQ(pedido.header("accept"), "application/json");
    EXPECT_TRUE(pedido.header("content-type").startsWith("application/json"));
    EXPECT_EQ(pedido.header("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    // Compared as raw text, so the order of the keys and the absence of blanks count, and Unitid
    // must be a bare number.
    EXPECT_EQ(pedido.body, R"({"Username":"administrador","Password":"s3nh@-triagem","Unitid":3})");

    EXPECT_EQ(coluna(1, "TOKEN").toString(), "eyJhbGciOi.abc.def");
    EXPECT_TRUE(coluna(2, "TOKEN").isNull());
    EXPECT_EQ(f.Cadastro->state(), db::State::Browse);
    // The shared company record is read again, and the token stays out of it: the triage
    // command reads it from the row.
    ASSERT_TRUE(Dados->Empresas->locate("CODIGO", 1));
    EXPECT_EQ(Dados->Empresas->findField("TOKEN"), nullptr);
}

// A reply the login must treat as a failure.
struct CasoFalha {
    int status;
    const char* resposta;
};

TEST_F(Triagem, aFailedLoginShowsTheMessageWithoutTheSecretAndKeepsTheStoredToken)
{
    // A refusing status, a 200 whose body is plain text, and a 200 whose JSON says success is
    // false: a status of 200 alone doesn't make a login.
    const CasoFalha casos[] = {
        {401, R"({"success":false})"},
        {200, "Usuário ou senha inválidos"},
        {200, R"({"success":false,"message":"senha incorreta"})"},
    };
    TEmpresa& f = form();
    for (const CasoFalha& c : casos) {
        SCOPED_TRACE(c.resposta);
        status = c.status;
        resposta = c.resposta;
        // A new recorder for each round, so the count of one box refers to this login only.
        GravadorDeCaixas caixas;
        f.TokenDblClick();
        ASSERT_EQ(caixas.caixas.size(), 1u);
        EXPECT_EQ(caixas.caixas[0].kind, ui::Error);
        EXPECT_TRUE(caixas.caixas[0].text.startsWith("Atenção ocorreu um na autenticação ")) << caixas.caixas[0].text.toStdString();
        EXPECT_FALSE(caixas.caixas[0].text.contains("s3nh@"));
        EXPECT_TRUE(coluna(1, "TOKEN").isNull());
        EXPECT_EQ(f.Cadastro->state(), db::State::Browse);
    }
}

TEST_F(Triagem, thePasswordNeverTravelsInTheClear)
{
    // Only the scheme changes. The refusal has to come before a request is made, which is why the
    // server's list must stay empty.
    host.replace("https://", "http://");
    TEmpresa& f = form();
    dialogs.expect(ui::Error, "Atenção ocorreu um na autenticação o serviço de triagem deve ser acessado por https.");
    f.TokenDblClick();
    EXPECT_TRUE(servico.received().empty());
}

TEST_F(Triagem, theTokenIsFoundInTheReplyWhereverTheServicePutsIt)
{
    // The key is matched whatever its capitals, under another name, and inside a nested object.
    EXPECT_EQ(TEmpresa::TokenDaResposta(R"({"Token":"a1"})"), "a1");
    EXPECT_EQ(TEmpresa::TokenDaResposta(R"({"success":true,"data":{"access_token":"b2"}})"), "b2");
    // An empty token counts as none, and an array that merely contains the word "token" has no
    // such key; both throw rather than return an empty text.
    EXPECT_ANY_THROW(TEmpresa::TokenDaResposta(R"({"token":""})"));
    EXPECT_ANY_THROW(TEmpresa::TokenDaResposta(R"(["token"])"));
}

}  // namespace
}  // namespace empresatest
