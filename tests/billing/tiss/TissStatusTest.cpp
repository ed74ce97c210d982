/*
 * Writes the three status requests, for a protocol, for an appeal and for an authorization, both
 * as a message file and as a SOAP request. The fixture fills two separate record trees with the
 * same values, mensagemTISS for the file form and webserviceTISS for the SOAP form. A test picks
 * the version and transaction type, calls one of the two writing helpers and then reads whatever
 * file XMLConfig.fileName names at that moment. Results are compared with reviewed copies,
 * validated against the schema, or searched for single elements.
 */
#include "TissFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// Ties the writer's version value to its two spellings: the one in the names of the reviewed
// copies and the dotted one the validators take.
struct Versao {
    TversionXSD valor;
    const char* sufixo;   // of the reviewed copies
    const char* pontos;
};
// Adding a version here calls for six more reviewed copies, one for each transaction in each form.
const Versao kVersoes[] = {{v3_03_03, "v3_03_03", "3.03.03"}, {v3_05_00, "v3_05_00", "3.05.00"}};

// Used for the protocol and the appeal alike, as both share this record type. Outer blanks on name
// and number put trimming to the test in the reviewed copies.
void preencheProtocolo(TprotocoloSolicitacaoStatus& p)
{
    p.dadosPrestador.identificacaoContratado = QStringLiteral("98765");
    p.dadosPrestador.nomeContratado = QStringLiteral(" Hospital São José ");
    p.numeroProtocolo = QStringLiteral(" 42 ");
}

// Sets the identification kind and biometric template in every case, so a version that leaves them
// out does so by rule and not for want of a value.
void preencheAutorizacao(TautorizacaoSolicitaStatus& a)
{
    a.identificacaoSolicitacao.registroANS = QStringLiteral("005711");
    a.identificacaoSolicitacao.numeroGuiaPrestador = QStringLiteral(" G1 ");
    a.dadosBeneficiario.numeroCarteira = QStringLiteral(" 0001 ");
    a.dadosBeneficiario.nomeBeneficiario = QStringLiteral("José da Conceição");
    a.dadosBeneficiario.numeroCNS = QStringLiteral("700000000000005");
    a.dadosBeneficiario.tipoIdent = QStringLiteral("01");
    a.dadosBeneficiario.identificadorBeneficiario = QStringLiteral("José");
    a.dadosBeneficiario.templateBiometrico = QStringLiteral("digital");
    a.dadosContratado.identificacaoContratado = QStringLiteral("11222333000181");
    a.dadosContratado.nomeContratado = QStringLiteral("clínica");
}

enum class Transacao { Protocolo, Recurso, Autorizacao };

// Fixture with all status records filled in both trees. A test that changes a value for both forms
// has to change it twice, since neither tree feeds the other.
class StatusEscrito : public TissTeste {
protected:
    StatusEscrito()
    {
        TprestadorParaOperadora& p = tiss.mensagemTISS.prestadorParaOperadora;
        preencheProtocolo(p.solicitacaoStatusProtocolo.protocoloSolicitacaoStatus);
        preencheProtocolo(p.solicitacaoStatusRecursoGlosa.protocoloSolicitacaoStatus);
        preencheAutorizacao(p.solicitacaoStatusAutorizacao.autorizacaoSolicitaStatus);
        TwebserviceTISS& w = tiss.webserviceTISS;
        preencheProtocolo(w.solicitacaoStatusProtocolo.protocoloSolicitacaoStatus);
        // The appeal's record has another name in the SOAP tree: solicitacaoStatusProtocoloRecurso
        // here, solicitacaoStatusRecursoGlosa in the file tree.
        preencheProtocolo(w.solicitacaoStatusProtocoloRecurso.protocoloSolicitacaoStatus);
        preencheAutorizacao(w.solicitacaoStatusAutorizacao.autorizacaoSolicitaStatus);
        // Only the file tree gets a default type. The tests that validate set the type in both
        // trees before each write.
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = SOLIC_STATUS_PROTOCOLO;
    }

