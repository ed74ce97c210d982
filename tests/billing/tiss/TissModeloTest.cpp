/*
 * Checks the configuration, header and message classes in memory: default values, what Assign
 * carries over, the text forms of versions and transaction kinds, and the element a provider's
 * number is written in. Callers lean on two rules tested here: writing validate also changes the
 * window switch, and the message file and the web service request each have a model of their own.
 */
#include "billing/tiss/xDEzuvUDU.h"

#include <gtest/gtest.h>

namespace {
namespace WS_UNIDADE {

TEST(TissModelo, configurationDefaults)
{
    const TXMLConfig x;
    EXPECT_EQ(x.versionXML, "1.0");
    EXPECT_EQ(x.encoding, "ISO-8859-1");
    EXPECT_EQ(x.xmlnsAns, "http://www.ans.gov.br/padroes/tiss/schemas");
    EXPECT_EQ(x.xmlnsXsi, "http://www.w3.org/2001/XMLSchema-instance");
    EXPECT_EQ(x.schemaLocation, x.xmlnsAns);
    EXPECT_EQ(x.versionXSD, v3_03_03);
    EXPECT_TRUE(x.validate());
    EXPECT_TRUE(x.validateShowForm);
    EXPECT_FALSE(x.senhaPrestadorMD5);
    const TwebserviceConfig w;
    EXPECT_EQ(w.SOAPAgent, "DEzuvUDU SOAP");
    EXPECT_TRUE(w.SOAPUTF8);
    EXPECT_TRUE(w.SOAPGZIP);
    EXPECT_FALSE(w.SOAPResponseCRLF);
    EXPECT_FALSE(w.checaInternet);
    EXPECT_EQ(w.timeOut, 0);
    EXPECT_EQ(w.SOAPVersion, v1_1);
    const TidentificacaoTransacao t;
    EXPECT_EQ(t.tipoTransacao, ENVIO_LOTE_GUIAS);
    EXPECT_TRUE(t.dataRegistroTransacao.isNull());

    const DEzuvUDU tiss;
    EXPECT_EQ(tiss.Versao(), "3.05.00.01");
    EXPECT_EQ(tiss.VersaoData(), "15/04/2020");
    EXPECT_TRUE(tiss.ResetCFGRegional);
    // An object that has written nothing already answers false, so false alone does not mean that
    // a message was refused.
    EXPECT_FALSE(tiss.XMLisValid());
    EXPECT_TRUE(tiss.getHash().isEmpty());
}

TEST(TissModelo, writingValidateSetsTheWindowSwitchToo)
{
    // The link runs one way. setValidate(false) also turns validateShowForm off, but turning that
    // back on leaves validate off. Code that wants the two to differ has to call setValidate
    // first.
    TXMLConfig x;
    x.setValidate(false);
    EXPECT_FALSE(x.validateShowForm);
    x.validateShowForm = true;
    EXPECT_FALSE(x.validate());
}

TEST(TissModelo, configurationAssignKeepsTheTargetsFolderAndPasswordSettings)
{
    TXMLConfig fonte, alvo;
    fonte.encoding = QStringLiteral("UTF-8");
    fonte.versionXSD = v3_05_00;
    fonte.fileName = QStringLiteral("a.xml");
    // The order matters: setValidate overwrites the window switch, so with these two lines swapped
    // the source would hold false in both and the check for true on the target would fail.
    fonte.setValidate(false);
    fonte.validateShowForm = true;
    fonte.xsdLocation = QStringLiteral("/fonte");
    fonte.senhaPrestadorMD5 = true;
    fonte.wsdlLocation = QStringLiteral("w");
    // Only the folder gets a value of its own in the target. The other two settings that Assign
    // skips are checked against their defaults: password flag false, wsdlLocation empty.
    alvo.xsdLocation = QStringLiteral("/alvo");
    alvo.Assign(&fonte);
    EXPECT_EQ(alvo.encoding, "UTF-8");
    EXPECT_EQ(alvo.versionXSD, v3_05_00);
    EXPECT_EQ(alvo.fileName, "a.xml");
    EXPECT_FALSE(alvo.validate());
    EXPECT_TRUE(alvo.validateShowForm);
    EXPECT_EQ(alvo.xsdLocation, "/alvo");
    EXPECT_FALSE(alvo.senhaPrestadorMD5);
    EXPECT_TRUE(alvo.wsdlLocation.isEmpty());
}

TEST(TissModelo, assignCopiesSubObjectsByContent)
{
    TmensagemTISS fonte, alvo;
    fonte.cabecalho.origem.registroANS = QStringLiteral("5711");
    fonte.cabecalho.identificacaoTransacao.tipoTransacao = CANCELA_GUIA;
    fonte.prestadorParaOperadora.loteGuias.numeroLote = QStringLiteral("9");
    alvo.Assign(&fonte);
    EXPECT_EQ(alvo.cabecalho.origem.registroANS, "5711");
    EXPECT_EQ(alvo.cabecalho.identificacaoTransacao.tipoTransacao, CANCELA_GUIA);
    // Changing the source after the copy shows that the target holds its own header: a shared one
    // would now read "1".
    fonte.cabecalho.origem.registroANS = QStringLiteral("1");
    EXPECT_EQ(alvo.cabecalho.origem.registroANS, "5711");
}

TEST(TissModelo, assignFromAnotherClassRaisesAndChangesNothing)
{
    TidentificacaoPrestador alvo;
    alvo.registroANS = QStringLiteral("5711");
    const TloginSenha outro;
    // A try block instead of EXPECT_THROW, because the text is checked as well: it names the
    // source class first, then the target. FAIL covers the case where nothing is thrown.
    try {
        alvo.Assign(&outro);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "Não é possível atribuir TloginSenha a TidentificacaoPrestador.");
    }
    EXPECT_THROW(alvo.Assign(nullptr), EConvertError);
    EXPECT_EQ(alvo.registroANS, "5711");
}

TEST(TissModelo, versionTexts)
{
    // The overloads work in two steps: the enum gives its own name, and that name as text gives
    // the dotted version. Chained, v3_05_00 becomes "v3_05_00" and then "3.05.00".
    EXPECT_EQ(TXMLConfig::getVersaoXSD(v3_03_02), "v3_03_02");
    EXPECT_EQ(TXMLConfig::getVersaoXSD(QStringLiteral("v3_03_02")), "3.03.02");
    EXPECT_EQ(TXMLConfig::getVersaoXSD(TXMLConfig::getVersaoXSD(v3_05_00)), "3.05.00");
    EXPECT_EQ(TXMLConfig::getVersaoXSDSIB(vSIB1_1), "vSIB1_1");
    EXPECT_EQ(TXMLConfig::getVersaoXSDSIB(QStringLiteral("vSIB1_1")), "1.1");
    EXPECT_EQ(TidentificacaoTransacao::getTipoTransacao(VERIFICA_ELEGIBILIDADE), "VERIFICA_ELEGIBILIDADE");
    EXPECT_EQ(TidentificacaoTransacao::getTipoTransacao(RESPOSTA_RECURSO_GLOSA), "RESPOSTA_RECURSO_GLOSA");
}

TEST(TissModelo, providerIdentificationByDocumentCheck)
{
    // The number is tested as stored but written trimmed: the CNPJ with blanks around it becomes
    // an operator code, and its blanks are gone from the element. The last row shows accents
    // removed and & escaped.
    struct Caso {
        const char* valor;
        const char* linha;
    } casos[] = {
        {"11222333000181", "<ans:CNPJ>11222333000181</ans:CNPJ>\r\n"},
        {"52998224725", "<ans:CPF>52998224725</ans:CPF>\r\n"},
        {"529.982.247-25", "<ans:codigoPrestadorNaOperadora>529.982.247-25</ans:codigoPrestadorNaOperadora>\r\n"},
        {" 11222333000181 ", "<ans:codigoPrestadorNaOperadora>11222333000181</ans:codigoPrestadorNaOperadora>\r\n"},
        {"Código & Cia", "<ans:codigoPrestadorNaOperadora>Codigo &amp; Cia</ans:codigoPrestadorNaOperadora>\r\n"},
    };
    for (const Caso& c : casos) {
        TidentificacaoPrestador p;
        p.identificacaoPrestador = QString::fromUtf8(c.valor);
        EXPECT_EQ(p.getIdentificacaoPrestador(), QString::fromUtf8(c.linha)) << c.valor;
    }
}

TEST(TissModelo, fileAndRequestModelsAreSeparate)
{
    DEzuvUDU tiss;
    tiss.mensagemTISS.cabecalho.origem.registroANS = QStringLiteral("1");
    EXPECT_TRUE(tiss.webserviceTISS.cabecalho.origem.registroANS.isEmpty());
}

}  // namespace WS_UNIDADE
}  // namespace
