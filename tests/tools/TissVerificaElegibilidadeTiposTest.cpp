// The typed binding of the TISS 3.03.02 eligibility service: the request written as the
// schema wants it, the reply and the fault read back, the registration at start-up.
#include "fixtures/tiss/ValidaTISS.h"
#include "platform/xml/Soap.h"
#include "platform/xml/XmlDocument.h"
#include "tools/xTissVerificaElegibilidade.h"
#include "tools/xTissVerificaElegibilidadeTipos.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
namespace WS_UNIDADE {

using namespace tissElegibilidade;

// The smallest request the tests start from: the members the schema requires are filled and the
// optional ones stay unset. Padrao is left alone too, so what gets written for it is the type's
// default. Each test changes its own copy.
pedidoElegibilidadeWS pedidoMinimo()
{
    pedidoElegibilidadeWS p;
    // Filled by position, so the order has to follow the struct's: type, sequence number, date,
    // time.
    p.cabecalho.identificacaoTransacao = {dm_tipoTransacao::VERIFICA_ELEGIBILIDADE, QStringLiteral("171226101010"),
                                          QDate(2026, 12, 17), QTime(10, 10, 10)};
    identificacaoPrestador origem;
    origem.codigoPrestadorNaOperadora = QStringLiteral("98765");
    p.cabecalho.origem.identificacaoPrestador = origem;
    p.cabecalho.destino.registroANS = QStringLiteral("005711");
    p.pedidoElegibilidade.dadosPrestador.cnpjContratado = QStringLiteral("11222333000181");
    p.pedidoElegibilidade.dadosPrestador.nomeContratado = QStringLiteral("HOSPITAL");
    p.pedidoElegibilidade.numeroCarteira = QStringLiteral("0001234");
    p.pedidoElegibilidade.nomeBeneficiario = QStringLiteral("JOANA SILVA");
    p.hash = QStringLiteral("0123456789abcdef0123456789abcdef");
    return p;
}

// Gives an empty string for a valid request and otherwise the validator's message. A file that
// can't be opened also gives a text, so the test fails instead of passing unvalidated.
QString valida(const QByteArray& pedido)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("pedido.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("não gravou");
    f.write(pedido);
    // Closed before validating, so that the buffered bytes are in the file when the validator
    // opens it by its path. The directory is removed when the function returns.
    f.close();
    return tisstest::ValidaRequisicaoTISS(arquivo, QStringLiteral("3.03.02"));
}

// Declares the ans prefix on the envelope, so that the bodies of the tests can use it without
// declaring it again.
QByteArray envelope(const QByteArray& corpo)
{
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><soapenv:Body>" +
           corpo + "</soapenv:Body></soapenv:Envelope>";
}

TEST(TiposElegibilidade, unsetOptionalMembersAreLeftOutAndTheRequestIsValid)
{
    const QByteArray pedido = EscrevePedido(pedidoMinimo());
    EXPECT_EQ(valida(pedido), QString());
    // The last entry is an element with its value. codigoPrestadorNaOperadora itself is present in
    // the header with 98765, so the check is that the CNPJ was not written under that name as
    // well.
    for (const char* ausente : {"numeroCNS", "identificadorBeneficiario", "validadeCarteira", "loginSenhaPrestador",
                                "falhaNegocio", "codigoPrestadorNaOperadora>11222333000181"})
        EXPECT_FALSE(pedido.contains(ausente)) << ausente;
    // pedidoMinimo never sets the version, so this is the default reaching the XML.
    EXPECT_TRUE(pedido.contains("<ans:Padrao>3.03.02</ans:Padrao>"));
}

TEST(TiposElegibilidade, setOptionalMembersAreWrittenAnEmptyOneEmpty)
{
    pedidoElegibilidadeWS p = pedidoMinimo();
    // Assigning a null QString still sets the optional. That differs from leaving it unset: the
    // element must be written, with nothing in it.
    p.pedidoElegibilidade.numeroCNS = QString();
    // Binary content goes out in Base64: the five bytes of JOANA become the eight characters
    // Sk9BTkE=, the last one padding.
    p.pedidoElegibilidade.identificadorBeneficiario = QByteArray("JOANA");
    p.pedidoElegibilidade.validadeCarteira = QDate(2027, 1, 31);
    p.cabecalho.loginSenhaPrestador = ct_loginSenha{QStringLiteral("prestador"), QStringLiteral("segredo")};
    // A version other than the default shows that the member's value is what gets written. It is
    // put back before the request is validated, as valida checks against 3.03.02.
    p.cabecalho.Padrao = dm_versao::_3_03_01;
    const QByteArray pedido = EscrevePedido(p);
    const xml::Element corpo = xml::soap::replyBody(xml::Document::parse(pedido));
    const xml::Element pedidoEl = corpo.child(QStringLiteral("pedidoElegibilidade"));
    // The element is checked for existence first, because the empty text expected next could not
    // tell an empty element from a missing one.
    ASSERT_FALSE(pedidoEl.child(QStringLiteral("numeroCNS")).isNull());
    EXPECT_EQ(pedidoEl.child(QStringLiteral("numeroCNS")).text(), QString());
    EXPECT_EQ(pedidoEl.child(QStringLiteral("identificadorBeneficiario")).text(), QStringLiteral("Sk9BTkE="));
    EXPECT_EQ(pedidoEl.child(QStringLiteral("validadeCarteira")).text(), QStringLiteral("2027-01-31"));
    EXPECT_EQ(corpo.child(QStringLiteral("cabecalho")).child(QStringLiteral("Padrao")).text(), QStringLiteral("3.03.01"));
    // The binding leaves the schema's lengths to the caller: a filled card number is valid.
    p.cabecalho.Padrao = dm_versao::_3_03_02;
    p.pedidoElegibilidade.numeroCNS = QStringLiteral("700000000000005");
    EXPECT_EQ(valida(EscrevePedido(p)), QString());
}

// The reply covers the cases that differ when read: a list of several items, an optional text
// present in the first reason and absent from the other two, and a card expiry that is not there
// at all. The header is turned round from the request's, with the operator as origin and the
// provider as destination.
TEST(TiposElegibilidade, replyWithThreeDenialReasonsReadsBack)
{
    const QByteArray resposta = envelope(
        "<ans:respostaElegibilidadeWS><ans:cabecalho><ans:identificacaoTransacao>"
        "<ans:tipoTransacao>SITUACAO_ELEGIBILIDADE</ans:tipoTransacao><ans:sequencialTransacao>9</ans:sequencialTransacao>"
        "<ans:dataRegistroTransacao>2026-12-17</ans:dataRegistroTransacao>"
        "<ans:horaRegistroTransacao>10:11:12</ans:horaRegistroTransacao></ans:identificacaoTransacao>"
        "<ans:origem><ans:registroANS>005711</ans:registroANS></ans:origem>"
        "<ans:destino><ans:identificacaoPrestador><ans:codigoPrestadorNaOperadora>98765</ans:codigoPrestadorNaOperadora>"
        "</ans:identificacaoPrestador></ans:destino><ans:Padrao>3.03.02</ans:Padrao></ans:cabecalho>"
        "<ans:respostaElegibilidade><ans:reciboElegibilidade><ans:registroANS>005711</ans:registroANS>"
        "<ans:numeroCarteira>0001234</ans:numeroCarteira><ans:nomeBeneficiario>JOANA</ans:nomeBeneficiario>"
        "<ans:respostaSolicitacao>N</ans:respostaSolicitacao><ans:motivosNegativa>"
        "<ans:motivoNegativa><ans:codigoGlosa>1001</ans:codigoGlosa><ans:descricaoGlosa>A</ans:descricaoGlosa></ans:motivoNegativa>"
        "<ans:motivoNegativa><ans:codigoGlosa>3155</ans:codigoGlosa></ans:motivoNegativa>"
        "<ans:motivoNegativa><ans:codigoGlosa>5060</ans:codigoGlosa></ans:motivoNegativa>"
        "</ans:motivosNegativa></ans:reciboElegibilidade></ans:respostaElegibilidade>"
        "<ans:hash>abc</ans:hash></ans:respostaElegibilidadeWS>");
    const respostaElegibilidadeWS r = LeResposta(xml::Document::parse(resposta));
    EXPECT_EQ(r.cabecalho.Padrao, dm_versao::_3_03_02);
    EXPECT_EQ(r.cabecalho.identificacaoTransacao.tipoTransacao, dm_tipoTransacao::SITUACAO_ELEGIBILIDADE);
    // The ASSERT forms guard the optionals and the list size, since the lines after them
    // dereference the one and index the other.
    ASSERT_TRUE(r.cabecalho.destino.identificacaoPrestador.has_value());
    EXPECT_EQ(r.cabecalho.destino.identificacaoPrestador->codigoPrestadorNaOperadora, QStringLiteral("98765"));
    ASSERT_TRUE(r.respostaElegibilidade.reciboElegibilidade.has_value());
    // A reference into r, valid as long as r lives.
    const ct_elegibilidadeRecibo& recibo = *r.respostaElegibilidade.reciboElegibilidade;
    EXPECT_EQ(recibo.respostaSolicitacao, dm_simNao::N);
    EXPECT_FALSE(recibo.validadeCarteira.has_value());
    ASSERT_TRUE(recibo.motivosNegativa.has_value());
    ASSERT_EQ(recibo.motivosNegativa->size(), 3u);
    EXPECT_EQ(recibo.motivosNegativa->at(0).codigoGlosa, dm_tipoGlosa::_1001);
    EXPECT_EQ(recibo.motivosNegativa->at(0).descricaoGlosa, QStringLiteral("A"));
    EXPECT_EQ(recibo.motivosNegativa->at(1).codigoGlosa, dm_tipoGlosa::_3155);
    // An element missing from the reply leaves the optional unset, not holding an empty text, the
    // same distinction the request keeps when writing.
    EXPECT_FALSE(recibo.motivosNegativa->at(1).descricaoGlosa.has_value());
    EXPECT_EQ(recibo.motivosNegativa->at(2).codigoGlosa, dm_tipoGlosa::_5060);
    EXPECT_EQ(r.hash, QStringLiteral("abc"));
}

TEST(TiposElegibilidade, denialCodesAreTheTerminologysFourDigits)
{
    // The size pins the whole list, so adding or removing a code has to be matched here.
    EXPECT_EQ(codigosGlosa().size(), 609u);
    EXPECT_EQ(texto(dm_tipoGlosa::_1001), QStringLiteral("1001"));
    dm_tipoGlosa g{};
    ASSERT_TRUE(deTexto(QStringLiteral("1001"), g));
    EXPECT_EQ(g, dm_tipoGlosa::_1001);
    // Having four digits is not enough, as 1026 and 3099 are not in the list. The match is on the
    // exact text and not on the number: 01001 is refused although 1001 exists.
    for (const char* fora : {"1026", "3099", "999", "01001", "abcd"})
        EXPECT_FALSE(deTexto(QString::fromLatin1(fora), g)) << fora;
    dm_versao v{};
    ASSERT_TRUE(deTexto(QStringLiteral("3.03.02"), v));
    EXPECT_EQ(v, dm_versao::_3_03_02);
    EXPECT_EQ(texto(dm_versao::_3_03_01), QStringLiteral("3.03.01"));
}

// LeResposta reports a fault by throwing. A detail with a tissFaultWS becomes the typed exception
// carrying its code; a fault without that detail is raised as the general SoapFault.
TEST(TiposElegibilidade, faultWithTissDetailRaisesTheFault)
{
    const QByteArray resposta = envelope(
        "<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>Falha</faultstring>"
        "<detail><ans:tissFaultWS><ans:tissFault>LoginInvalido</ans:tissFault></ans:tissFaultWS></detail></soapenv:Fault>");
    try {
        LeResposta(xml::Document::parse(resposta));
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "sem exceção";
    } catch (const tissFaultWS& f) {
        EXPECT_EQ(f.tissFault, st_tissFault::LoginInvalido);
    }
    const QByteArray outra = envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Outra</faultstring>"
                                      "</soapenv:Fault>");
    EXPECT_THROW(LeResposta(xml::Document::parse(outra)), xml::soap::SoapFault);
}

TEST(TiposElegibilidade, registrationAddsTheTypesToThePortOnce)
{
    // The port goes in first, because the types are added to the entry it creates.
    xml::soap::registerPortType(tissVerificaElegibilidade_PortType());
    RegistraTiposElegibilidade();
    // The repeated call is the point of the test: the counts below must still be 1, so registering
    // again adds no duplicates.
    RegistraTiposElegibilidade();
    const xml::soap::PortType* porta = xml::soap::registeredPortType(QStringLiteral("tissVerificaElegibilidade_PortType"));
    ASSERT_NE(porta, nullptr);
    EXPECT_EQ(std::count(porta->types.begin(), porta->types.end(), QStringLiteral("ct_motivoGlosa")), 1);
    EXPECT_EQ(std::count(porta->types.begin(), porta->types.end(), QStringLiteral("pedidoElegibilidadeWS")), 1);
    // Adding the types must leave the port registered with the Literal style.
    EXPECT_EQ(porta->style, xml::soap::ParameterStyle::Literal);
}

}  // namespace WS_UNIDADE
}  // namespace
