/*
 * Writes whole SIB messages through the writer and compares them with reviewed copies, with
 * expected fragments and with the schema. The fixture fills the header once; a test then fills the
 * movement records it needs, and the helpers call the open, write and close methods in document
 * order. The footer call comes last, and only then is the file read back, hashed or validated. The
 * remaining tests cover the epilogue hash, the results of the schema check and the window that
 * reports it.
 */
#include "TissFixture.h"

#include "billing/tiss/xValidacaoTISS.h"
#include "billing/tiss/xTissRotinas.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlError.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// Fixture holding a writer with a filled SIB header. Tests change records in place before writing,
// because the helpers pass no values: the writer's methods take them from tiss.mensagemSIB.
class SIB : public TissTeste {
protected:
    SIB()
    {
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("sib.xml"));
        // XMLisValid checks against this file, so a test can provoke the missing-schema result by
        // pointing it elsewhere.
        tiss.XMLConfig.xsdLocation = esquemaSIBTeste();
        TcabecalhoTransacaoSIB& c = tiss.mensagemSIB.cabecalho;
        c.identificacaoTransacao.sequencialTransacao = 7;
        // Five milliseconds, a value that shows whether the fraction is padded: it must come out
        // as .005, not .5 or .5 with blanks.
        c.identificacaoTransacao.dataHoraRegistro = QDateTime(QDate(2026, 12, 16), QTime(1, 2, 3, 5));
        c.origem.identificacaoPrestador = QStringLiteral("11222333000181");
        c.destino.identificacaoPrestador = QStringLiteral("005711");
        c.identificacaoSoftwareGerador.nomeAplicativo = QStringLiteral(" Estação ");
        c.identificacaoSoftwareGerador.versaoAplicativo = QStringLiteral("1.0");
        c.identificacaoSoftwareGerador.fabricanteAplicativo = QStringLiteral("Fábrica");
    }

    Tbeneficiarios& beneficiarios() { return tiss.mensagemSIB.operadoraParaANS.beneficiarios; }

    // Writes the header from opening to closing, with an optional block of business failures
    // inside it. The body has to follow, as the header is already closed on return.
    void cabecalho(bool comFalha)
    {
        tiss.abreCabecalhoSIB();
        tiss.geraIdentificacaoTransacaoSIB();
        if (comFalha) {
            tiss.abreFalhaNegocioSIB();
            tiss.mensagemSIB.cabecalho.falhaNegocio.codigoFalha = QStringLiteral(" 1001 ");
            tiss.mensagemSIB.cabecalho.falhaNegocio.descricaoFalha = QStringLiteral("Código inválido");
            tiss.geraFalhaNegocioSIB();
            // There is one failure record, not a list, so it is refilled between the two calls to
            // get two different entries in the same block.
            tiss.mensagemSIB.cabecalho.falhaNegocio.codigoFalha = QStringLiteral("1002");
            tiss.mensagemSIB.cabecalho.falhaNegocio.descricaoFalha = QStringLiteral("outra");
            tiss.geraFalhaNegocioSIB();
            tiss.fechaFalhaNegocioSIB();
        }
        tiss.fechaCabecalhoSIB();
    }

    // A whole message whose beneficiaries are written by `movimentos`.
    template <class F>
    void mensagem(bool comFalha, F movimentos)
    {
        // The callback runs between the opening and closing of the beneficiaries, which is why
        // movements arrive as a function and not as finished text. The footer must stay last,
        // since its hash covers all that was written before it.
        cabecalho(comFalha);
        tiss.abreOperadoraParaANSSIB();
        tiss.abreBeneficiariosSIB();
        movimentos();
        tiss.fechaBeneficiariosSIB();
        tiss.fechaOperadoraParaANSSIB();
        tiss.geraRodapeSIB();
    }

    // An inclusion is written in three calls: identification, address, then contract link. They
    // belong together and in this order, as the first opens the movement and the last ends it.
    void inclusao()
    {
        tiss.geraInclusaoIdentificacaoSIB();
        tiss.geraInclusaoEnderecoSIB();
        tiss.geraInclusaoVinculoSIB();
    }

    // Same three-part order as an inclusion, but read from the retificacao record, which has
    // address and plan rules of its own.
    void retificacao()
    {
        tiss.geraRetificacaoIdentificacaoSIB();
        tiss.geraRetificacaoEnderecoSIB();
        tiss.geraRetificacaoVinculoSIB();
    }

    // Compared with the reviewed copy, and read by libxml2.
    void confereSIB(const QString& ouro)
    {
        confere(tiss.XMLConfig.fileName, ouro);
        const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
        EXPECT_NO_THROW(xml::Document::parse(texto)) << ouro.toStdString();
        // The last line has CRLF before it and none after it, so the file ends exactly at the
        // closing tag.
        EXPECT_TRUE(texto.endsWith("\r\n</mensagemSIB>"));
        // On failure the validator's messages are joined into the test output, since the bare
        // false would not tell which element was refused.
        EXPECT_TRUE(tiss.XMLisValid()) << tiss.getMensagemErro().join(QLatin1Char('\n')).toStdString();
    }
};

