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

HttpReply echo(const HttpExchange&)
{
    return {200, "application/json", R"({"result":"success"})"};
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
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
    postForm(server.url("/f"), {{"message_body", "a b&c=d\\n😀"}, {"apikey", "k"}});
    postSoap(server.url("/s"), "urn:Envia", "<Envelope/>");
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
        EXPECT_EQ(e.message(), "O servidor 127.0.0.1 respondeu com o erro HTTP 404.");
    }
    // A SOAP fault comes back for the caller to read.
    EXPECT_EQ(postSoap(server.url("/fault"), "a", "<E/>").body, "<Fault/>");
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
    EXPECT_EQ(send(request).status, 302);
    request.followRedirects = true;
    EXPECT_EQ(send(request).text(), "novo");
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
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Http, transportFailuresHaveTheirKinds)
{
    EXPECT_EQ(kindOf([] { get(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())); }),
              NetErrorKind::ConnectionRefused);
    EXPECT_EQ(kindOf([] { get("http://host.invalid/"); }), NetErrorKind::HostNotFound);
    EXPECT_EQ(kindOf([] { get("ftp://127.0.0.1/x"); }), NetErrorKind::InvalidRequest);
    EXPECT_EQ(kindOf([] { get("sem endereço"); }), NetErrorKind::InvalidRequest);
    HttpRequest request;
    request.url = "http://127.0.0.1:1/";
    request.headers = {{"X", "a\r\nInjected: 1"}};
    EXPECT_EQ(kindOf([&] { send(request); }), NetErrorKind::InvalidRequest);
}

TEST(Http, tlsTrustsTheExtraAuthorityAndNothingUnverified)
{
    const nettest::TestCertificate certificate;
    LoopbackHttpServer server(echo, certificate.certPath(), certificate.keyPath());

    setExtraCaFile({});
    EXPECT_EQ(kindOf([&] { get(server.url("/")); }), NetErrorKind::Tls);

    setExtraCaFile(certificate.certPath());
    EXPECT_EQ(get(server.url("/")).status, 200);
    EXPECT_EQ(get(QStringLiteral("https://localhost:%1/").arg(server.port())).status, 200);
    setExtraCaFile({});
}

TEST(Http, aTrustedCertificateForAnotherNameIsRefused)
{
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
    EXPECT_EQ(file.readAll(), QByteArray(100000, 'x'));

    const QString missing = dir.filePath("faltando.bin");
    EXPECT_EQ(kindOf([&] { downloadToFile(server.url("/none"), missing); }), NetErrorKind::HttpStatus);
    EXPECT_FALSE(QFile::exists(missing));
}
