/*
 * Exercises the SOAP layer in two steps. The plain tests build and parse envelopes in memory,
 * check how results and faults are read, and look up port types and WSDL addresses. The SoapCall
 * tests then send requests through soap::call to a loopback HTTPS server that returns whatever
 * reply the test has put in resposta. A fault surfaces as SoapFault, an answer that is not SOAP as
 * XmlError, and a transport failure as a network error with a kind.
 */
#include "platform/net/NetError.h"
#include "platform/net/Tls.h"
#include "platform/xml/Soap.h"
#include "platform/xml/XmlError.h"
#include "platform/xml/XmlWriter.h"

#include "fixtures/net/ErrorKind.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"

#include <gtest/gtest.h>

namespace {

using nettest::HttpExchange;
using nettest::HttpReply;
namespace soap = xml::soap;

// Describes one operation, soma, with a string parameter a and a string result. It returns a new
// value on each call, so a test can change its copy without touching the others.
soap::PortType porta()
{
    soap::PortType p;
    p.name = QStringLiteral("Servico");
    p.targetNamespace = QStringLiteral("urn:servico");
    p.operations = {{QStringLiteral("soma"), {{QStringLiteral("a"), QStringLiteral("string")}}, QStringLiteral("string")}};
    return p;
}

// Puts corpo in unescaped, so it must already be well-formed XML with its own namespace
// declarations; only the prefix S is in scope around it.
QByteArray envelope(const QByteArray& corpo)
{
    return R"(<?xml version="1.0"?><S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/"><S:Body>)" + corpo +
           "</S:Body></S:Envelope>";
}

const QByteArray kFalha = envelope(
    "<S:Fault><faultcode>S:Server</faultcode><faultstring>Paciente não encontrado</faultstring></S:Fault>");

}  // namespace

TEST(Soap, wrappedRequestNamesTheOperationInTheNamespaceAndKeepsTheOrder)
{
    // The argument b is not among the declared parameters and comes before a. Both must still be
    // written, in the order given rather than in that of the port type.
    const QByteArray pedido = soap::wrappedRequest(porta(), QStringLiteral("soma"),
                                                   {{QStringLiteral("b"), QStringLiteral("2")},
                                                    {QStringLiteral("a"), QStringLiteral("1 & 1")}});
    // A request has the same Envelope and Body shape as a reply, so replyBody can unwrap it here.
    const xml::Element corpo = soap::replyBody(xml::Document::parse(pedido));
    EXPECT_EQ(corpo.localName(), "soma");
    EXPECT_EQ(corpo.namespaceUri(), "urn:servico");
    const auto filhos = corpo.children();
    ASSERT_EQ(filhos.size(), 2u);
    EXPECT_EQ(filhos[0].localName(), "b");
    EXPECT_EQ(filhos[1].localName(), "a");
    EXPECT_EQ(filhos[1].text(), "1 & 1");
    // The parameters are unqualified: only the operation element is in the target namespace.
    EXPECT_TRUE(filhos[0].namespaceUri().isEmpty());
}

TEST(Soap, readsTheResultAndRaisesFaults)
{
    const xml::Document ok = xml::Document::parse(
        envelope(R"(<ns2:somaResponse xmlns:ns2="urn:servico"><return>3</return></ns2:somaResponse>)"));
    EXPECT_EQ(soap::wrappedResult(porta(), ok).text(), "3");
    // A response element with no child is not an error; it yields a null element, which callers
    // must tell apart from an empty text.
    const xml::Document vazio = xml::Document::parse(envelope(R"(<ns2:somaResponse xmlns:ns2="urn:servico"/>)"));
    EXPECT_TRUE(soap::wrappedResult(porta(), vazio).isNull());

    try {
        soap::replyBody(xml::Document::parse(kFalha));
        // Reached only if replyBody returns normally; without it a missing exception would let the
        // test pass.
        ADD_FAILURE() << "no fault";
    } catch (const soap::SoapFault& f) {
        EXPECT_EQ(f.faultString(), "Paciente não encontrado");
        EXPECT_EQ(f.faultCode(), "S:Server");
    }
    // Well-formed XML is not enough: a root other than a SOAP envelope raises too.
    EXPECT_THROW(soap::replyBody(xml::Document::parse("<html/>")), xml::XmlError);
}

TEST(Soap, registeredPortTypesAreFoundByName)
{
    // The two port types share the name and differ in namespace, so the lookup below shows that
    // the later registration replaces the earlier one. Nothing here removes the entry afterwards,
    // so later tests in the process may still find it.
    soap::registerPortType(porta());
    soap::PortType outra = porta();
    outra.targetNamespace = QStringLiteral("urn:outra");
    soap::registerPortType(outra);
    ASSERT_NE(soap::registeredPortType(QStringLiteral("Servico")), nullptr);
    EXPECT_EQ(soap::registeredPortType(QStringLiteral("Servico"))->targetNamespace, "urn:outra");
    EXPECT_EQ(soap::registeredPortType(QStringLiteral("Nenhum")), nullptr);
}

