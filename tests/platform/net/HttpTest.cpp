/*
 * Drives the HTTP client against servers on loopback: each test starts one with a handler that
 * builds the reply, makes a call, then checks the answer and what the server received. The plain
 * send() returns whatever status came, while the helpers built on it raise NetError, whose kind
 * the tests compare through kindOf. Redirects, time limits, certificates and downloads to a file
 * are covered the same way. The extra certificate authority is shared state, so the tests that set
 * it clear it at the end.
 */
#include "platform/net/Download.h"
#include <nlohmann/json.hpp>
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/net/Tls.h"

#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTcpServer>
#include <gtest/gtest.h>
#include "fixtures/net/ErrorKind.h"

using namespace net;
using nettest::kindOf;
using nettest::HttpExchange;
using nettest::HttpReply;
using nettest::LoopbackHttpServer;

namespace {

// Despite the name, the reply is fixed and ignores the request; the tests using it look at what
// the server received or at the status.
HttpReply echo(const HttpExchange&)
{
    return {200, "application/json", R"({"result":"success"})"};
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // The return value is read before the probe is destroyed, so the number is valid although the
    // port is closed by the time the caller uses it.
    return probe.serverPort();   // closed again when probe goes
}

}  // namespace

TEST(Http, getSendsHeadersAndReturnsTheReply)
{
    LoopbackHttpServer server([](const HttpExchange&) {
        return HttpReply{200, "text/plain; charset=utf-8", "olá", {{"X-Id", "7"}}};
    });
    HttpRequest request;
    request.url = server.url("/api/x?a=1");
    request.headers = {{"Accept", "text/plain"}, {"Authorization", "Bearer t0k"}};
    request.userAgent = "Agente/1.0";
    const HttpResponse response = send(request);

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.text(), "olá");
    // The server sent X-Id: header names are looked up without regard to case.
    EXPECT_EQ(response.header("x-id"), "7");
    const auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "GET");
    EXPECT_EQ(got[0].target, "/api/x?a=1");
    EXPECT_EQ(got[0].header("authorization"), "Bearer t0k");
    EXPECT_EQ(got[0].header("user-agent"), "Agente/1.0");
}

TEST(Http, postBodiesCarryTheirContentTypes)
{
    LoopbackHttpServer server(echo);
    postJson(server.url("/j"), Json{{"nome", "João"}});
    // The value holds the characters that separate form fields, a backslash followed by n, and a
    // character outside the basic plane. Unescaped, the "&" would cut the field after "a b".
    postForm(server.url("/f"), {{"message_body", "a b&c=d\\n😀"}, {"apikey", "k"}});
    postSoap(server.url("/s"), "urn:Envia", "<Envelope/>");
    // The two SOAP versions carry the action in different places: 1.1 in a SOAPAction header, 1.2
    // as a parameter of the content type.
    postSoap(server.url("/s12"), "urn:Envia", "<Envelope/>", SoapVersion::Soap12);

    const auto got = server.received();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(parseJson(got[0].body)["nome"], "João");
    EXPECT_EQ(got[1].header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(HttpExchange::item(got[1].body, "message_body"), QString::fromUtf8("a b&c=d\\n😀"));
    EXPECT_EQ(HttpExchange::item(got[1].body, "apikey"), "k");
    EXPECT_EQ(got[2].header("content-type"), "text/xml; charset=utf-8");
    EXPECT_EQ(got[2].header("soapaction"), "\"urn:Envia\"");
    EXPECT_EQ(got[2].body, "<Envelope/>");
    EXPECT_EQ(got[3].header("content-type"), "application/soap+xml; charset=utf-8; action=\"urn:Envia\"");
}

TEST(Http, errorStatusesRaiseOnlyInTheCheckedCalls)
{
    // Two error statuses are needed: the SOAP call treats 500 and 404 differently.
    LoopbackHttpServer server([](const HttpExchange& e) {
        return HttpReply{e.path() == "/fault" ? 500 : 404, "text/xml", "<Fault/>"};
    });
    HttpRequest request;
    request.url = server.url("/missing");
    EXPECT_EQ(send(request).status, 404);
    try {
        get(server.url("/missing?apikey=secret"));
        FAIL();
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetErrorKind::HttpStatus);
        EXPECT_EQ(e.code(), 404);
        // The message names the host and the status but not the query, so the key in the address
        // does not reach whoever reads the text.
        EXPECT_EQ(e.message(), "O servidor 127.0.0.1 respondeu com o erro HTTP 404.");
    }
    // A SOAP fault comes back for the caller to read.
    EXPECT_EQ(postSoap(server.url("/fault"), "a", "<E/>").body, "<Fault/>");
    // Any path but /fault answers 404, which is no SOAP fault, so the same call raises here.
    EXPECT_EQ(kindOf([&] { postSoap(server.url("/other"), "a", "<E/>"); }), NetErrorKind::HttpStatus);
}

