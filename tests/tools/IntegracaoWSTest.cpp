/*
 * Checks the SOAP client of the triage integration service by letting it call an HTTPS server on
 * the loopback address, then comparing both the request that arrived and the value that came back.
 * The fixture writes a config.ini pointing at that server and installs the factory that makes the
 * client. A test queues its replies, makes the call and reads the server's record of requests.
 * Replies are handed out purely in queue order, so each one must be queued before the call that is
 * to receive it. Further tests cover how the address is built, which addresses are refused, and
 * how the patient reply is written and read.
 */
#include "fixtures/dados/ProgramaFixture.h"
#include "fixtures/net/ErrorKind.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "platform/net/NetError.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "platform/xml/Soap.h"
#include "platform/xml/XmlWriter.h"
#include "tools/IntegracaoToObrentil.h"

#include <gtest/gtest.h>
#include <deque>
#include <mutex>

namespace {

using nettest::HttpExchange;
using nettest::HttpReply;

// The fixture's configuration, the reply wrappers and the expected request namespace share this
// text, so a request is compared with exactly what the client was told to use.
const QString kNs = QStringLiteral("http://ws.integracao.tolife.com.br/");

// The body goes in as raw XML with no escaping, so callers write entities themselves, as in "MARIA
// &amp;amp; JOSÉ".
QByteArray envelope(const QByteArray& corpo)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/"><S:Body>)" +
           corpo + "</S:Body></S:Envelope>";
}

// Wraps the return in an element named after the operation plus "Response". Only that wrapper has
// the ns2 prefix and no default namespace is declared, so the elements inside belong to no
// namespace.
QByteArray resposta(const QByteArray& operacao, const QByteArray& retorno)
{
    return envelope("<ns2:" + operacao + "Response xmlns:ns2=\"" + kNs.toUtf8() + "\">" + retorno + "</ns2:" +
                    operacao + "Response>");
}

// The wrapper element a request carried, with its children's names and texts.
struct Chamada {
    QString operacao;
    QString ns;
    // Runs parallel to valores: the parameter named at index i has its text at the same index, in
    // the order in which it was sent.
    QStringList nomes;
    QStringList valores;
};

// Reads a request with the same body reader used for replies, since both are an envelope around
// one wrapper element. Only direct children are collected, so a nested value would show up as the
// text of its parent.
Chamada leChamada(const QByteArray& corpo)
{
    const xml::Element e = xml::soap::replyBody(xml::Document::parse(corpo));
    Chamada c{e.localName(), e.namespaceUri(), {}, {}};
    for (const xml::Element& filho : e.children()) {
        c.nomes << filho.localName();
        c.valores << filho.text();
        // Parameters must be unqualified; the service namespace belongs on the wrapper alone. The
        // check does not stop the loop, so the later comparisons still see every parameter.
        EXPECT_TRUE(filho.namespaceUri().isEmpty());
    }
    return c;
}

// Gives each test its own HTTPS server, a queue of replies for it and a configuration that leads
// the client there. The certificate has to be declared before the server, because members are
// built in declaration order and the server's constructor asks for the certificate and key paths.
class IntegracaoWSTest : public dadostest::ProgramaTest {
protected:
    // The handler ignores the request it is given, so a reply depends on its place in the queue
    // and not on the operation asked for.
    IntegracaoWSTest()
        : ProgramaTest(1), servidor([this](const HttpExchange&) { return proxima(); }, certificado.certPath(),
                                    certificado.keyPath())
    {
    }
    void SetUp() override
    {
        ProgramaTest::SetUp();
        // The server presents a test certificate that no system store knows, so the client needs
        // it as an extra authority before the TLS connection can succeed.
        net::setExtraCaFile(certificado.certPath());
        FabricaDeIntegracaoWS() = CriaIntegracaoWS;
        // The port is known only once the server is running, so it is filled in here. No path is
        // given, which leaves the client on its default one.
        configura(QStringLiteral("host=https://127.0.0.1\nporta=%1\nnamespace=%2\n").arg(servidor.port()).arg(kNs));
    }
    void TearDown() override
    {
        // The factory and the extra certificate outlive the fixture, so both are cleared here to
        // keep one test's settings out of the next.
        FabricaDeIntegracaoWS() = {};
        net::setExtraCaFile({});
        ProgramaTest::TearDown();
    }