TEST(Soap, wsdlNamesTheServiceAddress)
{
    // The wanted service comes second, so taking the first address found would fail, and its
    // location has blanks at both ends that must be trimmed. An unknown port gives an empty
    // address, not an exception.
    const xml::Document wsdl = xml::Document::parse(R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/"
        xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" targetNamespace="urn:alvo">
        <service name="Outro"><port name="P"><soap:address location="https://x/outro"/></port></service>
        <service name="Servico"><port name="ServicoPort"><soap:address location=" https://x/servico "/></port></service>
      </definitions>)");
    EXPECT_EQ(soap::wsdlAddress(wsdl, QStringLiteral("Servico"), QStringLiteral("ServicoPort")), "https://x/servico");
    EXPECT_TRUE(soap::wsdlAddress(wsdl, QStringLiteral("Servico"), QStringLiteral("Nada")).isEmpty());
    EXPECT_EQ(soap::wsdlTargetNamespace(wsdl), "urn:alvo");
}

// Member order matters here. The server's initialiser uses the certificate paths, and its handler
// reads resposta through this, so both must be built before the server and are destroyed after it.
class SoapCall : public ::testing::Test {
protected:
    void SetUp() override { net::setExtraCaFile(certificado.certPath()); }
    // The extra CA file is set outside the fixture object, so it has to be cleared or later tests
    // would still point to a certificate that is gone.
    void TearDown() override { net::setExtraCaFile({}); }

    nettest::TestCertificate certificado;
    HttpReply resposta{200, "text/xml; charset=utf-8",
                       envelope(R"(<ns2:somaResponse xmlns:ns2="urn:servico"><return>3</return></ns2:somaResponse>)")};
    // The handler returns a copy of resposta at each request, so a test can assign a new reply
    // between two calls without restarting the server.
    nettest::LoopbackHttpServer servidor{[this](const HttpExchange&) { return resposta; }, certificado.certPath(),
                                         certificado.keyPath()};
};

TEST_F(SoapCall, postsSoap11WithAnEmptyAction)
{
    const QByteArray pedido = soap::wrappedRequest(porta(), QStringLiteral("soma"), {{QStringLiteral("a"), "1"}});
    EXPECT_EQ(soap::wrappedResult(porta(), soap::call(servidor.url("/ws"), porta(), pedido)).text(), "3");
    const auto recebidos = servidor.received();
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos[0].method, "POST");
    EXPECT_EQ(recebidos[0].header("content-type"), "text/xml; charset=utf-8");
    // The header must be sent with a value of two quote characters, not left out or left blank.
    EXPECT_EQ(recebidos[0].header("soapaction"), "\"\"");
    EXPECT_EQ(recebidos[0].body, pedido);
}

TEST_F(SoapCall, aFaultRaisesItsText)
{
    // The HTTP status is 500, yet the fault in the body must win over it so that the caller gets
    // the server's own text.
    resposta = {500, "text/xml", kFalha};
    try {
        soap::call(servidor.url("/ws"), porta(), "<x/>");
        ADD_FAILURE() << "no fault";
    } catch (const soap::SoapFault& f) {
        EXPECT_EQ(f.faultString(), "Paciente não encontrado");
    }
}

TEST_F(SoapCall, httpErrorsAndAnswersThatAreNotSoapRaise)
{
    // Three outcomes are told apart: status 500 with XML that is no envelope raises XmlError,
    // status 500 with plain text is reported as an HTTP status error, and status 200 with plain
    // text is again an XmlError.
    resposta = {500, "text/html", "<html>erro</html>"};
    EXPECT_THROW(soap::call(servidor.url("/ws"), porta(), "<x/>"), xml::XmlError);
    resposta = {500, "text/plain", "erro"};
    EXPECT_EQ(nettest::kindOf([&] { soap::call(servidor.url("/ws"), porta(), "<x/>"); }),
              net::NetErrorKind::HttpStatus);
    resposta = {200, "text/plain", "ok"};
    EXPECT_THROW(soap::call(servidor.url("/ws"), porta(), "<x/>"), xml::XmlError);
}

TEST_F(SoapCall, silenceEndsAtTheTimeOut)
{
    resposta.silent = true;
    // The last argument shortens the wait. The server gives no answer, so the call can end only by
    // its own time limit.
    EXPECT_EQ(nettest::kindOf([&] { soap::call(servidor.url("/ws"), porta(), "<x/>", 700); }),
              net::NetErrorKind::Timeout);
}
