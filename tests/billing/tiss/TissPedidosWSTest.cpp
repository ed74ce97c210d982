// The three requests the attendance record sends: eligibility check, SP/SADT authorization
// and guide cancellation, written in their forms and checked against the ANS schemas.
#include "TissSolicitacaoSADTFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// Takes the class used by both the web service request and the message file, so one function fills
// either. Blanks, accents and mixed case are there to be cleaned by the writer: " Hospital São
// José " has to come out as HOSPITAL SAO JOSE. tipoIdent and codValidacao are filled whatever the
// version, so their absence from a 3.03.02 request is the writer's choice and not a lack of data.
void preencheElegibilidade(TelegibilidadeVerifica& e)
{
    e.dadosPrestador.identificacaoContratado = QStringLiteral("11222333000181");
    e.dadosPrestador.nomeContratado = QStringLiteral(" Hospital São José ");
    e.numeroCarteira = QStringLiteral(" 0001234 ");
    e.nomeBeneficiario = QStringLiteral("José da Conceição");
    e.identificadorBeneficiario = QStringLiteral("José da Conceição");
    e.validadeCarteira = QDate(2027, 1, 31);
    e.tipoIdent = QStringLiteral("01");
    e.codValidacao = QStringLiteral("ABC");
}

// The operator's guide number is a parameter because it is the optional part: when it is empty,
// its element is left out of the request.
void preencheCancelamento(TguiaCancelamento& c, const QString& guiaOperadora)
{
    c.tipoGuia = QStringLiteral("2");
    c.dadosPrestador.identificacaoContratado = QStringLiteral("11222333000181");
    c.dadosPrestador.nomeContratado = QStringLiteral("Hospital");
    c.numeroProtocolo = QStringLiteral("202677");
    c.guiasCancelamento.numeroGuiaPrestador = QStringLiteral("202677");
    c.guiasCancelamento.numeroGuiaOperadora = guiaOperadora;
}

// Writes each request through the same calls, in the same order, as a caller would. Methods ending
// in WS read webserviceTISS and the file ones read mensagemTISS, so the constructor fills both.
// GoogleTest builds a new fixture for each test, so a test may change a field before writing
// without affecting the next one.
class PedidosWS : public TissTeste {
protected:
    PedidosWS()
    {
        preencheElegibilidade(tiss.webserviceTISS.pedidoElegibilidade);
        preencheElegibilidade(tiss.mensagemTISS.prestadorParaOperadora.verificaElegibilidade.elegibilidadeVerifica);
        preencheSADT(tiss.webserviceTISS.solicitacaoProcedimento.solicitacaoSP_SADT);
        preencheCancelamento(tiss.webserviceTISS.cancelaGuia.guiaCancelamento, QStringLiteral("OP77"));
        preencheCancelamento(tiss.mensagemTISS.prestadorParaOperadora.cancelaGuia.guiaCancelamento, QStringLiteral("OP77"));
        // Every writer here uses this one name, so a second call replaces the first one's output.
        // Validate and read the text before writing again.
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("pedido.xml"));
    }

    // Looks the name up at each call, since the writer can change it: a refused batch, for one,
    // ends up under a name ending in .recusado. The strings the tests search for are plain ASCII,
    // so they read the same in ISO-8859-1 and UTF-8.
    QString texto() const { return QString::fromUtf8(conteudo(tiss.XMLConfig.fileName)); }

    // The calls follow the nesting of the document: envelope, the request's WS element, header,
    // body, then the closings from the inside out. The body needs no opening or closing call of
    // its own, because WSgeraPedidoElegibilidade writes pedidoElegibilidade whole.
    void elegibilidadeWS()
    {
        tiss.WSabre();
        tiss.WSabrePedidoElegibilidadeWS();
        tiss.WSgeraCabecalho();
        tiss.WSgeraPedidoElegibilidade();
        tiss.WSfechaPedidoElegibilidadeWS();
        tiss.WSfecha();
    }

    void solicitacaoWS() { escreveSolicitacaoSADT(tiss); }

    void elegibilidadeArquivo()
    {
        // Has to come before geraCabecalho, which writes the transaction kind into the header. A
        // new model says ENVIO_LOTE_GUIAS, which would not match an eligibility check.
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = VERIFICA_ELEGIBILIDADE;
        tiss.geraCabecalho();
        tiss.abreVerificaElegibilidade();
        tiss.geraDadosVerificaElegibilidade();
        tiss.fechaVerificaElegibilidade();
        tiss.geraRodape();
    }

    // Unlike eligibility, cancelaGuia is opened and closed by calls of its own inside the WS
    // element, with the provider and the guides written between them by separate calls. Leaving
    // out one of the pair gives XML that is not well formed.
    void cancelamentoWS()
    {
        tiss.WSabre();
        tiss.WSabreCancelaGuiaWS();
        tiss.WSgeraCabecalho();
        tiss.WSabreCancelaGuia();
        tiss.WSgeraDadosPrestadorCancelaGuia();
        tiss.WSgeraGuiasCancelamentoCancelaGuia();
        tiss.WSfechaCancelaGuia();
        tiss.WSfechaCancelaGuiaWS();
        tiss.WSfecha();
    }
};

