/*
 * Runs the TISS and SIB schema checks and the SIB message opening on small files written for each
 * test. Both checks report through their returned string: "ok" stands for a valid document and
 * other text carries the problem. The TISS check is also expected to show its result in a box,
 * which RegistraCaixas collects. The opening goes through the shared tiss object: the file name is
 * set first, abreMensagemSIB produces the text, and descarregaArquivo must run before the file is
 * read back.
 */
#include "TissFixture.h"

#include "billing/tiss/xTissValidacao.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

using Validacao = TissTeste;

TEST_F(Validacao, unreadableSchemaIsShownAndReturned)
{
    const QString pasta = arquivo(QStringLiteral("xsd"));
    QDir().mkpath(pasta + QStringLiteral("/3.05.00"));
    // The schema is cut off inside its first tag, so the failure comes from loading the schema and
    // not from the document, which is well formed.
    grava(pasta + QStringLiteral("/3.05.00/tissV3_05_00.xsd"), "<nada");
    grava(arquivo(QStringLiteral("a.xml")), "<a/>");
    RegistraCaixas caixas;
    const QString resultado = validaXSD(arquivo(QStringLiteral("a.xml")), pasta, QStringLiteral("v3_05_00"),
                                        QStringLiteral("http://www.ans.gov.br/padroes/tiss/schemas"));
    EXPECT_FALSE(resultado.isEmpty());
    EXPECT_NE(resultado, "ok");
    ASSERT_EQ(caixas.textos.size(), 1u);
    // The box is the fixed sentence plus exactly the returned text, so a caller that shows the
    // result again would repeat it.
    EXPECT_EQ(caixas.textos.front(), QStringLiteral("erro durante a validação dessa versão.\r\r") + resultado);
}

TEST_F(Validacao, sibCheckOfMissingFilesAndItsUpperCaseReport)
{
    const QString xsd = arquivo(QStringLiteral("sib.xsd"));
    const QString xml = arquivo(QStringLiteral("sib.xml"));
    EXPECT_EQ(validaXSDSIB(xml, xsd), QStringLiteral("Arquivo não localizado: \r") + xml);
    grava(xml, "<mensagemSIB>\r\n  <x>1</x>\r\n</mensagemSIB>");
    // The document is looked for before the schema: with both absent the message names the xml,
    // and only once that exists does it name the xsd.
    EXPECT_EQ(validaXSDSIB(xml, xsd), QStringLiteral("Arquivo não localizado: \r") + xsd);
    grava(xsd, R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="mensagemSIB"><xs:complexType><xs:sequence>
    <xs:element name="x" type="xs:int"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)");
    EXPECT_EQ(validaXSDSIB(xml, xsd), "ok");
    grava(xml, "<mensagemSIB>\r\n  <x>um</x>\r\n</mensagemSIB>");
    // The report separates its parts with \n\r, not the usual \r\n. Six parts make three pairs of
    // heading and value.
    const QStringList relatorio = validaXSDSIB(xml, xsd).split(QStringLiteral("\n\r"));
    ASSERT_EQ(relatorio.size(), 6);
    EXPECT_EQ(relatorio[0], "DESCRIÇÃO DO ERRO:");
    EXPECT_TRUE(relatorio[1].startsWith(QStringLiteral("Element 'x'"))) << relatorio[1].toStdString();
    EXPECT_EQ(relatorio[2], "TAG INVALIDA:");
    EXPECT_EQ(relatorio[3], "<x>um</x>");
    EXPECT_EQ(relatorio[4], "NÚMERO DA LINHA: ");
    EXPECT_EQ(relatorio[5], "2");
}

TEST_F(Validacao, sibOpeningDeclaresStandaloneAndTheSibRoot)
{
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("sib.xml"));
    tiss.abreMensagemSIB();
    tiss.descarregaArquivo();
    EXPECT_EQ(conteudo(tiss.XMLConfig.fileName),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>\r\n"
              "<mensagemSIB xmlns:ansSIB=\"http://www.ans.gov.br/padroes/sib/schemas\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xsi:schemaLocation=\"http://www.ans.gov.br/padroes/sib/schemas "
              "http://www.ans.gov.br/padroes/sib/schemas/sib.xsd\">\r\n");
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