    // Writes one message file for the given transaction. It does not touch the type in the header,
    // so the caller must set a matching tipoTransacao first; otherwise header and body disagree.
    void escreveArquivo(Transacao t)
    {
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("status.xml"));
        // In the file form the header comes before the transaction's opening, so one call serves
        // all three cases.
        tiss.geraCabecalho();
        switch (t) {
        case Transacao::Protocolo:
            tiss.abreSolicitacaoStatusProtocolo();
            tiss.geraSolicitacaoStatusProtocolo();
            tiss.fechaSolicitacaoStatusProtocolo();
            break;
        case Transacao::Recurso:
            tiss.abreSolicitacaoStatusRecursoGlosa();
            tiss.geraSolicitacaoStatusRecursoGlosa();
            tiss.fechaSolicitacaoStatusRecursoGlosa();
            break;
        case Transacao::Autorizacao:
            tiss.abreSolicitaStatusAutorizacao();
            tiss.geraDadosSolicitaStatusAutorizacao();
            tiss.fechaSolicitaStatusAutorizacao();
            break;
        }
        tiss.geraRodape();
    }

    // The SOAP counterpart of escreveArquivo. It switches XMLConfig.fileName to another file, so
    // read the first form's content before calling it, or keep its name.
    void escreveRequisicao(Transacao t)
    {
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("status-ws.xml"));
        tiss.WSabre();
        switch (t) {
        case Transacao::Protocolo:
            tiss.WSabreSolicitacaoStatusProtocoloWS();
            // The header lies inside the request element, whose opening differs by transaction, so
            // each case has to write it after its own opening.
            tiss.WSgeraCabecalho();
            tiss.WSgeraSolicitacaoStatusProtocolo();
            tiss.WSfechaSolicitacaoStatusProtocoloWS();
            break;
        case Transacao::Recurso:
            tiss.WSabreSolicitacaoStatusRecursoGlosaWS();
            tiss.WSgeraCabecalho();
            tiss.WSgeraSolicitacaoStatusProtocoloRecurso();
            tiss.WSfechaSolicitacaoStatusRecursoGlosaWS();
            break;
        case Transacao::Autorizacao:
            tiss.WSabreSolicitacaoStatusAutorizacaoWS();
            tiss.WSgeraCabecalho();
            tiss.WSgeraSolicitacaoStatusAutorizacao();
            tiss.WSfechaSolicitacaoStatusAutorizacaoWS();
            break;
        }
        tiss.WSfecha();
    }
};

TEST_F(StatusEscrito, eachTransactionInBothFormsAndVersions)
{
    // Each row keeps three things in step: the calls to make, the type for the header and the stem
    // of the reviewed copies' names.
    const struct {
        Transacao transacao;
        Tdm_tipoTransacao tipo;
        const char* nome;
    } transacoes[] = {{Transacao::Protocolo, SOLIC_STATUS_PROTOCOLO, "status-protocolo"},
                      {Transacao::Recurso, SOLIC_STATUS_RECURSO_GLOSA, "status-recurso"},
                      {Transacao::Autorizacao, SOLICITA_STATUS_AUTORIZACAO, "status-autorizacao"}};
    for (const Versao& v : kVersoes) {
        for (const auto& t : transacoes) {
            // Names the transaction and version in any failure below, which the loop alone would
            // not reveal.
            SCOPED_TRACE(std::string(t.nome) + " " + v.pontos);
            tiss.XMLConfig.versionXSD = v.valor;
            tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = t.tipo;
            tiss.webserviceTISS.cabecalho.identificacaoTransacao.tipoTransacao = t.tipo;
            escreveArquivo(t.transacao);
            // The name is built from stem and suffix, for example status-recurso-v3_05_00.xml; the
            // SOAP copy has -ws- between them.
            confere(tiss.XMLConfig.fileName, QStringLiteral("%1-%2.xml").arg(QLatin1String(t.nome), QLatin1String(v.sufixo)));
            // The validator returns its complaint as text, so an empty result means the message
            // was accepted.
            EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
            escreveRequisicao(t.transacao);
            // fileName now names the SOAP file, set by the call above, although the expression is
            // the same as in the earlier comparison.
            confere(tiss.XMLConfig.fileName, QStringLiteral("%1-ws-%2.xml").arg(QLatin1String(t.nome), QLatin1String(v.sufixo)));
            EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
        }
    }
}

// Every status request, in its file and its SOAP form, in every version the project keeps.
TEST_F(StatusEscrito, everyTransactionIsValidInEveryVersion)
{
    const std::pair<Transacao, Tdm_tipoTransacao> transacoes[] = {{Transacao::Protocolo, SOLIC_STATUS_PROTOCOLO},
                                                                  {Transacao::Recurso, SOLIC_STATUS_RECURSO_GLOSA},
                                                                  {Transacao::Autorizacao, SOLICITA_STATUS_AUTORIZACAO}};
    // Checks validity alone, without reviewed copies, so a version added to kTodasVersoes is
    // covered here at once.
    for (const VersaoTISS& v : kTodasVersoes)
        for (const auto& [transacao, tipo] : transacoes) {
            SCOPED_TRACE(std::to_string(int(tipo)) + " " + v.pontos);
            tiss.XMLConfig.versionXSD = v.valor;
            tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = tipo;
            tiss.webserviceTISS.cabecalho.identificacaoTransacao.tipoTransacao = tipo;
            escreveArquivo(transacao);
            EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
            escreveRequisicao(transacao);
            EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
        }
}