// Shared by tests that need a complete person. Number and name carry outer blanks, and the names
// carry accents, so the reviewed copy also settles how such values are written.
void preencheIdentificacao(TidentificacaoBeneficiario& b)
{
    b.cpf = QStringLiteral(" 52998224725 ");
    b.dn = QStringLiteral("123");
    b.pisPasep = QStringLiteral("456");
    b.cns = QStringLiteral("700000000000005");
    b.nome = QStringLiteral(" João da Conceição ");
    b.sexo = QStringLiteral("1");
    b.dataNascimento = QDate(1980, 2, 29);
    b.nomeMae = QStringLiteral("Maria Inês");
}

// Sets every address value that the inclusion test expects to see. Tests that leave this call out
// get the shortest address the writer produces.
void preencheEndereco(TenderecoBeneficiario& e)
{
    e.logradouro = QStringLiteral("Rua São João");
    e.numero = QStringLiteral("10");
    e.complemento = QStringLiteral("Apto 1");
    e.bairro = QStringLiteral("Centro");
    e.codigoMunicipio = QStringLiteral("3550308");
    e.codigoMunicipioResidencia = QStringLiteral("3550308");
    e.cep = QStringLiteral("01001000");
    e.tipoEndereco = QStringLiteral("1");
    e.resideExterior = QStringLiteral("0");
}

// The widest inclusion: all identification, address and plan values, plus two business failures in
// the header. Together with the next test it brackets which elements are optional.
TEST_F(SIB, inclusionWithEveryValueSet)
{
    TinclusaoBeneficiario& i = beneficiarios().inclusao;
    preencheIdentificacao(i.identificacao);
    preencheEndereco(i.endereco);
    i.vinculo.codigoBeneficiario = QStringLiteral("B1");
    i.vinculo.relacaoDependencia = QStringLiteral("1");
    i.vinculo.codigoBeneficiarioTitular = QStringLiteral("Titular é");
    i.vinculo.dataContratacao = QDate(2020, 1, 2);
    i.vinculo.numeroPlanoANS = QStringLiteral("123456789");
    i.vinculo.numeroPlanoPortabilidade = QStringLiteral("987");
    i.vinculo.numeroPlanoOperadora = QStringLiteral("OP1");
    i.vinculo.coberturaParcialTemporaria = QStringLiteral("0");
    i.vinculo.itensExcluidosCobertura = QStringLiteral("1");
    i.vinculo.ceiEmpresaContratante = QStringLiteral("111");
    mensagem(true, [&] { inclusao(); });
    confereSIB(QStringLiteral("sib-inclusao-completa.xml"));
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    // The milliseconds keep their three digits.
    EXPECT_TRUE(texto.contains("<dataHoraRegistroTransacao>2026-12-16T01:02:03.005Z</dataHoraRegistroTransacao>"));
    // This element name is all lower case, unlike cnpjEmpresaContratante, and the search is
    // case-sensitive.
    EXPECT_TRUE(texto.contains("            <ceiempresacontratante>111</ceiempresacontratante>\r\n"));
}

TEST_F(SIB, inclusionOfTheFewestValues)
{
    // Clears the time set by the fixture so that the empty case is reached.
    tiss.mensagemSIB.cabecalho.identificacaoTransacao.dataHoraRegistro = QDateTime();
    TinclusaoBeneficiario& i = beneficiarios().inclusao;
    i.identificacao.nome = QStringLiteral("Ana");
    // Set although there is no ANS plan number, so that its absence from the file proves the rule
    // and not just a missing value.
    i.vinculo.numeroPlanoPortabilidade = QStringLiteral("987");
    mensagem(false, [&] { inclusao(); });
    confereSIB(QStringLiteral("sib-inclusao-minima.xml"));
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    // The zone letter is appended even when there is no time, so a null value leaves a lone Z
    // instead of an empty element.
    EXPECT_TRUE(texto.contains("<dataHoraRegistroTransacao>Z</dataHoraRegistroTransacao>"));
    // Of the whole address, an inclusion keeps just the municipality code when nothing is set; a
    // correction keeps more empty elements.
    EXPECT_TRUE(texto.contains("          <endereco>\r\n            <codigoMunicipio></codigoMunicipio>\r\n          </endereco>\r\n"));
    // Without an ANS plan the operator's plan is written, even empty, and no portability.
    EXPECT_TRUE(texto.contains("            <dataContratacao></dataContratacao>\r\n"
                               "            <numeroPlanoOperadora></numeroPlanoOperadora>\r\n          </vinculo>\r\n"));
    EXPECT_FALSE(texto.contains("numeroPlanoPortabilidade"));
    EXPECT_FALSE(texto.contains("nomeMae"));
}