// Every request and the eligibility file in every version whose schemas the project keeps.
TEST_F(PedidosWS, everyRequestIsValidInEveryVersion)
{
    const std::pair<const char*, std::function<void()>> pedidos[] = {{"elegibilidade", [this] { elegibilidadeWS(); }},
                                                                     {"sadt", [this] { solicitacaoWS(); }},
                                                                     {"cancelamento", [this] { cancelamentoWS(); }}};
    // The version is set once per round and all four writers read it from the configuration, so
    // each document is written and checked under the same version.
    for (const VersaoTISS& v : kTodasVersoes) {
        tiss.XMLConfig.versionXSD = v.valor;
        for (const auto& [nome, escreve] : pedidos) {
            SCOPED_TRACE(std::string(nome) + " " + v.pontos);
            escreve();
            // An empty answer means the schema found nothing wrong. Otherwise the comparison
            // prints the returned text, and the trace adds the request and the version.
            EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), QString());
        }
        // The trace of the inner loop ended with its scope, so the file needs one of its own. It
        // is a TISS message and not a SOAP request, hence the other validator.
        SCOPED_TRACE(std::string("arquivo de elegibilidade ") + v.pontos);
        elegibilidadeArquivo();
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), QString());
    }
}

TEST_F(PedidosWS, eligibilityRequestIsValidAndLeavesOutWhatThisVersionLacks)
{
    elegibilidadeWS();
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), QString());
    const QString t = texto();
    EXPECT_TRUE(t.contains(QStringLiteral("    <ans:pedidoElegibilidadeWS>\r\n      <ans:cabecalho>")));
    // Follows the stored values to the output: the provider's number passes the CNPJ check and
    // gets cnpjContratado, and the card number loses its blanks but keeps its leading zeros.
    EXPECT_TRUE(t.contains(QStringLiteral("      <ans:pedidoElegibilidade>\r\n        <ans:dadosPrestador>\r\n"
                                          "          <ans:cnpjContratado>11222333000181</ans:cnpjContratado>\r\n"
                                          "          <ans:nomeContratado>HOSPITAL SAO JOSE</ans:nomeContratado>\r\n"
                                          "        </ans:dadosPrestador>\r\n"
                                          "        <ans:numeroCarteira>0001234</ans:numeroCarteira>\r\n"
                                          "        <ans:nomeBeneficiario>JOSE DA CONCEICAO</ans:nomeBeneficiario>\r\n")));
    // The card's validity is directly followed by the closing tag, so in this version nothing may
    // be written after it in the body.
    EXPECT_TRUE(t.contains(QStringLiteral("        <ans:validadeCarteira>2027-01-31</ans:validadeCarteira>\r\n"
                                          "      </ans:pedidoElegibilidade>\r\n      <ans:hash>")));
    EXPECT_FALSE(t.contains(QStringLiteral("tipoIdent")));
    EXPECT_FALSE(t.contains(QStringLiteral("codValidacao")));
    // numeroCNS is never filled by this fixture, so this checks that an unset field gives no
    // element at all, not even an empty one.
    EXPECT_FALSE(t.contains(QStringLiteral("numeroCNS")));
}