    // Writes the whole file anew, so keys from an earlier call are gone: after passing only
    // "namespace=urn:x" there is no host any more. The database entry is repeated each time for
    // the same reason.
    void configura(const QString& triagemws)
    {
        escreveIni(QStringLiteral("config.ini"), QStringLiteral("[sgbd]\nfatura=") + db().databaseName() +
                                                     QStringLiteral("\n[triagemws]\n") + triagemws);
    }
    void responde(HttpReply r)
    {
        std::lock_guard trava(mutex_);
        fila_.push_back(std::move(r));
    }
    // Takes the oldest reply. An empty queue answers 500 at once instead of waiting, so a call the
    // test did not foresee ends in an error and not in a hang.
    HttpReply proxima()
    {
        std::lock_guard trava(mutex_);
        if (fila_.empty())
            return {500, "text/plain", "sem resposta"};
        // The copy must be made before pop_front, which destroys the element that front refers to.
        HttpReply r = fila_.front();
        fila_.pop_front();
        return r;
    }
    // Builds the client without reading a WSDL and with an empty address, so the address comes
    // from the configuration. The time limit is in milliseconds.
    std::unique_ptr<IntegracaoWS> proxy(int tempoLimiteMs = 5000)
    {
        ClienteSoap cliente;
        cliente.tempoLimiteMs = tempoLimiteMs;
        return GetIntegracaoWS(false, {}, &cliente);
    }

    nettest::TestCertificate certificado;
    nettest::LoopbackHttpServer servidor;

private:
    std::mutex mutex_;
    std::deque<HttpReply> fila_;
};

}  // namespace

// The reply mixes the cases a reader must tell apart: an escaped character, an empty element, a
// nil element and an element the type does not know.
TEST_F(IntegracaoWSTest, aClassifiedPatientIsAskedAndReadWithItsSpecifiedMembers)
{
    responde({200, "text/xml; charset=utf-8",
              resposta("obterPacienteClassificado",
                       "<return><msg>PACIENTE ENCONTRADO</msg><paciente><atendimento>1234</atendimento>"
                       "<nome>MARIA &amp; JOSÉ</nome><prioridadeId>2</prioridadeId><peso></peso>"
                       "<queixa xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\"/>"
                       "<desconhecido>x</desconhecido></paciente></return>")});
    auto ws = proxy();
    ASSERT_NE(ws, nullptr);
    const auto r = ws->obterPacienteClassificado(QStringLiteral("HOSP1"), QStringLiteral("EMERG"));

    const auto pedidos = servidor.received();
    // Stops the test here if nothing arrived, since the lines below index the first request.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].target, "/api/access/connect");
    EXPECT_EQ(pedidos[0].header("content-type"), "text/xml; charset=utf-8");
    // The header has to be present and hold two quote characters; an absent or bare empty header
    // would not match.
    EXPECT_EQ(pedidos[0].header("soapaction"), "\"\"");
    const Chamada c = leChamada(pedidos[0].body);
    EXPECT_EQ(c.operacao, "obterPacienteClassificado");
    EXPECT_EQ(c.ns, kNs);
    EXPECT_EQ(c.nomes, (QStringList{"estabelecimento", "departamento"}));
    EXPECT_EQ(c.valores, (QStringList{"HOSP1", "EMERG"}));

    EXPECT_EQ(r->msg.valor(), "PACIENTE ENCONTRADO");
    ASSERT_NE(r->paciente, nullptr);
    const pacienteResposta& p = *r->paciente;
    EXPECT_EQ(p.atendimento.valor(), "1234");
    EXPECT_EQ(p.nome.valor(), "MARIA & JOSÉ");
    EXPECT_EQ(p.prioridadeId.valor(), "2");
    // An empty element counts as specified with an empty value, while xsi:nil counts as not
    // specified even though the element is there.
    EXPECT_TRUE(p.peso.especificado());
    EXPECT_FALSE(p.queixa.especificado());
    int especificados = 0;
    // Walks the type's own member table through pointers to members, so a field set by mistake is
    // counted too. The four are atendimento, nome, prioridadeId and peso; the nil queixa and the
    // unknown element add nothing.
    for (const auto& m : pacienteResposta::membros())
        especificados += (p.*m.campo).especificado() ? 1 : 0;
    EXPECT_EQ(especificados, 4);
}