TEST(Http, redirectsAreFollowedOnlyWhenAsked)
{
    LoopbackHttpServer server([](const HttpExchange& e) {
        if (e.path() == "/old")
            return HttpReply{302, "text/plain", "", {{"Location", "/new"}}};
        return HttpReply{200, "text/plain", "novo"};
    });
    HttpRequest request;
    request.url = server.url("/old");
    // Following is off unless requested, and the redirect itself is then the answer.
    EXPECT_EQ(send(request).status, 302);
    request.followRedirects = true;
    EXPECT_EQ(send(request).text(), "novo");
}

TEST(Http, aRedirectIsFollowedOnlyToTheSameSchemeHostAndPort)
{
    // The second server stands for another host: a key or a record posted to the first
    // never reaches it, whatever the kind of redirect and wherever the call was made.
    LoopbackHttpServer outro([](const HttpExchange&) { return HttpReply{200, "text/plain", "outro"}; });
    // The two foreign addresses differ in kind: this one differs from the first server by its
    // port, the next by its host name as well.
    const QString fora = outro.url("/coleta");
    const QString alheio = QStringLiteral("http://localhost:%1/coleta").arg(outro.port());
    LoopbackHttpServer server([&](const HttpExchange& e) {
        const QByteArray p = e.path();
        // The status is taken from the path: "/fora" has five characters, so "/fora307" leaves
        // "307" and one branch serves all the codes tested.
        if (p.startsWith("/fora"))
            return HttpReply{p.mid(5).toInt(), "text/plain", "", {{"Location", fora.toUtf8()}}};
        if (p == "/nome")
            return HttpReply{307, "text/plain", "", {{"Location", alheio.toUtf8()}}};
        if (p == "/aqui")
            return HttpReply{308, "text/plain", "corpo do redirecionamento", {{"Location", "/final"}}};
        if (p == "/volta")
            return HttpReply{303, "text/plain", "", {{"Location", "/final"}}};
        if (p == "/laco")
            return HttpReply{302, "text/plain", "", {{"Location", "/laco"}}};
        // The final reply repeats the method and body that arrived, which lets the caller see what
        // the redirect did to them.
        return HttpReply{200, "text/plain", e.method + " " + e.body};
    });
    // Each request is a POST with a key header and a body, so a redirect wrongly followed would
    // carry both along.
    auto pedido = [&](const char* caminho) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = server.url(QString::fromLatin1(caminho));
        r.headers = {{"x-solucx-api-key", "chave"}};
        r.body = "prontuario";
        r.followRedirects = true;
        return r;
    };
    const QString recusa = QStringLiteral(
        "O servidor 127.0.0.1 redirecionou a chamada para outro endereço (%1); o redirecionamento não foi seguido.");
    const struct {
        const char* caminho;
        const char* alvo;
    } recusados[] = {{"/fora301", "127.0.0.1"}, {"/fora302", "127.0.0.1"}, {"/fora303", "127.0.0.1"},
                     {"/fora307", "127.0.0.1"}, {"/fora308", "127.0.0.1"}, {"/nome", "localhost"}};
    for (const auto& c : recusados) {
        SCOPED_TRACE(c.caminho);
        try {
            send(pedido(c.caminho));
            ADD_FAILURE() << "seguiu o redirecionamento";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), NetErrorKind::InvalidRequest);
            EXPECT_EQ(e.message(), recusa.arg(QLatin1String(c.alvo)));
        }
    }
    QTemporaryDir pasta;
    // Downloads follow redirects without being asked, as the last download below shows, so the
    // same refusal is checked for them, along with the absence of a partial file.
    EXPECT_EQ(kindOf([&] { downloadToFile(server.url("/fora302"), pasta.filePath("a.bin")); }),
              NetErrorKind::InvalidRequest);
    EXPECT_FALSE(QFile::exists(pasta.filePath("a.bin")));
    // The refusals alone would not prove that nothing was sent; the second server's empty list
    // does.
    EXPECT_TRUE(outro.received().empty());

    // Within the same server: 307 and 308 repeat the method and body, 303 goes on with
    // a GET, and no redirect's own body reaches the answer.
    const HttpResponse mesmo = send(pedido("/aqui"));
    EXPECT_EQ(mesmo.status, 200);
    EXPECT_EQ(mesmo.text(), "POST prontuario");
    // The text ends in a blank because the handler writes the method, a space and then a body that
    // is now empty.
    EXPECT_EQ(send(pedido("/volta")).text(), "GET ");
    // The last request received is the one to /final, so the key header goes along when the
    // redirect stays on the same server.
    EXPECT_EQ(server.received().back().header("x-solucx-api-key"), "chave");
    // A path that redirects to itself must end in an error and not run forever.
    EXPECT_EQ(kindOf([&] { send(pedido("/laco")); }), NetErrorKind::Protocol);
    downloadToFile(server.url("/volta"), pasta.filePath("b.bin"));
    QFile b(pasta.filePath("b.bin"));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), "GET ");
}

