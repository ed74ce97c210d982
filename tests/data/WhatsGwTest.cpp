/*
 * Drives ClienteWhatsGw::envia against loopback HTTPS servers and checks both ends: the form the
 * gateway receives and the kind of NetError the caller gets. One certificate serves the whole
 * suite and is registered as an extra CA before each test. Tests build their server with gateway
 * and its settings with configuracao. Calls that must fail go through falha, which also checks
 * that the key doesn't show up in the error message.
 */
#include "data/xWhatsGw.h"

#include "fixtures/net/LoopbackHttpServer.h"
#include "platform/net/NetError.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"

#include <gtest/gtest.h>

using nettest::HttpExchange;
using nettest::HttpReply;

namespace {

class WhatsGw : public ::testing::Test {
protected:
    // Made once and shared by the servers of all tests; the raw pointer is owned by the suite and
    // freed in TearDownTestSuite.
    static void SetUpTestSuite() { certificado = new nettest::TestCertificate; }
    static void TearDownTestSuite()
    {
        delete certificado;
        certificado = nullptr;
    }
    void SetUp() override { net::setExtraCaFile(certificado->certPath()); }
    // The extra CA is a setting outside the fixture, so it is taken back after each test.
    void TearDown() override { net::setExtraCaFile({}); }

    // The handler copies the reply and the status because it runs after this function has
    // returned.
    std::unique_ptr<nettest::LoopbackHttpServer> gateway(const QByteArray& resposta, int status = 200)
    {
        return std::make_unique<nettest::LoopbackHttpServer>(
            [=](const HttpExchange&) { return HttpReply{status, "application/json", resposta}; },
            certificado->certPath(), certificado->keyPath());
    }
    static ConfiguracaoWhatsGw configuracao(const nettest::LoopbackHttpServer& g)
    {
        // The base address ends in a slash, and the target must still arrive as
        // "/api/WhatsGw/Send", without a doubled one.
        return {g.url("/"), "CHAVE-SECRETA", 5000};
    }
    // Turns an expected NetError into its kind. An exception of another type is not caught and
    // fails the test.
    static net::NetErrorKind falha(const std::function<void()>& chamada)
    {
        try {
            chamada();
        } catch (const net::NetError& e) {
            EXPECT_FALSE(e.message().contains("CHAVE-SECRETA"));
            return e.kind();
        }
        // The recorded failure is what counts when nothing was thrown; the kind returned next only
        // completes the function, even where a test expects InvalidRequest.
        ADD_FAILURE() << "sem erro";
        return net::NetErrorKind::InvalidRequest;
    }

    static inline nettest::TestCertificate* certificado = nullptr;
};

}  // namespace

