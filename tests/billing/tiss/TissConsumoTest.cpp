/*
 * Sends written SOAP requests to a loopback HTTPS server and checks both what the server receives
 * and what the caller gets back. The fixture registers the server's certificate and writes a valid
 * request; a test then starts a server, points urlConsumo at it and calls WSConsomeWebservice.
 * Replies come back as a list of lines, while requests stopped before sending come back as lines
 * starting with ERRO. Transport failures take a third path: an empty list and a message box. Where
 * a request must be stopped, the server is there to show that nothing arrived.
 */
#include "TissFixture.h"

#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"

#include <QElapsedTimer>
#include <QTcpServer>

namespace tisstest {
namespace {
namespace WS_UNIDADE {

using nettest::HttpExchange;
using nettest::HttpReply;
using nettest::LoopbackHttpServer;

class Consumo : public TissTeste {
protected:
    Consumo()
    {
        // The server presents a certificate made by the test itself, so the client must be given
        // it as an extra authority before it connects. The setting belongs to the program and not
        // to this object, which is why the destructor clears it for the tests that follow.
        net::setExtraCaFile(certificado().certPath());
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("req.xml"));
        escreveRequisicao();
    }
    ~Consumo() override { net::setExtraCaFile({}); }

    // The handler runs after this function has returned, so it holds its own copy of the reply;
    // capturing by reference would leave it with a dead parameter. The same reply answers whatever
    // is requested.
    LoopbackHttpServer servidor(HttpReply resposta)
    {
        return LoopbackHttpServer([resposta](const HttpExchange&) { return resposta; }, certificado().certPath(),
                                  certificado().keyPath());
    }

    // A status request into `nome` of the folder, its provider named `contratado`.
    void requisicaoDeStatus(const QString& nome, const QString& contratado, bool comNome = true)
    {
        tiss.XMLConfig.fileName = arquivo(nome);
        tiss.WSabre();
        // WSabre has begun the file, so the operation's tags are appended to it. The hash has to
        // come after the header and body, because it is computed from the values written before
        // it.
        tiss.gravaLinha(QStringLiteral("    <ans:solicitacaoStatusProtocoloWS>"), DEzuvUDU::Modo::Acrescenta);
        tiss.WSgeraCabecalho();
        corpoStatusProtocolo(6, contratado, comNome);
        tiss.geraHashWS();
        tiss.gravaLinha(QStringLiteral("    </ans:solicitacaoStatusProtocoloWS>"), DEzuvUDU::Modo::Acrescenta);
        tiss.WSfecha();
    }

    // One certificate for the whole program: making one takes a while.
    static const nettest::TestCertificate& certificado()
    {
        static const nettest::TestCertificate unico;
        return unico;
    }
};

// With SOAPResponseCRLF on, the reply is broken where one tag directly follows another. In the
// sample that happens between a and b and between d and the closing a. The blank after the closing
// b prevents a break before c, and the CRLF already there ends its line without adding an empty
// one, which makes four lines.
TEST_F(Consumo, requestBytesAndHeadersArriveAndTheReplyIsSplitBetweenTags)
{
    auto peer = std::make_unique<LoopbackHttpServer>(
        [](const HttpExchange&) { return HttpReply{.contentType = "text/xml", .body = "<a><b>1</b> <c/>\r\n<d/></a>"}; },
        certificado().certPath(), certificado().keyPath());
    tiss.webserviceConfig.urlConsumo = peer->url(QStringLiteral("/tiss/elegibilidade"));
    tiss.webserviceConfig.SOAPResponseCRLF = true;
    const QStringList linhas = tiss.WSConsomeWebservice(tiss.XMLConfig.fileName);
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("<a>"), QStringLiteral("<b>1</b> <c/>"), QStringLiteral("<d/>"),
                                   QStringLiteral("</a>")}));
    const auto recebidos = peer->received();
    // Stops the test here when nothing arrived, since front() on an empty list is undefined.
    ASSERT_EQ(recebidos.size(), 1u);
    const HttpExchange& r = recebidos.front();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/tiss/elegibilidade");
    // Compares bytes, so re-encoding or changed line ends on the way would show.
    EXPECT_EQ(r.body, conteudo(tiss.XMLConfig.fileName));
    EXPECT_EQ(r.header("content-type"), "text/xml; charset=UTF-8");
    // An empty action is still sent as a pair of quotes, not as a missing header.
    EXPECT_EQ(r.header("soapaction"), "\"\"");
    EXPECT_EQ(r.header("user-agent"), "DEzuvUDU SOAP");
    EXPECT_EQ(r.header("accept"), "text/html, */*");
    EXPECT_EQ(r.header("accept-language"), "en-us");
}