TEST(Http, aSilentServerEndsInATimeOutWithinTheBound)
{
    LoopbackHttpServer server([](const HttpExchange&) { return HttpReply{.silent = true}; });
    HttpRequest request;
    request.url = server.url("/");
    request.timeoutMs = 400;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(kindOf([&] { send(request); }), NetErrorKind::Timeout);
    // The limit is 400 ms; the wider bound allows for a slow machine while still catching a call
    // that ignores the limit.
    EXPECT_LT(clock.elapsed(), 3000);
    // No wait cursor may stay behind when the call ends in an exception.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Http, transportFailuresHaveTheirKinds)
{
    // The three kinds of failure need no outside server: a port just closed, a name under the
    // reserved "invalid" domain, and addresses rejected as requests.
    EXPECT_EQ(kindOf([] { get(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())); }),
              NetErrorKind::ConnectionRefused);
    EXPECT_EQ(kindOf([] { get("http://host.invalid/"); }), NetErrorKind::HostNotFound);
    EXPECT_EQ(kindOf([] { get("ftp://127.0.0.1/x"); }), NetErrorKind::InvalidRequest);
    EXPECT_EQ(kindOf([] { get("sem endereço"); }), NetErrorKind::InvalidRequest);
    HttpRequest request;
    request.url = "http://127.0.0.1:1/";
    // A line break inside a value would start a second header line. The kind is InvalidRequest and
    // not a connection error, so the header is rejected for itself.
    request.headers = {{"X", "a\r\nInjected: 1"}};
    EXPECT_EQ(kindOf([&] { send(request); }), NetErrorKind::InvalidRequest);
}

TEST(Http, tlsTrustsTheExtraAuthorityAndNothingUnverified)
{
    const nettest::TestCertificate certificate;
    LoopbackHttpServer server(echo, certificate.certPath(), certificate.keyPath());

    // An empty name clears the extra authority. The failure comes first, so that the success below
    // can be put down to the setting alone.
    setExtraCaFile({});
    EXPECT_EQ(kindOf([&] { get(server.url("/")); }), NetErrorKind::Tls);

    setExtraCaFile(certificate.certPath());
    EXPECT_EQ(get(server.url("/")).status, 200);
    // The same certificate is accepted for the name localhost as well as for the numeric address.
    EXPECT_EQ(get(QStringLiteral("https://localhost:%1/").arg(server.port())).status, 200);
    setExtraCaFile({});
}

TEST(Http, aTrustedCertificateForAnotherNameIsRefused)
{
    // The authority is trusted this time and the certificate names another host, so the name check
    // is what must fail.
    const nettest::TestCertificate certificate("DNS:outro.example");
    LoopbackHttpServer server(echo, certificate.certPath(), certificate.keyPath());
    setExtraCaFile(certificate.certPath());
    EXPECT_EQ(kindOf([&] { get(server.url("/")); }), NetErrorKind::Tls);
    setExtraCaFile({});
}

TEST(Download, writesTheWholeFileOrNothing)
{
    LoopbackHttpServer server([](const HttpExchange& e) {
        if (e.path() == "/file.bin")
            return HttpReply{200, "application/octet-stream", QByteArray(100000, 'x')};
        return HttpReply{404, "text/plain", "nada"};
    });
    QTemporaryDir dir;
    const QString path = dir.filePath("baixado.bin");
    downloadToFile(server.url("/file.bin"), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing all 100000 bytes shows that a body of many pieces is written complete and in
    // order.
    EXPECT_EQ(file.readAll(), QByteArray(100000, 'x'));

    const QString missing = dir.filePath("faltando.bin");
    EXPECT_EQ(kindOf([&] { downloadToFile(server.url("/none"), missing); }), NetErrorKind::HttpStatus);
    // An error status must leave no file, or a later reader could take the error's text for the
    // download.
    EXPECT_FALSE(QFile::exists(missing));
}
