// The admission communication of a message file and the beneficiary communication of the
// SOAP request, each checked against its version's schema.
#include "TissFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// The two forms are separate types: the message file spells its admission member dadosInternacao,
// the request dadosInternacacao. A template fills the members they share by name; the admission
// data stays untouched here, and the test that needs it sets it.
template <class Comunicacao>
void preencheComunicacao(Comunicacao& c)
{
    // The surrounding blanks, the lower-case n and the accents exercise the conversion of values:
    // the written elements are expected to hold 0001234, N and MARIA CONCEICAO.
    c.dadosBeneficiario.numeroCarteira = QStringLiteral(" 0001234 ");
    c.dadosBeneficiario.atendimentoRN = QStringLiteral("n");
    c.dadosBeneficiario.nomeBeneficiario = QStringLiteral("Maria Conceição");
    c.dadosBeneficiario.tipoIdent = QStringLiteral("01");
    c.dadosBeneficiario.templateBiometrico = QStringLiteral("digital");
    c.dataEvento = QDate(2026, 12, 16);
    c.tipoEvento = QStringLiteral("I");
}

// Holds one communication in both forms, filled alike, so a test changes just the values it is
// about and then calls one of the writers. Both writers use the same fileName, so texto() returns
// the form written last.
class Comunicacao : public TissTeste {
protected:
    Comunicacao()
    {
        preencheCabecalho(tiss.mensagemTISS.cabecalho);
        // Assigned after preencheCabecalho, so that the general header values cannot replace it.
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = COMUNICACAO_BENEFICIARIO;
        preencheComunicacao(arquivoComunicacao());
        preencheComunicacao(tiss.webserviceTISS.comunicacaoBeneficiario);
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("comunicacao.xml"));
    }

    TbeneficiarioComunicacao& arquivoComunicacao()
    {
        return tiss.mensagemTISS.prestadorParaOperadora.comunicacaoInternacao.beneficiarioComunicacao;
    }

    // The order of the calls is the order of the elements: header, opening tags, data, closing
    // tags, footer. Each step adds its part to the same file, so moving one breaks the nesting
    // that the tests look for.
    void escreveArquivo()
    {
        tiss.geraCabecalho();
        tiss.abreComunicacaoInternacao();
        tiss.geraDadosComunicacaoInternacao();
        tiss.fechaComunicacaoInternacao();
        tiss.geraRodape();
    }

    // The header goes inside comunicacaoBeneficiarioWS, after its opening tag, whereas the file
    // form starts with it. No step here is a hash call of its own, yet the hash is expected
    // between the end of the communication and the end of the operation.
    void escreveSOAP()
    {
        tiss.WSabre();
        tiss.WSabreComunicacaoBeneficiarioWS();
        tiss.WSgeraCabecalho();
        tiss.WSgeraComunicacaoBeneficiario();
        tiss.WSfechaComunicacaoBeneficiarioWS();
        tiss.WSfecha();
    }

    // Decoding as UTF-8 suits the request. A message file that keeps accented letters has to be
    // read as Latin-1, as the event test does, because its ç is a single byte that is not valid
    // UTF-8.
    QString texto() const { return QString::fromUtf8(conteudo(tiss.XMLConfig.fileName)); }
};

// biometria tells whether the version writes tipoIdent and templateBiometrico. The fixture fills
// both whatever the version, so for 3.03.03 the test shows that values which are set are still
// left out.
struct VersaoComunicacao {
    TversionXSD versao;
    const char* pontos;
    bool biometria;
};
const VersaoComunicacao kVersoes[] = {{v3_03_03, "3.03.03", false}, {v3_04_00, "3.04.00", true}, {v3_05_00, "3.05.00", true}};