// When no patient is left the service still answers 200, with a message and no paciente element.
// That must give a null pointer and not an empty patient, and the message must equal the constant
// to the last character.
TEST_F(IntegracaoWSTest, noFurtherPatient)
{
    responde({200, "text/xml",
              resposta("obterPacienteClassificado",
                       "<return><msg>AVISO: NÃO FOI ENCONTRADO NENHUM PACIENTE CLASSIFICADO.</msg></return>")});
    const auto r = proxy()->obterPacienteClassificado(QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(r->msg.valor(), QString::fromUtf8(kNenhumPacienteClassificado));
    EXPECT_EQ(r->paciente, nullptr);
}

// Fifty strings in a row are easy to swap without a compile error, so each position gets its own
// value, v1 to v49, and a swapped pair shows up when the lists are compared.
TEST_F(IntegracaoWSTest, admissionSendsItsFiftyParametersInOrder)
{
    responde({200, "text/xml", resposta("admissaoPaciente", "<return>OK</return>")});
    QStringList v;
    for (int i = 0; i < 50; ++i)
        v << QStringLiteral("v%1").arg(i);
    // Position 0 carries the characters XML reserves, both kinds of quote and an accent, so the
    // comparison also proves that the text is escaped and read back whole.
    v[0] = QStringLiteral("JOÃO <D'ÁVILA> & \"FILHO\"");
    EXPECT_EQ(proxy()->admissaoPaciente(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12],
                                        v[13], v[14], v[15], v[16], v[17], v[18], v[19], v[20], v[21], v[22], v[23],
                                        v[24], v[25], v[26], v[27], v[28], v[29], v[30], v[31], v[32], v[33], v[34],
                                        v[35], v[36], v[37], v[38], v[39], v[40], v[41], v[42], v[43], v[44], v[45],
                                        v[46], v[47], v[48], v[49]),
              "OK");
    const Chamada c = leChamada(servidor.received().at(0).body);
    EXPECT_EQ(c.operacao, "admissaoPaciente");
    EXPECT_EQ(c.valores, v);
    // The size is settled before single positions are indexed. The names below are spot checks at
    // the start, the middle and the end; mid(44) yields the six from 44 to 49.
    ASSERT_EQ(c.nomes.size(), 50);
    EXPECT_EQ(c.nomes.mid(0, 3), (QStringList{"nome", "dataNascimento", "sexo"}));
    EXPECT_EQ(c.nomes[10], "ORGAO_EXPEDIDOR");
    EXPECT_EQ(c.nomes[26], "NECESSIDADES_PACIENTE");
    EXPECT_EQ(c.nomes.mid(44), (QStringList{"ATENDIMENTO", "DATA_ATENDIMENTO", "CLASSIFICADO", "ID_PACIENTE",
                                            "ESTABELECIMENTOSAUDE", "PORTA_ENTRADA"}));
}