// Covers rules that depend on two values at once: a reason without a cancellation date still
// brings out the empty date element before it, and a CNPJ suppresses the other employer number.
TEST_F(SIB, correctionWithAReasonButNoCancellationDate)
{
    TretificacaoBeneficiario& r = beneficiarios().retificacao;
    r.cco = QStringLiteral(" 12345678901 ");
    r.identificacao.nome = QStringLiteral("Ana");
    r.identificacao.nomeMae = QStringLiteral("Mãe");
    r.vinculo.codigoBeneficiario = QStringLiteral("B2");
    r.vinculo.dataReativacao = QDate(2025, 5, 6);
    // A correction folds the accent, giving Obito; a cancellation keeps its reason as typed.
    r.vinculo.motivoCancelamento = QStringLiteral("Óbito");
    r.vinculo.numeroPlanoANS = QStringLiteral("123");
    r.vinculo.cnpjEmpresaContratante = QStringLiteral("11222333000181");
    r.vinculo.ceiEmpresaContratante = QStringLiteral("111");
    // Filled solely to prove that the writer ignores this value; the last check searches for its
    // text.
    r.codigoProcedimentoAdministrativo = QStringLiteral("nunca escrito");
    mensagem(false, [&] { retificacao(); });
    confereSIB(QStringLiteral("sib-retificacao.xml"));
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.contains("            <dataReativacao>2025-05-06</dataReativacao>\r\n"
                               "            <dataCancelamento></dataCancelamento>\r\n"
                               "            <motivoCancelamento>Obito</motivoCancelamento>\r\n"
                               "            <numeroPlanoANS>123</numeroPlanoANS>\r\n"));
    // Both employer numbers: only the CNPJ.
    EXPECT_TRUE(texto.contains("<cnpjEmpresaContratante>11222333000181</cnpjEmpresaContratante>"));
    // The lower-case spelling matters here: searching for the field's own name would pass even if
    // the element were written.
    EXPECT_FALSE(texto.contains("ceiempresacontratante"));
    // A correction's address names its street, number, postcode and kinds even when empty.
    EXPECT_TRUE(texto.contains("          <endereco>\r\n            <logradouro></logradouro>\r\n            <numero></numero>\r\n"
                               "            <codigoMunicipio></codigoMunicipio>\r\n            <cep></cep>\r\n"
                               "            <tipoEndereco></tipoEndereco>\r\n            <resideExterior></resideExterior>\r\n"
                               "          </endereco>\r\n"));
    EXPECT_FALSE(texto.contains("nunca escrito"));
}

// Puts three movements of different kinds in one message, each with its own cco (1, 2 and 3) so
// that their blocks can be told apart.
TEST_F(SIB, reactivationContractChangeAndCancellation)
{
    beneficiarios().reativacao.cco = QStringLiteral("1");
    beneficiarios().reativacao.dataReativacao = QDate(2026, 3, 4);
    TmudancaContratutal& m = beneficiarios().mudancaContratutal;
    m.cco = QStringLiteral("2");
    m.relacaoDependencia = QStringLiteral("3");
    m.codigoBeneficiarioTitular = QStringLiteral("Tít");
    m.dataContratacao = QDate(2026, 3, 5);
    // Portability and operator plan are both set while the ANS number is left empty, which makes
    // the writer choose between them.
    m.numeroPlanoPortabilidade = QStringLiteral("987");
    m.numeroPlanoOperadora = QStringLiteral("OP");
    m.ceiEmpresaContratante = QStringLiteral("555");
    TexclusaoBeneficiario& c = beneficiarios().cancelamento;
    c.cco = QStringLiteral("3");
    c.dataCancelamento = QDate(2026, 3, 6);
    c.motivoCancelamento = QStringLiteral("Rescisão");
    mensagem(false, [&] {
        tiss.geraReativacaoSIB();
        tiss.geraMudancaContratualSIB();
        tiss.geraCancelamentoSIB();
    });
    confereSIB(QStringLiteral("sib-movimentos.xml"));
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    // Plan rule of a contract change: an empty ANS number before the portability number.
    EXPECT_TRUE(texto.contains("          <numeroPlanoANS></numeroPlanoANS>\r\n"
                               "          <numeroPlanoPortabilidade>987</numeroPlanoPortabilidade>\r\n"
                               "          <coberturaParcialTemporaria></coberturaParcialTemporaria>\r\n"));
    // The operator plan was set to OP, so its absence shows that portability displaces it. An
    // inclusion decides the other way: without an ANS number it writes the operator plan and drops
    // portability.
    EXPECT_FALSE(texto.contains("numeroPlanoOperadora"));
    // Neither the holder's code of a change nor a cancellation's reason is folded.
    EXPECT_TRUE(texto.contains(QStringLiteral("<codigoBeneficiarioTitular>Tít</codigoBeneficiarioTitular>").toLatin1()));
    EXPECT_TRUE(texto.contains(QStringLiteral("<motivoCancelamento>Rescisão</motivoCancelamento>").toLatin1()));
}