TEST_F(Comunicacao, dischargeOrAdmissionInBothFormsAndVersions)
{
    // motivo and tipo are the input, linha is the element that must appear, and ausente is a name
    // that must occur nowhere in the text.
    struct Caso {
        const char* motivo;
        const char* tipo;
        const char* linha;
        const char* ausente;
    };
    for (const VersaoComunicacao& v : kVersoes) {
        // A filled reason wins over the type: 12 with type 1 writes motivoEncerramento and drops
        // the type. A blank reason counts as none, so type 2 is written as tipoInternacao.
        for (const Caso& c : {Caso{"12", "1", "<ans:motivoEncerramento>12</ans:motivoEncerramento>", "tipoInternacao"},
                              Caso{" ", "2", "<ans:tipoInternacao>2</ans:tipoInternacao>", "motivoEncerramento"}}) {
            for (const bool soap : {false, true}) {
                SCOPED_TRACE(v.pontos);
                SCOPED_TRACE(c.linha);
                SCOPED_TRACE(soap);
                tiss.XMLConfig.versionXSD = v.versao;
                TdadosInternacaoComunicacaoInternacao& d =
                    soap ? tiss.webserviceTISS.comunicacaoBeneficiario.dadosInternacacao : arquivoComunicacao().dadosInternacao;
                // Both fields are set in each pass because the structures outlive it; otherwise
                // the reason 12 of the first case would still be there in the second.
                d.motivoEncerramento = QString::fromLatin1(c.motivo);
                d.tipoInternacao = QString::fromLatin1(c.tipo);
                if (soap) {
                    escreveSOAP();
                    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QString::fromLatin1(v.pontos)), QString());
                } else {
                    escreveArquivo();
                    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QString::fromLatin1(v.pontos)), QString());
                }
                const QString t = texto();
                // The request nests its data one level deeper, at two blanks a level:
                // dadosInternacao starts after 8 blanks and its child after 10, against 6 and 8 in
                // the message file.
                const int n = soap ? 8 : 6;
                EXPECT_TRUE(t.contains(QString(n, QLatin1Char(' ')) + QStringLiteral("<ans:dadosInternacao>\r\n") + QString(n + 2, QLatin1Char(' ')) +
                                       QString::fromLatin1(c.linha)));
                // This holds only if each writing replaces the previous text, since the passes
                // share one file and the other case did write this element.
                EXPECT_FALSE(t.contains(QString::fromLatin1(c.ausente)));
                EXPECT_EQ(t.contains(QStringLiteral("<ans:tipoIdent>01</ans:tipoIdent>")), v.biometria);
                EXPECT_EQ(t.contains(QStringLiteral("<ans:templateBiometrico>")), v.biometria);
                EXPECT_TRUE(t.contains(QString(n + 2, QLatin1Char(' ')) + QStringLiteral("<ans:numeroCarteira>0001234</ans:numeroCarteira>\r\n")));
                EXPECT_FALSE(t.contains(QStringLiteral("numeroCNS")));
                EXPECT_FALSE(t.contains(QStringLiteral("identificadorBeneficiario")));
            }
        }
    }
}

TEST_F(Comunicacao, fileFormFrameAndEmptyValues)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    // A null date and a cleared card number are expected to give empty elements rather than
    // missing ones, so their neighbours keep their places.
    arquivoComunicacao().dataEvento = QDate();
    arquivoComunicacao().dadosBeneficiario.numeroCarteira.clear();
    escreveArquivo();
    const QString t = texto();
    // One unbroken string checks order, indentation and CRLF line ends together; an extra element
    // between these lines would make it fail.
    EXPECT_TRUE(t.contains(QStringLiteral("  <ans:prestadorParaOperadora>\r\n    <ans:comunicacaoInternacao>\r\n"
                                          "      <ans:dadosBeneficiario>\r\n        <ans:numeroCarteira></ans:numeroCarteira>\r\n"
                                          "        <ans:atendimentoRN>N</ans:atendimentoRN>\r\n"
                                          "        <ans:nomeBeneficiario>MARIA CONCEICAO</ans:nomeBeneficiario>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("      </ans:dadosBeneficiario>\r\n      <ans:dataEvento></ans:dataEvento>\r\n"
                                          "      <ans:tipoEvento>I</ans:tipoEvento>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("      </ans:dadosInternacao>\r\n    </ans:comunicacaoInternacao>\r\n"
                                          "  </ans:prestadorParaOperadora>\r\n")));
}

TEST_F(Comunicacao, eventKeptInTheFileAndFoldedInTheSOAPForm)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    arquivoComunicacao().tipoEvento = QStringLiteral("alçada");
    escreveArquivo();
    // Latin-1 maps the single byte of ç back to the letter, which shows that the file kept both
    // the accent and the lower case.
    EXPECT_TRUE(QString::fromLatin1(conteudo(tiss.XMLConfig.fileName)).contains(QStringLiteral("<ans:tipoEvento>alçada</ans:tipoEvento>")));
    tiss.webserviceTISS.comunicacaoBeneficiario.tipoEvento = QStringLiteral("alçada");
    escreveSOAP();
    EXPECT_TRUE(texto().contains(QStringLiteral("        <ans:tipoEvento>ALCADA</ans:tipoEvento>\r\n")));
}

// The expected strings span the seams between the parts that escreveSOAP writes, so they fail if a
// part is missing, misplaced or separated from the next by anything else.
TEST_F(Comunicacao, soapHeaderBeforeTheCommunicationAndHashAfterIt)
{
    escreveSOAP();
    const QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("    <ans:comunicacaoBeneficiarioWS>\r\n      <ans:cabecalho>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("      </ans:cabecalho>\r\n      <ans:comunicacaoBeneficiario>\r\n"
                                          "        <ans:dadosBeneficiario>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("      </ans:comunicacaoBeneficiario>\r\n      <ans:hash>")));
    EXPECT_TRUE(t.contains(QStringLiteral("</ans:hash>\r\n    </ans:comunicacaoBeneficiarioWS>\r\n")));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
