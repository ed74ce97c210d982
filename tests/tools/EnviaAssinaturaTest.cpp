/*
 * Follows the exchange of EnviaAssinaturaAvancada with the loopback peer: the POST of the package,
 * the signing window at the address from the answer, then the GET that brings the hash. The tests
 * change a reply, the address or the certificate setting to break it off at different points.
 * Counting requests and windows shows how far it got.
 */
#include "AssinaturaFixture.h"

#include "platform/net/Tls.h"
#include "tools/xServicoProntuarioDigital.h"

#include <gtest/gtest.h>

using assinaturatest::kToken;

namespace {

// The comma before the closing brace makes this invalid JSON, so an exact match at the peer shows
// that the package is sent byte for byte and not parsed.
const QByteArray kPacote = "{\r\n\"cnpj\":\"1\", \r\n}\r\n";
const QString kFalha = QStringLiteral("Ocorreu alguma falha na assinatura avançada.\rO CAMPO=token esta com conteúdo preenchido");

class EnviaAssinatura : public assinaturatest::AssinaturaTest {
protected:
    QString envia(bool quiet = false)
    {
        // The hash is an output argument that starts with a marker. Getting "anterior" back means
        // the call left it untouched, as distinct from clearing it.
        QString hash = QStringLiteral("anterior");
        EnviaAssinaturaAvancada(kPacote, kToken, quiet, hash);
        return hash;
    }
};

}  // namespace

TEST_F(EnviaAssinatura, postsThePackageWithTheServicesHeaders)
{
    EXPECT_EQ(envia(), QString(64, QLatin1Char('f')));
    const auto r = recebidos();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].method, "POST");
    EXPECT_EQ(r[0].target, "/envio/store");
    EXPECT_EQ(r[0].body, kPacote);
    EXPECT_EQ(r[0].header("content-type"), "application/json");
    EXPECT_EQ(r[0].header("accept"), "application/json");
    EXPECT_EQ(r[0].header("content-encoding"), "utf-8");
    EXPECT_EQ(r[0].header("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(r[0].header("authorization"), "Bearer " + kToken.toUtf8());
}

TEST_F(EnviaAssinatura, theSigningPageThenTheRegisterAskedWithTheCookies)
{
    // Only the name and value of each cookie go back, joined in order; attributes such as Path and
    // Secure are dropped. The second one has no attributes at all.
    respostaPost.headers = {{"Set-Cookie", "SESSAO=abc123; Path=/; Secure; HttpOnly"}, {"Set-Cookie", "rota=7"}};
    EXPECT_EQ(envia(), QString(64, QLatin1Char('f')));

    const QString pagina = QStringLiteral("https://127.0.0.1:%1/assinar?reg=000000001234").arg(servidor.port());
    EXPECT_EQ(modal.count<TBrowseAssinatura>(), 1);
    EXPECT_EQ(enderecos, QStringList{pagina});
    EXPECT_EQ(visitados, QList<QUrl>{QUrl(pagina)});
    const auto r = recebidos();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].method, "GET");
    // The number is the reg value of the signing page's address, carried over into the path of the
    // query.
    EXPECT_EQ(r[1].target, "/prontuario/consultRegister/000000001234");
    EXPECT_EQ(r[1].header("cookie"), "SESSAO=abc123; rota=7");
    EXPECT_EQ(r[1].header("authorization"), "Bearer " + kToken.toUtf8());
}

TEST_F(EnviaAssinatura, refusalCodesEndTheExchange)
{
    // The code may be text or a number, may stand after another field, and is found even in a body
    // that is not JSON, as the last case shows.
    const struct {
        QByteArray resposta;
        QString mensagem;
    } casos[] = {
        {R"({"code":"202"})", "FALHA! Prontuário já foi assinado anteriormente"},
        {R"({"code":500,"message":"erro"})", "Erro interno no WebService"},
        {R"({"message":"x","code":404})", "end point não encontrado"},
        {R"({"code":"400"})", "Profissional não cadastrado para liberação de assinatura avançada"},
        {"xxxxx\"code\":404 fim", "end point não encontrado"},
    };
    int enviados = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        // The same body gives the same warning under 200 and 400, so the code in the body decides
        // and not the HTTP status.
        for (const int status : {200, 400}) {
            respostaPost = {status, "application/json", c.resposta};
            dialogs.expect(ui::Warning, c.mensagem);
            EXPECT_EQ(envia(), "anterior");
            enviados += 1;
        }
    }
    EXPECT_EQ(modal.count<TBrowseAssinatura>(), 0);
    const auto r = recebidos();
    // Five answers under two statuses make ten requests, all of them POSTs, so the register was
    // never queried.
    EXPECT_EQ(int(r.size()), enviados);
    for (const auto& pedido : r)
        EXPECT_EQ(pedido.method, "POST");
}