TEST_F(WhatsGw, sendsTheMessageWithTheKeyInTheBody)
{
    const auto g = gateway(R"({"result":"success","message_id":9})");
    // The three "¿" stand for line breaks, "&" would split an unescaped form, and the accents and
    // the emoji need UTF-8.
    const QString corpo = QString::fromUtf8("Olá João¿Consulta às 14h & retorno¿😀 até logo¿");
    ClienteWhatsGw::envia(configuracao(*g), "5571999990000", "5571988887777", "mysoftwareid", "text", corpo);

    const auto recebido = g->received();
    ASSERT_EQ(recebido.size(), 1u);
    const HttpExchange& r = recebido[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/api/WhatsGw/Send");
    EXPECT_EQ(r.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.header("accept"), "text/plain; text/html;q=0.8,");
    EXPECT_TRUE(r.header("user-agent").startsWith("Mozilla/5.0 (X11; Linux x86_64)"));
    const QStringList chaves{"apikey", "phone_number", "contact_phone_number", "message_custom_id",
                             "message_type", "message_to_group", "message_body"};
    QStringList ordem;
    // Splitting on "&" gives the seven pairs only if the "&" inside the message was
    // percent-encoded; a raw one would add an eighth piece and break the comparison.
    for (const QByteArray& par : r.body.split('&'))
        ordem << QString::fromLatin1(par.left(par.indexOf('=')));
    EXPECT_EQ(ordem, chaves);
    EXPECT_EQ(HttpExchange::item(r.body, "apikey"), "CHAVE-SECRETA");
    EXPECT_EQ(HttpExchange::item(r.body, "phone_number"), "5571999990000");
    EXPECT_EQ(HttpExchange::item(r.body, "contact_phone_number"), "5571988887777");
    EXPECT_EQ(HttpExchange::item(r.body, "message_to_group"), "0");
    const QString enviado = HttpExchange::item(r.body, "message_body");
    // "\\n" is a backslash followed by the letter n, two characters, and not a real line break.
    EXPECT_EQ(enviado, QString::fromUtf8("Olá João\\nConsulta às 14h & retorno\\n😀 até logo\\n"));
    EXPECT_EQ(enviado.count(QStringLiteral("\\n")), 3);
    EXPECT_FALSE(enviado.contains(QChar(0x00BF)));
}

TEST_F(WhatsGw, anEmptyRecipientIsSentEmpty)
{
    const auto g = gateway(R"({"result":"success"})");
    ClienteWhatsGw::envia(configuracao(*g), "5571999990000", "", "mysoftwareid", "text", "x");
    ASSERT_EQ(g->received().size(), 1u);
    // The "&" on both sides pins the empty value: the parameter is sent with nothing after "=",
    // not left out.
    EXPECT_TRUE(g->received()[0].body.contains("&contact_phone_number=&"));
}

// The last case has a success body under status 500 and must still fail, so the HTTP status
// outranks the body. Under status 200 the body decides: an error result is Refused, and text that
// isn't JSON is Protocol.
TEST_F(WhatsGw, refusalsAndBadRepliesAreFailures)
{
    const struct {
        QByteArray resposta;
        int status;
        net::NetErrorKind tipo;
    } casos[] = {
        {R"({"result":"error","message":"invalid apikey"})", 200, net::NetErrorKind::Refused},
        {"<html>erro</html>", 200, net::NetErrorKind::Protocol},
        {R"({"result":"success"})", 500, net::NetErrorKind::HttpStatus},
    };
    for (const auto& c : casos) {
        // A server's reply is fixed when it is built, so each case gets its own.
        const auto g = gateway(c.resposta, c.status);
        EXPECT_EQ(falha([&] { ClienteWhatsGw::envia(configuracao(*g), "1", "2", "id", "text", "x"); }), c.tipo)
            << c.resposta.toStdString();
    }
}

// Following a 307 or 308 would repeat the POST, key included, at the new address. The redirect
// must come back to the caller as an HttpStatus failure instead.
TEST_F(WhatsGw, aRedirectIsNotFollowedSoTheKeyGoesNowhereElse)
{
    const auto outro = gateway(R"({"result":"success"})");
    const QByteArray destino = outro->url("/api/WhatsGw/Send").toUtf8();
    for (int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        // Built directly because gateway can't add a Location header. Capturing by reference works
        // since the server is gone before status and destino are.
        const auto g = std::make_unique<nettest::LoopbackHttpServer>(
            [&](const HttpExchange&) {
                return HttpReply{status, "text/plain", "", {{"Location", destino}}};
            },
            certificado->certPath(), certificado->keyPath());
        EXPECT_EQ(falha([&] { ClienteWhatsGw::envia(configuracao(*g), "1", "2", "id", "text", "x"); }),
                  net::NetErrorKind::HttpStatus);
        EXPECT_EQ(g->received().size(), 1u);
    }
    EXPECT_TRUE(outro->received().empty());
}

TEST_F(WhatsGw, theKeyNeverTravelsOverPlainHttpNorToAnUntrustedPeer)
{
    const auto g = gateway(R"({"result":"success"})");
    ConfiguracaoWhatsGw semTls = configuracao(*g);
    // Host and port stay the same, so the scheme alone makes the client refuse.
    semTls.enderecoBase.replace("https://", "http://");
    EXPECT_EQ(falha([&] { ClienteWhatsGw::envia(semTls, "1", "2", "id", "text", "x"); }),
              net::NetErrorKind::InvalidRequest);
    // Withdrawn only now, so the first half can't fail because of the certificate. Without this CA
    // the handshake fails before the form is sent.
    net::setExtraCaFile({});
    EXPECT_EQ(falha([&] { ClienteWhatsGw::envia(configuracao(*g), "1", "2", "id", "text", "x"); }),
              net::NetErrorKind::Tls);
    EXPECT_TRUE(g->received().empty());
}