TEST_F(Consumo, withoutSplittingOrCharsetTheReplyStaysAsReceived)
{
    auto peer = servidor(HttpReply{.contentType = "text/xml", .body = "<a><b>1</b></a>"});
    tiss.webserviceConfig.urlConsumo = peer.url();
    // Without SOAPUTF8 the content type loses its charset part and is plain text/xml.
    tiss.webserviceConfig.SOAPUTF8 = false;
    tiss.webserviceConfig.SOAPAction = QStringLiteral("urn:verifica");
    // A blank agent gives an empty header; the default DEzuvUDU SOAP does not take its place.
    tiss.webserviceConfig.SOAPAgent = QStringLiteral("  ");
    EXPECT_EQ(tiss.WSConsomeWebservice(tiss.XMLConfig.fileName), QStringList{QStringLiteral("<a><b>1</b></a>")});
    const HttpExchange r = peer.received().front();
    EXPECT_EQ(r.header("content-type"), "text/xml");
    EXPECT_EQ(r.header("soapaction"), "\"urn:verifica\"");
    EXPECT_EQ(r.header("user-agent"), "");
}

// Tags touch in two places, after the opening resposta and before the closing one, hence three
// lines. The S keeps the codigo element whole.
TEST_F(Consumo, oneLineReplyBecomesThreeLines)
{
    auto peer = servidor(HttpReply{.contentType = "text/xml", .body = "<resposta><codigo>S</codigo></resposta>"});
    tiss.webserviceConfig.urlConsumo = peer.url();
    tiss.webserviceConfig.SOAPResponseCRLF = true;
    EXPECT_EQ(tiss.WSConsomeWebservice(tiss.XMLConfig.fileName),
              (QStringList{QStringLiteral("<resposta>"), QStringLiteral("<codigo>S</codigo>"), QStringLiteral("</resposta>")}));
}

// Status 500 is not treated as a transport error, so the caller can read the fault.
// SOAPResponseCRLF is not set here: the three lines come from the CRLFs in the reply itself.
TEST_F(Consumo, faultWithStatus500ComesBackAsLines)
{
    auto peer = servidor(HttpReply{.status = 500, .contentType = "text/xml",
                                   .body = "<soap:Fault>\r\n<faultstring>Falha</faultstring>\r\n</soap:Fault>"});
    tiss.webserviceConfig.urlConsumo = peer.url();
    EXPECT_EQ(tiss.WSConsomeWebservice(tiss.XMLConfig.fileName),
              (QStringList{QStringLiteral("<soap:Fault>"), QStringLiteral("<faultstring>Falha</faultstring>"),
                           QStringLiteral("</soap:Fault>")}));
}

// A request the plan's schema would refuse is not posted: the clerk reads why, and the
// request is set aside.
TEST_F(Consumo, requestThatFailsItsSchemaIsNotSent)
{
    auto peer = servidor(HttpReply{});
    tiss.webserviceConfig.urlConsumo = peer.url();
    // The last argument leaves out the provider's name, which the schema requires. The call also
    // moves fileName to the new request, leaving the valid one from the constructor alone.
    requisicaoDeStatus(QStringLiteral("invalida.xml"), QString(), false);
    const QString aviso = QStringLiteral("A requisição não foi enviada: ela não confere com o esquema da versão 3.03.02.");
    // The box joins the headline and the reason with two carriage returns, while the returned list
    // gives each its own line with the ERRO prefix.
    dialogs.expect(ui::Warning, aviso + QStringLiteral("\r\rO campo nomeContratado é obrigatório."));
    EXPECT_EQ(tiss.WSConsomeWebservice(arquivo(QStringLiteral("invalida.xml"))),
              (QStringList{QStringLiteral("ERRO: ") + aviso, QStringLiteral("ERRO: O campo nomeContratado é obrigatório.")}));
    EXPECT_TRUE(peer.received().empty());
    // Being set aside means a rename: the original name is gone, so the same path cannot be posted
    // again by mistake, and the text stays readable under the added suffix.
    EXPECT_FALSE(QFileInfo::exists(arquivo(QStringLiteral("invalida.xml"))));
    EXPECT_TRUE(QFileInfo::exists(arquivo(QStringLiteral("invalida.xml.recusado"))));
}