TEST_F(SIB, nothingToSend)
{
    // The reason for not sending takes the place of the beneficiaries block, so mensagem() cannot
    // be used and the calls are made one by one.
    tiss.mensagemSIB.operadoraParaANS.naoEnvioBeneficiarios.motivoNaoEnvioBeneficiarios = QStringLiteral(" 51 ");
    cabecalho(false);
    tiss.abreOperadoraParaANSSIB();
    tiss.geraNaoEnvioBeneficiariosSIB();
    tiss.fechaOperadoraParaANSSIB();
    tiss.geraRodapeSIB();
    confereSIB(QStringLiteral("sib-nao-envio.xml"));
}

TEST_F(SIB, epilogueHashAndTheThreeOutcomesOfTheCheck)
{
    tiss.mensagemSIB.operadoraParaANS.naoEnvioBeneficiarios.motivoNaoEnvioBeneficiarios = QStringLiteral("51");
    // Without the body the footer follows the header directly; the file is still complete XML but
    // does not satisfy the schema.
    const auto escreve = [&](bool comCorpo) {
        cabecalho(false);
        if (comCorpo) {
            tiss.abreOperadoraParaANSSIB();
            tiss.geraNaoEnvioBeneficiariosSIB();
            tiss.fechaOperadoraParaANSSIB();
        }
        tiss.geraRodapeSIB();
    };
    escreve(true);
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    // The two leading blanks are part of the search, so the cut falls at the start of the
    // epilogue's line and the hashed text ends with the preceding CRLF.
    const qsizetype epilogo = texto.indexOf("  <epilogo>");
    // Latin-1 maps each byte to one character, so decoding loses nothing and the hash can be
    // recomputed from the file.
    EXPECT_EQ(tiss.getHash(), hashMD5(QString::fromLatin1(texto.left(epilogo))));
    EXPECT_TRUE(texto.endsWith("  <epilogo>\r\n    <hash>" + tiss.getHash().toLatin1() + "</hash>\r\n  </epilogo>\r\n</mensagemSIB>"));
    EXPECT_EQ(QFileInfo(tiss.XMLConfig.fileName).fileName(), "sib.xml");
    EXPECT_TRUE(tiss.XMLisValid());
    // A passed check leaves the message list empty, so it can be read as the list of errors.
    EXPECT_TRUE(tiss.getMensagemErro().isEmpty());

    escreve(false);
    EXPECT_FALSE(tiss.XMLisValid());
    // ASSERT stops the test here, because front() on an empty list is undefined behaviour.
    ASSERT_EQ(tiss.getMensagemErro().size(), 1);
    EXPECT_TRUE(tiss.getMensagemErro().front().startsWith(QStringLiteral("DESCRIÇÃO DO ERRO:")));

    // The message written next is the valid one again, so the missing schema is the sole cause of
    // the failure and of its single message.
    tiss.XMLConfig.xsdLocation = arquivo(QStringLiteral("sib.xsd"));
    escreve(true);
    EXPECT_FALSE(tiss.XMLisValid());
    EXPECT_EQ(tiss.getMensagemErro(), QStringList{QStringLiteral("Arquivo não localizado: \r") + tiss.XMLConfig.xsdLocation});
}

TEST_F(SIB, resultWindowShowsTheSibKind)
{
    // With validation switched on, closing the message opens the result window by itself; the
    // other tests call XMLisValid directly.
    tiss.XMLConfig.setValidate(true);
    tiss.XMLConfig.xsdLocation = arquivo(QStringLiteral("sib.xsd"));
    QString rotulo;
    // The answer must be registered before the footer is written, because the window opens inside
    // that call. The label is copied into rotulo while the form is at hand, and the click ends the
    // dialog so that the call can return.
    modal.answer<TValidacaoTISS>([&](TValidacaoTISS& f) {
        rotulo = f.Label2->text();
        f.Button1->click();
    });
    tiss.mensagemSIB.operadoraParaANS.naoEnvioBeneficiarios.motivoNaoEnvioBeneficiarios = QStringLiteral("51");
    cabecalho(false);
    tiss.geraRodapeSIB();
    EXPECT_EQ(rotulo, "SIB");
    EXPECT_FALSE(tiss.XMLisValid());
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