// Runs the remaining operations from one table: the call, the wrapper name expected, and the
// parameter names and values in order. The last row has no parameters, so its wrapper must come
// out without children.
TEST_F(IntegracaoWSTest, theOtherOperationsNameTheirParameters)
{
    const struct {
        std::function<QString(IntegracaoWS&)> chama;
        QString operacao;
        QStringList nomes;
        QStringList valores;
    } casos[] = {
        {[](IntegracaoWS& ws) { return ws.tempoRegistroPaciente(1.5, QStringLiteral("12")); },
         "tempoRegistroPaciente", {"tempo", "atendimento"}, {"1.5", "12"}},
        {[](IntegracaoWS& ws) { return ws.registrarFinalAtendimentoMedico("12", "d", "DR X", "123", "1"); },
         "registrarFinalAtendimentoMedico", {"atendimento", "dataFinalAtendimento", "nomeMedico", "crm", "tipoAlta"},
         {"12", "d", "DR X", "123", "1"}},
        {[](IntegracaoWS& ws) { return ws.callBack("0", "ok", "9"); }, "callBack",
         {"codRetorno", "msgRetorno", "triagem"}, {"0", "ok", "9"}},
        {[](IntegracaoWS& ws) { return ws.obterVersaoWebService(); }, "obterVersaoWebService", {}, {}},
    };
    auto ws = proxy();
    for (const auto& caso : casos) {
        // Queued just before its own call, so each case consumes its own reply. The server's
        // record keeps growing over the loop, which is why the request is taken from the back.
        responde({200, "text/xml", resposta(caso.operacao.toUtf8(), "<return>feito</return>")});
        EXPECT_EQ(caso.chama(*ws), "feito");
        const Chamada c = leChamada(servidor.received().back().body);
        EXPECT_EQ(c.operacao, caso.operacao);
        EXPECT_EQ(c.nomes, caso.nomes);
        EXPECT_EQ(c.valores, caso.valores);
    }
    // A double goes out in XML Schema form: 0.1 without trailing binary digits, and INF and NaN
    // spelled as the schema requires, not as the C library would print them.
    EXPECT_EQ(TextoXsdDouble(0.1), "0.1");
    EXPECT_EQ(TextoXsdDouble(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(TextoXsdDouble(std::nan("")), "NaN");
}

// A fault arrives with status 500, yet must surface as a SoapFault with the service's own text and
// not as a plain HTTP error. The same client is then used again for the call that gets no answer.
TEST_F(IntegracaoWSTest, aFaultRaisesItsTextAndSilenceTimesOut)
{
    responde({500, "text/xml",
              envelope("<S:Fault><faultcode>S:Server</faultcode><faultstring>Estabelecimento inválido</faultstring></S:Fault>")});
    // Long enough for the fault's exchange on a busy machine, short for the silence.
    auto ws = proxy(2500);
    try {
        ws->registrarEvasaoPaciente(QStringLiteral("1"));
        // Reached only if the call returns normally; without it a missing exception would let the
        // test pass.
        ADD_FAILURE() << "no fault";
    } catch (const xml::soap::SoapFault& f) {
        EXPECT_EQ(f.faultString(), "Estabelecimento inválido");
    }
    HttpReply silencio;
    // Makes the server hold back its answer, so the call can end only through the client's 2500 ms
    // limit.
    silencio.silent = true;
    responde(silencio);
    EXPECT_EQ(nettest::kindOf([&] { ws->registrarAltaPaciente(QStringLiteral("1"), QStringLiteral("15/12/2026")); }),
              net::NetErrorKind::Timeout);
}

// Without the settings it needs, the getter returns null instead of throwing, so callers have to
// test the pointer. Each configura replaces the file, so the second case has a host but no
// namespace.
TEST_F(IntegracaoWSTest, noHostNoNamespaceOrNoClientMeansNoProxy)
{
    configura(QStringLiteral("namespace=urn:x\n"));
    EXPECT_EQ(GetIntegracaoWS(), nullptr);
    configura(QStringLiteral("host=10.1.1.1\n"));
    EXPECT_EQ(GetIntegracaoWS(), nullptr);
    FabricaDeIntegracaoWS() = {};
    EXPECT_EQ(GetIntegracaoWS(false, QStringLiteral("https://127.0.0.1/ws")), nullptr);
    // None of the attempts above may have contacted the server.
    EXPECT_TRUE(servidor.received().empty());
}

// The defaults are https, port 8080 and the path /api/access/connect. In the second row the blanks
// around the host are trimmed, the port replaces the default and the path gains its leading slash.
// A scheme written in the host is kept and its trailing slash dropped. Without a host the result
// is empty, even when a port is set.
TEST_F(IntegracaoWSTest, theConfiguredAddress)
{
    const struct {
        QString ini;
        QString endereco;
    } casos[] = {
        {"host=10.0.0.5\n", "https://10.0.0.5:8080/api/access/connect"},
        {"host= triagem.local \nporta=9090\ncaminho=ws/integracao\n", "https://triagem.local:9090/ws/integracao"},
        {"host=https://triagem.local/\n", "https://triagem.local:8080/api/access/connect"},
        {"host=http://triagem.local/\n", "http://triagem.local:8080/api/access/connect"},
        {"porta=8080\n", ""},
    };
    for (const auto& c : casos) {
        configura(c.ini);
        EXPECT_EQ(EnderecoPadraoIntegracaoWS(), c.endereco) << c.ini.toStdString();
    }
}

TEST_F(IntegracaoWSTest, patientDataGoesOverHttpOnlyToThisMachineOrWhenTheSettingSaysSo)
{
    const struct {
        const char* endereco;
        const char* permitehttp;
        bool permitido;
    } casos[] = {
        {"https://triagem.hospital/ws", "", true},
        {"http://triagem.hospital/ws", "", false},
        {"http://triagem.hospital/ws", "NAO", false},
        {"http://triagem.hospital/ws", "S", true},
        {"http://127.0.0.1:8080/ws", "", true},
        {"http://localhost:8080/ws", "", true},
        {"http://[::1]:8080/ws", "", true},
        {"http://127.0.0.1.outro.exemplo/ws", "", false},
        {"ftp://triagem.hospital/ws", "S", false},
        {"triagem.hospital", "S", false},
    };
    // A setting that changes also changes the file's size, so the file is surely read again.
    for (const auto& c : casos) {
        // The namespace is present in each case, so a null client below cannot be put down to a
        // missing one.
        configura(QStringLiteral("namespace=urn:x\npermitehttp=%1\n").arg(QLatin1String(c.permitehttp)));
        EXPECT_EQ(EnderecoPermitidoIntegracaoWS(QString::fromLatin1(c.endereco)), c.permitido) << c.endereco;
        // The rule is checked twice, as a question and through the getter, because the getter must
        // obey it for addresses passed in directly as well.
        EXPECT_EQ(GetIntegracaoWS(false, QString::fromLatin1(c.endereco)) != nullptr, c.permitido) << c.endereco;
    }
    // A WSDL read over https cannot send the calls elsewhere over plain http.
    configura(QStringLiteral("host=https://127.0.0.1\nporta=%1\n").arg(servidor.port()));
    responde({200, "text/xml",
              QStringLiteral(R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" targetNamespace="%1">
                 <service name="IntegracaoWS"><port name="IntegracaoWSPort"><soap:address location="http://triagem.hospital/ws"/></port></service>
               </definitions>)")
                  .arg(kNs)
                  .toUtf8()});
    // The WSDL itself is fetched over https, but the address inside it is remote plain http and
    // permitehttp is not set, so no client is handed out.
    EXPECT_EQ(GetIntegracaoWS(true), nullptr);
}

// The getter first fetches the WSDL from the configured address with "?wsdl" added; the client
// then posts to the address found in it. The replies are therefore queued in that order, the WSDL
// first.
TEST_F(IntegracaoWSTest, withTheWsdlFlagTheCallsGoWhereTheWsdlSays)
{
    // No namespace is configured here. The client has to take it from the WSDL's targetNamespace,
    // which the last check of this test confirms on the request.
    configura(QStringLiteral("host=https://127.0.0.1\nporta=%1\n").arg(servidor.port()));
    responde({200, "text/xml",
              QStringLiteral(R"(<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" targetNamespace="%1">
                 <service name="IntegracaoWS"><port name="IntegracaoWSPort"><soap:address location="%2"/></port></service>
               </definitions>)")
                  .arg(kNs, servidor.url(QStringLiteral("/servico/IntegracaoWS")))
                  .toUtf8()});
    responde({200, "text/xml", resposta("obterVersaoWebService", "<return>2.1</return>")});
    auto ws = GetIntegracaoWS(true);
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws->obterVersaoWebService(), "2.1");
    const auto pedidos = servidor.received();
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].method, "GET");
    EXPECT_EQ(pedidos[0].target, "/api/access/connect?wsdl");
    EXPECT_EQ(pedidos[1].target, "/servico/IntegracaoWS");
    EXPECT_EQ(leChamada(pedidos[1].body).ns, kNs);
}