// Nor is a request whose writing refused a value the schema lets pass.
TEST_F(Consumo, requestWithARefusedValueIsNotSent)
{
    auto peer = servidor(HttpReply{});
    tiss.webserviceConfig.urlConsumo = peer.url();
    // The line break inside the name is refused during writing, and that refusal has to last until
    // the request is consumed, because the schema check alone would let it through.
    requisicaoDeStatus(QStringLiteral("quebra.xml"), QStringLiteral("HOSPITAL\nA"));
    const QString aviso = QStringLiteral("A requisição não foi enviada: ela tem valores que o plano recusaria.");
    const QString recusa = QStringLiteral("O campo nomeContratado contém uma quebra de linha, que a mensagem não aceita.");
    dialogs.expect(ui::Warning, aviso + QStringLiteral("\r\r") + recusa);
    EXPECT_EQ(tiss.WSConsomeWebservice(arquivo(QStringLiteral("quebra.xml"))),
              (QStringList{QStringLiteral("ERRO: ") + aviso, QStringLiteral("ERRO: ") + recusa}));
    EXPECT_TRUE(peer.received().empty());
    EXPECT_TRUE(QFileInfo::exists(arquivo(QStringLiteral("quebra.xml.recusado"))));
}

TEST_F(Consumo, missingRequestFileSendsNothing)
{
    auto peer = servidor(HttpReply{});
    tiss.webserviceConfig.urlConsumo = peer.url();
    const QStringList esperado{QStringLiteral("ERRO: Arquivo XML informado não localizado para consumir webservice!")};
    // A blank name and a path without a file give the same error, so callers cannot tell the two
    // apart.
    EXPECT_EQ(tiss.WSConsomeWebservice(QStringLiteral("  ")), esperado);
    EXPECT_EQ(tiss.WSConsomeWebservice(arquivo(QStringLiteral("nenhum.xml"))), esperado);
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(Consumo, failedInternetCheckSendsNothing)
{
    auto peer = servidor(HttpReply{});
    quint16 fechada = 0;
    {
        // Port 0 lets the system pick a free port. The inner block closes the listener again,
        // leaving a number on which nothing answers, so the connection check fails quickly without
        // a real network.
        QTcpServer livre;
        ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
        fechada = livre.serverPort();
    }
    ini->writeString(QStringLiteral("tiss"), QStringLiteral("testeinternet"), QStringLiteral("127.0.0.1:%1").arg(fechada));
    tiss.webserviceConfig.urlConsumo = peer.url();
    // The peer itself is reachable, so its empty list shows that the failed check alone held the
    // request back.
    tiss.webserviceConfig.checaInternet = true;
    EXPECT_EQ(tiss.WSConsomeWebservice(tiss.XMLConfig.fileName),
              QStringList{QStringLiteral("ERRO: Sem conexão com a Internet para consumir webservice!")});
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(Consumo, plainHttpAddressSendsNothing)
{
    // Built without certificate and key, unlike servidor(), so its address is plain http. The
    // refusal comes from the address, before a connection is made.
    LoopbackHttpServer peer([](const HttpExchange&) { return HttpReply{}; });
    tiss.webserviceConfig.urlConsumo = peer.url();
    EXPECT_EQ(tiss.WSConsomeWebservice(tiss.XMLConfig.fileName),
              QStringList{QStringLiteral("ERRO: O endereço do webservice precisa usar https.")});
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(Consumo, untrustedCertificateTakesTheTransportErrorPath)
{
    // Takes back what the constructor registered, so the client no longer accepts the server's
    // certificate. The failure is reported in a box, and the returned list is empty instead of
    // holding an ERRO line.
    net::setExtraCaFile({});
    auto peer = servidor(HttpReply{});
    tiss.webserviceConfig.urlConsumo = peer.url();
    RegistraCaixas caixas;
    EXPECT_TRUE(tiss.WSConsomeWebservice(tiss.XMLConfig.fileName).isEmpty());
    ASSERT_EQ(caixas.textos.size(), 1u);
    EXPECT_TRUE(caixas.textos.front().startsWith(
        QStringLiteral("Erro de consumo: O certificado do servidor 127.0.0.1 não é confiável.")));
}

TEST_F(Consumo, silentPeerEndsWithinTheTimeOut)
{
    auto peer = servidor(HttpReply{.silent = true});
    tiss.webserviceConfig.urlConsumo = peer.url();
    tiss.webserviceConfig.timeOut = 1000;
    RegistraCaixas caixas;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(tiss.WSConsomeWebservice(tiss.XMLConfig.fileName).isEmpty());
    // The limit is 1000 ms; the 2000 ms on top allow for a slow machine. Only the upper bound is
    // checked, so this catches a call that hangs, not one that gives up early.
    EXPECT_LT(relogio.elapsed(), 1000 + 2000);
    ASSERT_EQ(caixas.textos.size(), 1u);
    EXPECT_TRUE(caixas.textos.front().startsWith(
        QStringLiteral("Erro de consumo: Tempo esgotado na comunicação com o servidor 127.0.0.1.")));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
