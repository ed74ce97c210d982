/*
 * Writes requests for payment and analysis statements, as message files and as SOAP requests, and
 * checks the text and its validity against the schema. The fixture fills the structures of both
 * forms with the same values; a test changes some of them, picks a version if it matters, calls
 * one of the four writers and reads back the file named in fileName. The writers make the open,
 * data and close calls in nesting order. Protocol numbers pass through a single field, which is
 * refilled before each write.
 */
#include "TissFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// valor selects the version for writing, pontos names it to the validators, and sufixo forms part
// of the expected file's name, such as demonstrativo-analise-v3_03_03.xml.
const struct {
    TversionXSD valor;
    const char* sufixo;
    const char* pontos;
} kVersoes[] = {{v3_03_03, "v3_03_03", "3.03.03"}, {v3_05_00, "v3_05_00", "3.05.00"}};

// Keeps the values of the file form and of the request in separate structures, so a change to one
// never reaches the other. A test covering both forms has to set both.
class Demonstrativo : public TissTeste {
protected:
    Demonstrativo()
    {
        preenche(tiss.mensagemTISS.prestadorParaOperadora.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao);
        preenche(tiss.webserviceTISS.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao);
        // Both headers need the transaction type, because each form is written from its own
        // structure.
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = SOLIC_DEMONSTRATIVO_RETORNO;
        tiss.webserviceTISS.cabecalho.identificacaoTransacao.tipoTransacao = SOLIC_DEMONSTRATIVO_RETORNO;
    }

    // One structure carries the payment and the analysis data, and the writer called decides which
    // of them is used. The providers differ, an 11-digit number for payment and a 14-digit one for
    // analysis, so a mix-up would show in the text.
    static void preenche(TdemonstrativoSolicitacao& d)
    {
        d.demonstrativoPagamento.dadosPrestador.identificacaoContratado = QStringLiteral("52998224725");
        d.demonstrativoPagamento.dadosPrestador.nomeContratado = QStringLiteral("Dra. Inês");
        d.demonstrativoPagamento.dataSolicitacao = QDate(2026, 12, 1);
        d.demonstrativoPagamento.tipoDemonstrativo = QStringLiteral(" 1 ");
        // Payment date and month are both filled, although just one of them is written: the date
        // while it counts as set, otherwise the month.
        d.demonstrativoPagamento.periodo.dataPagamento = QDate(2026, 11, 30);
        d.demonstrativoPagamento.periodo.competencia = QStringLiteral("202611");
        d.demonstrativoAnalise.dadosPrestador.identificacaoContratado = QStringLiteral("11222333000181");
        d.demonstrativoAnalise.dadosPrestador.nomeContratado = QStringLiteral("Hospital São José");
        d.demonstrativoAnalise.dataSolicitacao = QDate(2026, 12, 2);
    }

    TdemonstrativoSolicitacao& arquivoDemonstrativo()
    {
        return tiss.mensagemTISS.prestadorParaOperadora.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao;
    }
    TdemonstrativoSolicitacao& requisicaoDemonstrativo()
    {
        return tiss.webserviceTISS.solicitacaoDemonstrativoRetorno.demonstrativoSolicitacao;
    }