// Writes a reply, checks which elements appear, then reads the same element back to show that the
// specified state survives the round trip.
TEST_F(IntegracaoWSTest, onlySpecifiedMembersAreWritten)
{
    integracaoPacienteRetornoDTO r;
    r.paciente = std::make_unique<pacienteResposta>();
    r.paciente->nome = QStringLiteral("ANA");
    // Assigning even a null string marks the member as specified, so dor is written as an empty
    // element, while msg, never assigned, is left out.
    r.paciente->dor = QString();
    xml::Writer w;
    EscreveIntegracaoPacienteRetornoDTO(w, QStringLiteral("return"), r);
    const xml::Element e = xml::Document::parse(w.finish()).root();
    EXPECT_TRUE(e.child(QStringLiteral("msg")).isNull());
    const auto membros = e.child(QStringLiteral("paciente")).children();
    ASSERT_EQ(membros.size(), 2u);
    EXPECT_EQ(membros[0].localName(), "dor");   // the service's order, not the order of assignment
    EXPECT_EQ(membros[1].localName(), "nome");
    EXPECT_EQ(membros[1].text(), "ANA");

    // The reader takes the return element itself, not the document around it. dor comes back
    // specified though empty, and idade, which was never written, comes back unspecified.
    const auto lido = LeIntegracaoPacienteRetornoDTO(e);
    EXPECT_FALSE(lido->msg.especificado());
    EXPECT_TRUE(lido->paciente->dor.especificado());
    EXPECT_FALSE(lido->paciente->idade.especificado());
}
