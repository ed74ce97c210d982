/*
 * Checks the envelope around a SOAP request: its opening and closing text, the login block, the
 * encoding, the hash and the name of the file. Tests set values in the fixture's tiss object, let
 * escreveRequisicao write a status request and then read the file back. The hash from getHash
 * belongs to the latest writing, so a test that compares two has to keep the first before writing
 * again.
 */
#include "TissFixture.h"

#include "billing/tiss/xTissRotinas.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace tisstest {
namespace {
namespace WS_UNIDADE {

using Envelope = TissTeste;

// Returns lower-case hexadecimal text, the form in which the hash and the password digest are
// compared.
QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

TEST_F(Envelope, frameAroundTheOperation)
{
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("req.xml"));
    tiss.webserviceTISS.cabecalho.origem.identificacaoPrestador = QStringLiteral("11222333000181");
    escreveRequisicao();
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                                 "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                 "xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\" "
                                 "xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\">\r\n"
                                 "  <soapenv:Header/>\r\n  <soapenv:Body>\r\n    <ans:solicitacaoStatusProtocoloWS>\r\n"
                                 "      <ans:cabecalho>\r\n        <ans:identificacaoTransacao>\r\n"
                                 "          <ans:tipoTransacao>SOLIC_STATUS_PROTOCOLO</ans:tipoTransacao>\r\n"));
    EXPECT_TRUE(texto.contains("        <ans:origem>\r\n          <ans:identificacaoPrestador>\r\n"
                               "            <ans:CNPJ>11222333000181</ans:CNPJ>\r\n          </ans:identificacaoPrestador>\r\n"
                               "        </ans:origem>\r\n"));
    EXPECT_TRUE(texto.contains("        <ans:Padrao>3.03.02</ans:Padrao>\r\n"));
    // The envelope ends without a final CRLF, so endsWith would fail if a line end were added
    // after the last tag.
    EXPECT_TRUE(texto.endsWith("      <ans:hash>" + tiss.getHash().toLatin1() + "</ans:hash>\r\n"
                               "    </ans:solicitacaoStatusProtocoloWS>\r\n  </soapenv:Body>\r\n</soapenv:Envelope>"));
    // The hash covers the values joined in document order, without tags, blanks between elements
    // or line ends: the transaction type, 123, 2026-12-16, 10:20:30, the CNPJ, 005711, 3.03.02,
    // 98765, HOSPITAL A and 42. Changing an element's value or position changes it.
    EXPECT_EQ(tiss.getHash().toLatin1(),
              md5("SOLIC_STATUS_PROTOCOLO1232026-12-1610:20:30112223330001810057113.03.0298765HOSPITAL A42"));
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), "");
}

// The eight cases combine the digest setting, an empty or padded password and the sadt flag.
// Padding is trimmed before use, also before hashing. The flag matters in one situation alone:
// with digests on and no password, the element stays empty without it and holds the digest of an
// empty text with it.
TEST_F(Envelope, passwordAsStoredOrAsItsDigest)
{
    const QByteArray digestoVazio = md5("");
    const QByteArray digestoSegredo = md5("segredo");
    struct Caso {
        bool md5;
        const char* senha;
        bool sadt;
        QByteArray escrita;
    } casos[] = {
        {false, "", false, ""},          {false, " segredo ", false, "segredo"},
        {false, "", true, ""},           {false, " segredo ", true, "segredo"},
        {true, "", false, ""},           {true, " segredo ", false, digestoSegredo},
        {true, "", true, digestoVazio},  {true, " segredo ", true, digestoSegredo},
    };
    for (const Caso& c : casos) {
        // The cases differ in flags more than in text, so the trace spells out all three inputs to
        // identify a failing one.
        SCOPED_TRACE(std::string("md5 ") + (c.md5 ? "sim" : "nao") + ", senha '" + c.senha + "', sadt " + (c.sadt ? "sim" : "nao"));
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("req.xml"));
        tiss.XMLConfig.senhaPrestadorMD5 = c.md5;
        tiss.webserviceTISS.cabecalho.loginSenhaPrestador.loginPrestador = QStringLiteral("usuario");
        tiss.webserviceTISS.cabecalho.loginSenhaPrestador.senhaPrestador = QString::fromLatin1(c.senha);
        escreveRequisicao(c.sadt);
        const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
        EXPECT_TRUE(texto.contains("        <ans:loginSenhaPrestador>\r\n"
                                   "          <ans:loginPrestador>usuario</ans:loginPrestador>\r\n"
                                   "          <ans:senhaPrestador>" + c.escrita + "</ans:senhaPrestador>\r\n"
                                   "        </ans:loginSenhaPrestador>\r\n"));
        // An empty password element is not a valid request.
        EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")).isEmpty(), !c.escrita.isEmpty());
    }
}

TEST_F(Envelope, passwordChangesTheHash)
{
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("req.xml"));
    tiss.webserviceTISS.cabecalho.loginSenhaPrestador.loginPrestador = QStringLiteral("usuario");
    tiss.webserviceTISS.cabecalho.loginSenhaPrestador.senhaPrestador = QStringLiteral("um");
    escreveRequisicao();
    // Kept as a separate string, because the second writing gives the object a new hash. The
    // password is the one value changed between the two.
    const QString primeiro = tiss.getHash();
    tiss.webserviceTISS.cabecalho.loginSenhaPrestador.senhaPrestador = QStringLiteral("dois");
    escreveRequisicao();
    EXPECT_NE(tiss.getHash(), primeiro);
}

TEST_F(Envelope, requestIsUtf8WhateverTheFilesUse)
{
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("req.xml"));
    // This setting is for message files. The request ignores it, both in its declaration and in
    // its bytes: é is written as C3 A9, not as the single byte E9.
    tiss.XMLConfig.encoding = QStringLiteral("ISO-8859-1");
    tiss.webserviceTISS.cabecalho.loginSenhaPrestador.loginPrestador = QStringLiteral("josé");
    tiss.webserviceTISS.cabecalho.loginSenhaPrestador.senhaPrestador = QStringLiteral("x");
    escreveRequisicao();
    // Read once for the declaration, the accented login and the hash. The last is worked out again
    // from the part before the hash element, decoded first so that the text and not its UTF-8
    // bytes is hashed.
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    EXPECT_TRUE(texto.contains("<ans:loginPrestador>jos\xc3\xa9</ans:loginPrestador>"));
    // The hash is still that of the values in Windows-1252.
    EXPECT_EQ(tiss.getHash(), hashMD5(QString::fromUtf8(texto.left(texto.indexOf("<ans:hash>")))));
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), "");
}

TEST_F(Envelope, generatedRequestNameIsKept)
{
    // No fileName is set beforehand, so the writer makes one up and must leave it in the
    // configuration; without that the caller could not find the request to send it.
    escreveRequisicao();
    const QFileInfo requisicao(tiss.XMLConfig.fileName);
    EXPECT_TRUE(requisicao.fileName().startsWith(QLatin1Char('~')));
    EXPECT_TRUE(requisicao.fileName().endsWith(QStringLiteral(".xml")));
    // The left side is the folder holding the request and the right side is the TISS folder
    // itself; absolutePath() on the right would give its parent.
    EXPECT_EQ(requisicao.absolutePath(), QFileInfo(pastaTISS()).absoluteFilePath());
    EXPECT_TRUE(requisicao.exists());
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