    // The analysis of three protocols as a message file.
    void escreveAnalise(const QStringList& protocolos)
    {
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("demonstrativo.xml"));
        tiss.geraCabecalho();
        tiss.abreSolicitacaoDemonstrativoRetorno();
        tiss.abreDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno();
        tiss.geraDadosDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno();
        tiss.abreProtocolosAnaliseSolicitacaoDemonstrativoRetorno();
        // The structure has room for one number, so it is set and written in turn. The group is
        // opened before the loop and closed after it; doing that inside would give a group for
        // each protocol.
        for (const QString& p : protocolos) {
            arquivoDemonstrativo().demonstrativoAnalise.protocolos.numeroProtocolo = p;
            tiss.geraProtocoloDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno();
        }
        tiss.fechaProtocolosAnaliseSolicitacaoDemonstrativoRetorno();
        tiss.fechaDemonstrativoAnaliseSolicitacaoDemonstrativoRetorno();
        tiss.fechaSolicitacaoDemonstrativoRetorno();
        tiss.geraRodape();
    }

    // The same steps as for the analysis, without a protocol group. It also writes to the same
    // file name, so a test must read one result before writing the next.
    void escrevePagamento()
    {
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("demonstrativo.xml"));
        tiss.geraCabecalho();
        tiss.abreSolicitacaoDemonstrativoRetorno();
        tiss.abreDemonstrativoPagamentoSolicitacaoDemonstrativoRetorno();
        tiss.geraDadosDemonstrativoPagamentoSolicitacaoDemonstrativoRetorno();
        tiss.fechaDemonstrativoPagamentoSolicitacaoDemonstrativoRetorno();
        tiss.fechaSolicitacaoDemonstrativoRetorno();
        tiss.geraRodape();
    }

    void escrevePagamentoWS()
    {
        // A name different from the message file's, so writing the request leaves that file in
        // place. fileName now points to the request, and later reads and checks follow it.
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("demonstrativo-ws.xml"));
        tiss.WSabre();
        tiss.WSabreSolicitacaoDemonstrativoRetornoWS();
        // The header belongs inside the outer WS element and before the inner element without that
        // ending, so this call stands between the two opening calls.
        tiss.WSgeraCabecalho();
        tiss.WSabreSolicitacaoDemonstrativoRetorno();
        tiss.WSabreDemonstrativoPagamento();
        tiss.WSgeraDemonstrativoPagamento();
        tiss.WSfechaDemonstrativoPagamento();
        tiss.WSfechaSolicitacaoDemonstrativoRetorno();
        tiss.WSfechaSolicitacaoDemonstrativoRetornoWS();
        tiss.WSfecha();
    }

    void escreveAnaliseWS(const QStringList& protocolos)
    {
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("demonstrativo-ws.xml"));
        tiss.WSabre();
        tiss.WSabreSolicitacaoDemonstrativoRetornoWS();
        tiss.WSgeraCabecalho();
        tiss.WSabreSolicitacaoDemonstrativoRetorno();
        tiss.WSabreDemonstrativoAnalise();
        tiss.WSgeraDemonstrativoAnalise();
        tiss.WSabreProtocolos();
        // An empty number is not skipped here; it reaches the writer like the others.
        for (const QString& p : protocolos) {
            requisicaoDemonstrativo().demonstrativoAnalise.protocolos.numeroProtocolo = p;
            tiss.WSgeraNumeroProtocolo();
        }
        tiss.WSfechaProtocolos();
        tiss.WSfechaDemonstrativoAnalise();
        tiss.WSfechaSolicitacaoDemonstrativoRetorno();
        tiss.WSfechaSolicitacaoDemonstrativoRetornoWS();
        tiss.WSfecha();
    }
};

TEST_F(Demonstrativo, analysisFileAndPaymentRequestInBothVersions)
{
    // The first number has blanks around it, so the comparison also covers how padded input is
    // written.
    const QStringList protocolos{QStringLiteral(" 101 "), QStringLiteral("102"), QStringLiteral("103")};
    for (const auto& v : kVersoes) {
        SCOPED_TRACE(v.pontos);
        tiss.XMLConfig.versionXSD = v.valor;
        escreveAnalise(protocolos);
        // fileName is read again for each check because the writers change it: these two lines
        // concern the message file, the two after the next call concern the request.
        confere(tiss.XMLConfig.fileName, QStringLiteral("demonstrativo-analise-%1.xml").arg(QLatin1String(v.sufixo)));
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
        escrevePagamentoWS();
        confere(tiss.XMLConfig.fileName, QStringLiteral("demonstrativo-pagamento-ws-%1.xml").arg(QLatin1String(v.sufixo)));
        EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
    }
}

// Repeated writes have to land side by side in a single group, in the order of the calls.
TEST_F(Demonstrativo, threeProtocolsInOneGroupInBothForms)
{
    tiss.XMLConfig.versionXSD = v3_05_00;
    escreveAnalise({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName)
                    .contains("        <ans:protocolos>\r\n"
                              "          <ans:numeroProtocolo>1</ans:numeroProtocolo>\r\n"
                              "          <ans:numeroProtocolo>2</ans:numeroProtocolo>\r\n"
                              "          <ans:numeroProtocolo>3</ans:numeroProtocolo>\r\n"
                              "        </ans:protocolos>\r\n"));
    // The request turns p1 into P1 and gives an empty element for the null string, so the number
    // of elements equals the number of calls even when a value is missing.
    escreveAnaliseWS({QStringLiteral("p1"), QString(), QStringLiteral("3")});
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.contains("          <ans:protocolos>\r\n"
                               "            <ans:numeroProtocolo>P1</ans:numeroProtocolo>\r\n"
                               "            <ans:numeroProtocolo></ans:numeroProtocolo>\r\n"
                               "            <ans:numeroProtocolo>3</ans:numeroProtocolo>\r\n"
                               "          </ans:protocolos>\r\n"));
    // The match above would also succeed if a second group followed; the count rules that out.
    EXPECT_EQ(texto.count("<ans:protocolos>"), 1);
}