TEST_F(PedidosWS, eligibilityRequestOf304CarriesTheValidationCode)
{
    // The data is the same as in the test before. Only the version changes, and that alone makes
    // the writer add the two elements.
    tiss.XMLConfig.versionXSD = v3_04_00;
    elegibilidadeWS();
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.04.00")), QString());
    EXPECT_TRUE(texto().contains(QStringLiteral("        <ans:tipoIdent>01</ans:tipoIdent>\r\n")));
    EXPECT_TRUE(texto().contains(QStringLiteral("        <ans:codValidacao>ABC</ans:codValidacao>\r\n")));
}

TEST_F(PedidosWS, eligibilityWithoutCardValidityOmitsIt)
{
    // A null date leaves the whole element out. An empty one would be refused, as the schema
    // expects a date there.
    tiss.webserviceTISS.pedidoElegibilidade.validadeCarteira = QDate();
    elegibilidadeWS();
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), QString());
    EXPECT_FALSE(texto().contains(QStringLiteral("validadeCarteira")));
}

TEST_F(PedidosWS, eligibilityMessageFileIsValid)
{
    elegibilidadeArquivo();
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), QString());
    // Same data as the web service request but another element name, and two columns further left,
    // because the file has no SOAP envelope around it.
    EXPECT_TRUE(texto().contains(QStringLiteral("    <ans:verificaElegibilidade>\r\n      <ans:dadosPrestador>\r\n"
                                                "        <ans:cnpjContratado>")));
}

TEST_F(PedidosWS, spsadtRequestIsValidWithItsIndentsAndClosing)
{
    solicitacaoWS();
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), QString());
    const QString t = texto();
    // Indents and line ends are part of what is checked here, so a change in the writer's layout
    // fails this test even if the schema still accepts the request.
    EXPECT_TRUE(t.contains(QStringLiteral("        <ans:solicitacaoSP-SADT>\r\n          <ans:cabecalhoSolicitacao>\r\n"
                                          "            <ans:registroANS>005711</ans:registroANS>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("            <ans:atendimentoRN>N</ans:atendimentoRN>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("              <ans:UF>29</ans:UF>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("          <ans:indicacaoClinica>CEFALEIA</ans:indicacaoClinica>\r\n"
                                          "          <ans:procedimentosSolicitados>\r\n            <ans:procedimento>\r\n"
                                          "              <ans:codigoTabela>22</ans:codigoTabela>\r\n")));
    // The executing provider is written as codigonaOperadora although its number is a valid CNPJ;
    // the eligibility request puts the same number in cnpjContratado. The lower-case n belongs to
    // this element's name, and XML names are case-sensitive.
    EXPECT_TRUE(t.contains(QStringLiteral("              <ans:descricaoProcedimento>HEMOGRAMA - CLINICA</ans:descricaoProcedimento>\r\n"
                                          "            </ans:procedimento>\r\n"
                                          "            <ans:quantidadeSolicitada>2</ans:quantidadeSolicitada>\r\n"
                                          "          </ans:procedimentosSolicitados>\r\n"
                                          "          <ans:dadosExecutante>\r\n"
                                          "            <ans:codigonaOperadora>11222333000181</ans:codigonaOperadora>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("          </ans:dadosExecutante>\r\n        </ans:solicitacaoSP-SADT>\r\n"
                                          "      </ans:solicitacaoProcedimento>\r\n      <ans:hash>")));
    EXPECT_TRUE(t.contains(QStringLiteral("</ans:hash>\r\n    </ans:solicitacaoProcedimentoWS>\r\n  </soapenv:Body>")));
    // The 3.04 test below gets the stage written without setting it, so its absence here comes
    // from the version and not from missing data.
    EXPECT_FALSE(t.contains(QStringLiteral("tipoEtapaAutorizacao")));
    EXPECT_FALSE(t.contains(QStringLiteral("observacao")));
}