TEST_F(EnviaAssinatura, theHashWhereverItStandsAndNeverLongerThanTheColumn)
{
    // The limit is 64 characters. The fourth case has 65 and is refused, not cut, so the caller
    // keeps its old value, just as when no hash is present.
    const QByteArray h64(64, '7');
    const struct {
        QByteArray resposta;
        QString hash;
    } casos[] = {
        {R"({"hash":")" + h64 + R"(","register":"1"})", QString::fromLatin1(h64)},
        {R"({"register":"1","hash":")" + h64 + R"(","status":"ok"})", QString::fromLatin1(h64)},
        {R"({"register":"1","hash":")" + h64 + R"("})", QString::fromLatin1(h64)},
        {R"({"register":"1","hash":")" + h64 + R"(7"})", "anterior"},
        {R"({"register":"1"})", "anterior"},
    };
    for (const auto& c : casos) {
        respostaGet = {200, "application/json", c.resposta};
        EXPECT_EQ(envia(), c.hash) << c.resposta.toStdString();
    }
}

TEST_F(EnviaAssinatura, onlyHttpsPagesOfTheServiceAreShown)
{
    // The first link is https on another host; the second has the service's host and port but
    // plain http. Either fault is enough for a refusal.
    const QString casos[] = {
        QStringLiteral("https://assina.outro.com.br/assinar?reg=000000001234"),
        QStringLiteral("http://127.0.0.1:%1/assinar?reg=000000001234").arg(servidor.port()),
    };
    for (const QString& link : casos) {
        respostaPost = {200, "application/json", respostaComLink(link)};
        dialogs.expect(ui::Error, "Endereço da página de assinatura não aceito.");
        EXPECT_EQ(envia(), "anterior");
    }
    // An answer without any address ends with the same error as a refused one.
    respostaPost = {200, "application/json", R"({"status":"recebido"})"};
    dialogs.expect(ui::Error, "Endereço da página de assinatura não aceito.");
    envia();
    EXPECT_EQ(modal.count<TBrowseAssinatura>(), 0);
    // Three POSTs and no GET: a refused address ends the exchange before the register is asked.
    EXPECT_EQ(recebidos().size(), 3u);
}

TEST_F(EnviaAssinatura, quietSendsThePostAloneWhateverTheAnswer)
{
    // The list holds a copy of the default body, so overwriting respostaPost.body in the loop does
    // not change the cases still to come.
    for (const QByteArray& resposta : {QByteArray(R"({"code":404})"), respostaPost.body, QByteArray("lixo")}) {
        respostaPost.body = resposta;
        EXPECT_EQ(envia(true), "anterior");
    }
    // One request per answer: in quiet mode even a usable link opens no window and leads to no
    // GET.
    EXPECT_EQ(recebidos().size(), 3u);
    EXPECT_EQ(modal.count<TBrowseAssinatura>(), 0);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(EnviaAssinatura, anAddressWithoutHttpsSendsNothing)
{
    // A peer without TLS, so a request sent in spite of the check would be seen here.
    nettest::LoopbackHttpServer semTls([](const nettest::HttpExchange&) { return nettest::HttpReply{}; });
    for (const QString& endereco : {semTls.url({}), QString()}) {
        base(endereco);
        // Quiet mode does not hide this error: the message is expected in both modes, for the
        // plain address and for the empty one.
        for (const bool quiet : {false, true}) {
            dialogs.expect(ui::Error, "O endereço do serviço de assinatura (WEBSERVICEPD) precisa usar https.");
            EXPECT_EQ(envia(quiet), "anterior");
        }
    }
    EXPECT_TRUE(semTls.received().empty());
    EXPECT_TRUE(recebidos().empty());
}

TEST_F(EnviaAssinatura, anUntrustedCertificateIsAFailure)
{
    // Without the extra CA file the peer's certificate cannot be verified, so the connection fails
    // before any window opens.
    net::setExtraCaFile({});
    dialogs.expect(ui::Error, kFalha);
    EXPECT_EQ(envia(), "anterior");
    EXPECT_EQ(modal.count<TBrowseAssinatura>(), 0);
}

TEST_F(EnviaAssinatura, aFailingRegisterQueryIsAFailure)
{
    respostaGet = {500, "text/plain", "erro"};
    dialogs.expect(ui::Error, kFalha);
    EXPECT_EQ(envia(), "anterior");
    // The window was already shown once, because the query fails only after it closes; the hash
    // stays unchanged all the same.
    EXPECT_EQ(modal.count<TBrowseAssinatura>(), 1);
}

TEST_F(EnviaAssinatura, theTokenComesFromTheInstitution)
{
    EXPECT_EQ(BuscaTokenProntuario(), kToken);
    // A null column has to come back as an empty text, the value on which signing stops silently.
    empresa({{"TOKENPRONTUARIO", QVariant()}});
    EXPECT_EQ(BuscaTokenProntuario(), "");
}
