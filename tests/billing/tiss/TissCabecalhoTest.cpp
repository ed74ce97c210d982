/*
 * Writes messages that differ in their header values or version and checks how the header comes
 * out. Each test fills tiss.mensagemTISS.cabecalho, writes through escreveMensagem(), and compares
 * the file with a stored reference or looks for exact fragments in it. The schema check then tells
 * whether that form is acceptable, and some cases expect it to be refused.
 */
#include "TissFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

using Cabecalho = TissTeste;

TEST_F(Cabecalho, olderVersionWritesVersaoPadraoAndNoLoginGroup)
{
    tiss.XMLConfig.versionXSD = v3_02_01;
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    escreveMensagem();
    // The reference file is specific to this version; the next test compares with another one for
    // 3.03.02.
    confere(tiss.XMLConfig.fileName, QStringLiteral("cabecalho-v3_02_01.xml"));
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.02.01")), "");
}

TEST_F(Cabecalho, providerIdentificationBeatsRegistrationAndLoginIsWritten)
{
    TcabecalhoTransacao& c = tiss.mensagemTISS.cabecalho;
    c.origem.identificacaoPrestador = QStringLiteral("11222333000181");
    // Both ways of identifying the origin are filled at once, so the reference file settles which
    // of them is written.
    c.origem.registroANS = QStringLiteral("123456");
    c.falhaNegocio = QStringLiteral(" 1001 ");
    c.loginSenhaPrestador.loginPrestador = QStringLiteral(" usuario ");
    c.loginSenhaPrestador.senhaPrestador = QStringLiteral(" segredo ");
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    escreveMensagem();
    confere(tiss.XMLConfig.fileName, QStringLiteral("cabecalho-v3_03_02.xml"));
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), "");
}

TEST_F(Cabecalho, halfFilledLoginWritesBothElementsAndIsInvalid)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    // Only the password is set. One filled half is enough to open the group, and the other half
    // goes out as an empty element that the schema refuses.
    tiss.mensagemTISS.cabecalho.loginSenhaPrestador.senhaPrestador = QStringLiteral("segredo");
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    escreveMensagem();
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.contains("    <ans:loginSenhaPrestador>\r\n      <ans:loginPrestador></ans:loginPrestador>\r\n"
                               "      <ans:senhaPrestador>segredo</ans:senhaPrestador>\r\n    </ans:loginSenhaPrestador>\r\n"));
    EXPECT_FALSE(tiss.XMLisValid());
    EXPECT_NE(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), "");
}

TEST_F(Cabecalho, registrationIsFilledWithZerosAndLongerOnesKeptWhole)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    // The blanks are dropped before the zeros are added, so the four digits become 005711.
    tiss.mensagemTISS.cabecalho.destino.registroANS = QStringLiteral(" 5711 ");
    escreveMensagem();
    EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName).contains("      <ans:registroANS>005711</ans:registroANS>\r\n"));
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), "");
    // Seven characters are written whole, which the schema refuses.
    tiss.mensagemTISS.cabecalho.destino.registroANS = QStringLiteral("1234567");
    escreveMensagem();
    // The refused message is moved to another name, so the file is reached through fileName and
    // not through a.xml.
    EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName).contains("<ans:registroANS>1234567</ans:registroANS>"));
    EXPECT_FALSE(tiss.XMLisValid());
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