TEST_F(Demonstrativo, paymentDateOrElseTheMonth)
{
    tiss.XMLConfig.versionXSD = v3_05_00;
    escrevePagamento();
    QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.contains("        <ans:periodo>\r\n          <ans:dataPagamento>2026-11-30</ans:dataPagamento>\r\n"
                               "        </ans:periodo>\r\n"));
    // The month 202611 is still set, so its absence shows that the date takes precedence and the
    // two are never written together.
    EXPECT_FALSE(texto.contains("competencia"));
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.05.00")), "");
    // The stored dates start at 1899-12-30: that day is the date 0.
    arquivoDemonstrativo().demonstrativoPagamento.periodo.dataPagamento = QDate(1899, 12, 30);
    // Writes to the same file again. The check that dataPagamento is absent depends on this
    // replacing the first text rather than adding to it.
    escrevePagamento();
    texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.contains("        <ans:periodo>\r\n          <ans:competencia>202611</ans:competencia>\r\n"
                               "        </ans:periodo>\r\n"));
    EXPECT_FALSE(texto.contains("dataPagamento"));
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.05.00")), "");
}

TEST_F(Demonstrativo, kindOfStatementUpperCasedOnlyInTheSoapForm)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    arquivoDemonstrativo().demonstrativoPagamento.tipoDemonstrativo = QStringLiteral(" ab ");
    requisicaoDemonstrativo().demonstrativoPagamento.tipoDemonstrativo = QStringLiteral(" ab ");
    // Null dates send both forms down the branch that writes the month, so the text in competencia
    // can be compared as well.
    arquivoDemonstrativo().demonstrativoPagamento.periodo.dataPagamento = QDate();
    requisicaoDemonstrativo().demonstrativoPagamento.periodo.dataPagamento = QDate();
    arquivoDemonstrativo().demonstrativoPagamento.periodo.competencia = QStringLiteral("mês");
    requisicaoDemonstrativo().demonstrativoPagamento.periodo.competencia = QStringLiteral("mês");
    escrevePagamento();
    QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    // The file form trims the blanks but keeps the lower case: " ab " becomes ab. The request
    // below turns the same value into AB.
    EXPECT_TRUE(texto.contains("<ans:tipoDemonstrativo>ab</ans:tipoDemonstrativo>"));
    // The file holds ê as the single byte EA. The escape ends before the s because s is not a
    // hexadecimal digit; a following letter from a to f would be taken into it.
    EXPECT_TRUE(texto.contains("<ans:competencia>m\xeas</ans:competencia>"));
    escrevePagamentoWS();
    texto = conteudo(tiss.XMLConfig.fileName);
    // The request folds accents as well as case, so mês becomes MES and the provider's name DRA.
    // INES.
    EXPECT_TRUE(texto.contains("          <ans:dadosPrestador>\r\n"
                               "            <ans:cpfContratado>52998224725</ans:cpfContratado>\r\n"
                               "            <ans:nomeContratado>DRA. INES</ans:nomeContratado>\r\n"
                               "          </ans:dadosPrestador>\r\n"
                               "          <ans:dataSolicitacao>2026-12-01</ans:dataSolicitacao>\r\n"
                               "          <ans:tipoDemonstrativo>AB</ans:tipoDemonstrativo>\r\n"
                               "          <ans:periodo>\r\n"
                               "            <ans:competencia>MES</ans:competencia>\r\n"
                               "          </ans:periodo>\r\n"));
}

// The element is chosen by check digits, not by length alone. For 112223330001 the weighted sum is
// 102, remainder 3 by 11, giving 8; with that 8 included it is 120, remainder 10, giving 1. So 81
// is a valid ending and 82 is not, and the last case falls back to the operator's code with its
// digits unchanged.
TEST_F(Demonstrativo, providerIdentificationByTheChecks)
{
    const struct {
        const char* valor;
        const char* elemento;
    } casos[] = {{"11222333000181", "cnpjContratado"},
                 {"52998224725", "cpfContratado"},
                 {"11222333000182", "codigoPrestadorNaOperadora"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        arquivoDemonstrativo().demonstrativoPagamento.dadosPrestador.identificacaoContratado = QLatin1String(c.valor);
        escrevePagamento();
        // The element name is wrapped in a QByteArray because a literal and a char pointer cannot
        // be joined with +. From there on the left side is a QByteArray, so the rest can be added
        // directly.
        EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName)
                        .contains("        <ans:dadosPrestador>\r\n          <ans:" + QByteArray(c.elemento) + ">" +
                                  QByteArray(c.valor) + "</ans:" + c.elemento + ">\r\n"));
    }
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