TEST_F(StatusEscrito, registrationIsFilledToSixOnlyInTheSoapForm)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    tiss.mensagemTISS.prestadorParaOperadora.solicitacaoStatusAutorizacao.autorizacaoSolicitaStatus.identificacaoSolicitacao
        .registroANS = QStringLiteral(" 5711 ");
    tiss.webserviceTISS.solicitacaoStatusAutorizacao.autorizacaoSolicitaStatus.identificacaoSolicitacao.registroANS =
        QStringLiteral(" 5711 ");
    escreveArquivo(Transacao::Autorizacao);
    // The line break and the exact indent, eight blanks here and ten in the SOAP form, anchor the
    // whole line. Both forms trim the blanks; only the SOAP form fills 5711 to 005711.
    EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName).contains("\r\n        <ans:registroANS>5711</ans:registroANS>\r\n"));
    escreveRequisicao(Transacao::Autorizacao);
    EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName).contains("\r\n          <ans:registroANS>005711</ans:registroANS>\r\n"));
}

TEST_F(StatusEscrito, emptyProtocolNumberIsStillWritten)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    // Blanks alone are trimmed to nothing, and the element must still appear, empty, right after
    // the provider's data.
    tiss.mensagemTISS.prestadorParaOperadora.solicitacaoStatusProtocolo.protocoloSolicitacaoStatus.numeroProtocolo = QStringLiteral("  ");
    escreveArquivo(Transacao::Protocolo);
    EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName)
                    .contains("      </ans:dadosPrestador>\r\n      <ans:numeroProtocolo></ans:numeroProtocolo>\r\n"
                              "    </ans:solicitacaoStatusProtocolo>\r\n"));
}

TEST_F(StatusEscrito, beneficiaryCodeIsFoldedAndUpperCasedButKeepsItsBlanks)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    tiss.XMLConfig.versionXSD = v3_05_00;
    // One value shows both halves of the rule: the letter is upper-cased while the trailing blank
    // survives, giving "N ".
    tiss.mensagemTISS.prestadorParaOperadora.solicitacaoStatusAutorizacao.autorizacaoSolicitaStatus.dadosBeneficiario
        .atendimentoRN = QStringLiteral("n ");
    tiss.webserviceTISS.solicitacaoStatusAutorizacao.autorizacaoSolicitaStatus.dadosBeneficiario.atendimentoRN =
        QStringLiteral("n ");
    // The identifier is encoded from its Latin-1 bytes: é is the single byte E9, so the four bytes
    // give Sm9z6Q==. UTF-8 bytes would give Sm9zw6k= instead.
    const QByteArray base64 = "<ans:identificadorBeneficiario>" + QByteArray("Jos\xe9").toBase64() + "</ans:identificadorBeneficiario>";
    escreveArquivo(Transacao::Autorizacao);
    // Not const, because the same variable is loaded again after the SOAP form is written.
    QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.contains("        <ans:atendimentoRN>N </ans:atendimentoRN>\r\n"));
    EXPECT_EQ(texto.count(base64), 1);
    // Also pins the order: the identifier follows its kind directly, with no element between them.
    EXPECT_TRUE(texto.contains("<ans:tipoIdent>01</ans:tipoIdent>\r\n        " + base64));
    escreveRequisicao(Transacao::Autorizacao);
    texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.contains("          <ans:atendimentoRN>N </ans:atendimentoRN>\r\n"));
    EXPECT_EQ(texto.count(base64), 1);
}

TEST_F(StatusEscrito, olderVersionsLeaveOutTheIdentificationKindAndTemplate)
{
    // The fixture has filled kind, identifier and template, so the checks below show the version
    // dropping the first and last while keeping the identifier.
    tiss.XMLConfig.versionXSD = v3_03_03;
    escreveArquivo(Transacao::Autorizacao);
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_FALSE(texto.contains("tipoIdent"));
    EXPECT_FALSE(texto.contains("templateBiometrico"));
    EXPECT_TRUE(texto.contains("identificadorBeneficiario"));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