TEST_F(PedidosWS, spsadtRequestOf304WritesTheStageAndTheObservation)
{
    tiss.XMLConfig.versionXSD = v3_04_00;
    // Set before writing and with an accent, so the test also sees the cleaning: "urgência" must
    // come out as URGENCIA, as the last element of the request.
    tiss.webserviceTISS.solicitacaoProcedimento.solicitacaoSP_SADT.observacao = QStringLiteral("urgência");
    solicitacaoWS();
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.04.00")), QString());
    EXPECT_TRUE(texto().contains(QStringLiteral("          <ans:tipoEtapaAutorizacao>1</ans:tipoEtapaAutorizacao>\r\n")));
    EXPECT_TRUE(texto().contains(QStringLiteral("          <ans:observacao>URGENCIA</ans:observacao>\r\n"
                                                "        </ans:solicitacaoSP-SADT>")));
}

TEST_F(PedidosWS, cancellationRequestKeepsItsIndentsAndIsValid)
{
    cancelamentoWS();
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), QString());
    // The uneven indents are pinned as they are: cancelaGuia at six spaces, its first fields at
    // ten and guiasCancelamento at eight. The schema ignores such blanks, so only this test
    // notices if they move.
    EXPECT_TRUE(texto().contains(QStringLiteral("      <ans:cancelaGuia>\r\n          <ans:tipoGuia>2</ans:tipoGuia>\r\n"
                                                "          <ans:dadosPrestador>\r\n            <ans:cnpjContratado>")));
    EXPECT_TRUE(texto().contains(QStringLiteral("          <ans:numeroProtocolo>202677</ans:numeroProtocolo>\r\n"
                                                "        <ans:guiasCancelamento>\r\n"
                                                "          <ans:numeroGuiaPrestador>202677</ans:numeroGuiaPrestador>\r\n"
                                                "          <ans:numeroGuiaOperadora>OP77</ans:numeroGuiaOperadora>\r\n"
                                                "        </ans:guiasCancelamento>\r\n      </ans:cancelaGuia>\r\n")));
}

TEST_F(PedidosWS, cancellationWithoutOperatorGuideOmitsIt)
{
    // Cleared only in the web service model, the one cancelamentoWS reads. The request must stay
    // valid with the provider's own guide number alone.
    tiss.webserviceTISS.cancelaGuia.guiaCancelamento.guiasCancelamento.numeroGuiaOperadora.clear();
    cancelamentoWS();
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), QString());
    EXPECT_FALSE(texto().contains(QStringLiteral("numeroGuiaOperadora")));
}

TEST_F(PedidosWS, cancellationMessageFileIsValid)
{
    // As with the eligibility file, the kind has to be set before the header is written. The calls
    // mirror cancelamentoWS without the WS prefix and read the copy in mensagemTISS that the
    // constructor filled.
    tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = CANCELA_GUIA;
    tiss.geraCabecalho();
    tiss.abreCancelaGuia();
    tiss.geraDadosPrestadorCancelaGuia();
    tiss.geraGuiasCancelamentoCancelaGuia();
    tiss.fechaCancelaGuia();
    tiss.geraRodape();
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), QString());
    // In the file the fields sit two spaces inside cancelaGuia, at six, and not at the ten of the
    // web service form, so the two layouts can't share one expected text.
    EXPECT_TRUE(texto().contains(QStringLiteral("    <ans:cancelaGuia>\r\n      <ans:tipoGuia>2</ans:tipoGuia>\r\n")));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
