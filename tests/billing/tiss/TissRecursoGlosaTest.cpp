// The appeal of denials, general and dental guides, in the message file and in the SOAP
// request, each checked against its version's schema.
#include "TissFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// Loads sample appeal data, writes it through the open, fill and close calls of tiss, and compares
// the file with a schema and exact text fragments. The message tree and the SOAP tree get the same
// values; preencheGuia is a template because both guides share these fields but differ in option
// type. The protocol and guide options hold data together, so the calls made by escreveGeral,
// escreveOdonto and escreveSOAP decide which one reaches the file. These writers share one file,
// which texto reads back, so results must be checked before the next writing.
template <class Opcao>
void preencheGuia(CamposRecursoGlosa<Opcao>& g)
{
    // Four digits on purpose: the protocol test expects 005711, so the writer has to pad the
    // number with zeros to six places.
    g.registroANS = QStringLiteral("5711");
    g.numeroGuiaRecGlosaPrestador = QStringLiteral("RG1");
    g.nomeOperadora = QStringLiteral("Saúde Bahia");
    g.objetoRecurso = QStringLiteral("2");
    // The writer picks the element from the shape of this value: these 14 digits must come out as
    // cnpjContratado. contractedPartyIdentifiedByItsKind replaces it to reach the other two
    // elements.
    g.dadosContratado.identificacaoContratado = QStringLiteral("11222333000181");
    g.dadosContratado.nomeContratado = QStringLiteral("Hospital São Lucas");
    g.numeroLote = QStringLiteral("77");
    g.numeroProtocolo = QStringLiteral("123456");
    g.opcaoRecurso.recursoProtocolo.codigoGlosaProtocolo = QStringLiteral("1001");
    g.opcaoRecurso.recursoProtocolo.justificativaProtocolo = QStringLiteral("lote entregue no prazo");
    // Written as given, not added up from the parts: the SOAP test expects 350.40 although its two
    // items come to 120.40 and its dental procedure to 80.
    g.valorTotalRecursado = util::Currency::parse(QStringLiteral("350.40"));
    g.dataRecurso = QDate(2026, 12, 17);
}

// Builds one item of a general guide. A null fim and an empty grau stand for absent optional
// fields, whose elements must then be left out, while the degree "00" is a real value and must be
// written. The codes and amounts pass through fromLatin1, so keep those arguments in plain ASCII.
TitensGuia item(quint16 sequencial, const char* codigo, const char* valor, QDate fim, const char* grau)
{
    TitensGuia i;
    i.sequencialItem = sequencial;
    i.dataInicio = QDate(2026, 11, 3);
    i.dataFim = fim;
    i.procRecurso.codigoTabela = QStringLiteral("22");
    i.procRecurso.codigoProcedimento = QString::fromLatin1(codigo);
    i.procRecurso.descricaoProcedimento = QStringLiteral("Consulta clínica");
    i.grauParticipacao = QString::fromLatin1(grau);
    i.codGlosaItem = QStringLiteral("1002");
    i.valorRecursado = util::Currency::parse(QString::fromLatin1(valor));
    i.justificativaItem = QStringLiteral("autorização anexada");
    return i;
}

// Builds one dental procedure. Tooth and region may both be given, or neither; choosing which of
// them is written is left to the writer, and dentalProcedureToothOrRegionOrNeither checks that
// choice.
TrecursoProcedimento procedimento(const char* dente, const char* regiao)
{
    TrecursoProcedimento p;
    // Fixed at 3 for any procedure built here; the number should show only in the version whose
    // VersaoRecurso entry has sequencial set.
    p.sequencialItem = 3;
    p.dataRealizacao = QDate(2026, 11, 4);
    p.denteRegiao.codDente = QString::fromLatin1(dente);
    p.denteRegiao.codRegiao = QString::fromLatin1(regiao);
    p.denteFace = QStringLiteral("O");
    p.quantidade = 1;
    p.procRecurso.codigoTabela = QStringLiteral("22");
    p.procRecurso.codigoProcedimento = QStringLiteral("81000065");
    p.procRecurso.descricaoProcedimento = QStringLiteral("Restauração");
    p.codGlosaProc = QStringLiteral("1002");
    p.justificativaProc = QStringLiteral("radiografia enviada");
    p.valorRecursado = util::Currency::parse(QStringLiteral("80"));
    return p;
}

// The three forms a general appeal can take, of which one file holds exactly one. Protocolo stands
// directly in the option; GuiaCompleta and Itens both go inside the recursoGuia element.
enum class Ramo { Protocolo, GuiaCompleta, Itens };

class RecursoGlosa : public TissTeste {
protected:
    RecursoGlosa()
    {
        preencheCabecalho(tiss.mensagemTISS.cabecalho);
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = RECURSO_GLOSA;
        // Both trees use the same batch type, so one loop fills them alike. They remain separate
        // copies: a later change to one does not show in what is written from the other.
        for (TguiaRecursoLote* l : {&tiss.mensagemTISS.prestadorParaOperadora.recursoGlosa, &tiss.webserviceTISS.loteRecurso}) {
            preencheGuia(l->guiaRecursoGlosa);
            preencheGuia(l->guiaRecursoGlosaOdonto);
            // The general guide nests its reason one level deeper, under opcaoRecursoGuia, where
            // the whole guide or its items may be appealed. The dental guide below keeps the code
            // and justification directly in recursoGuia.
            TrecursoGuia& r = l->guiaRecursoGlosa.opcaoRecurso.recursoGuia;
            r.numeroGuiaOrigem = QStringLiteral("202677");
            r.senha = QStringLiteral("S1");
            r.opcaoRecursoGuia.recursoGuiaCompleta.codGlosaGuia = QStringLiteral("1001");
            r.opcaoRecursoGuia.recursoGuiaCompleta.justificativaGuia = QStringLiteral("guia íntegra");
            TrecursoGuiaOdonto& o = l->guiaRecursoGlosaOdonto.opcaoRecurso.recursoGuia;
            o.numeroGuiaPrestador = QStringLiteral("OD1");
            o.nomeBeneficiario = QStringLiteral("Conceição");
            o.codGlosaGuia = QStringLiteral("1001");
            o.justificativaGuia = QStringLiteral("tratamento concluído");
        }
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("recurso.xml"));
    }

    // The batch of the message file only. Tests that use escreveSOAP must change
    // tiss.webserviceTISS.loteRecurso instead, or the change has no effect on the request.
    TguiaRecursoLote& lote() { return tiss.mensagemTISS.prestadorParaOperadora.recursoGlosa; }

    // Writes a complete message file with a general guide. The calls must nest as the elements do,
    // since each opening or generating call adds its text at the current end of the file. The
    // contracted party goes before the option, and the closings run in the reverse order of the
    // openings.
    void escreveGeral(Ramo ramo)
    {
        tiss.geraCabecalho();
        tiss.abreRecursoGlosa();
        tiss.abreGuiaRecursoGlosa();
        tiss.geraDadosContratadoRecursoGlosa();
        tiss.abreOpcaoRecursoRecursoGlosa();
        if (ramo == Ramo::Protocolo) {
            tiss.geraRecursoProtocoloRecursoGlosa();
        } else {
            tiss.abreRecursoGuiaRecursoGlosa();
            if (ramo == Ramo::GuiaCompleta) {
                tiss.geraRecursoGuiaCompletaRecursoGlosa();
            } else {
                for (const TitensGuia& i : itens) {
                    // The tree has room for a single item, so it serves as a buffer: load an item,
                    // write it, load the next. Filling it twice before the call would lose the
                    // first item.
                    lote().guiaRecursoGlosa.opcaoRecurso.recursoGuia.opcaoRecursoGuia.itensGuia = i;
                    tiss.geraItensGuiaRecursoGlosa();
                }
            }
            tiss.fechaRecursoGuiaRecursoGlosa();
        }
        // No call here is named for the total or the appeal date, yet both must appear between the
        // end of opcaoRecurso and the end of the guide, so they depend on these closing calls.
        tiss.fechaOpcaoRecursoRecursoGlosa();
        tiss.fechaGuiaRecursoGlosa();
        tiss.fechaRecursoGlosa();
        tiss.geraRodape();
    }

    // The dental counterpart of escreveGeral, for a guide-level appeal only. The complementary
    // data, which identify the guide, have to be written before the procedures, and each procedure
    // passes through the single recursoProcedimento slot in turn.
    void escreveOdonto(const std::vector<TrecursoProcedimento>& procedimentos)
    {
        tiss.geraCabecalho();
        tiss.abreRecursoGlosa();
        tiss.abreGuiaRecursoGlosaOdonto();
        tiss.geraDadosContratadoRecursoGlosaOdonto();
        tiss.abreOpcaoRecursoRecursoGlosaOdonto();
        tiss.abreRecursoGuiaRecursoGlosaOdonto();
        tiss.geraDadosComplementaresRecursoGlosaOdonto();
        for (const TrecursoProcedimento& p : procedimentos) {
            lote().guiaRecursoGlosaOdonto.opcaoRecurso.recursoGuia.recursoProcedimento = p;
            tiss.geraRecursoProcedimentoRecursoGlosaOdonto();
        }
        tiss.fechaRecursoGuiaRecursoGlosaOdonto();
        tiss.fechaOpcaoRecursoRecursoGlosaOdonto();
        tiss.fechaGuiaRecursoGlosaOdonto();
        tiss.fechaRecursoGlosa();
        tiss.geraRodape();
    }

    // The dental guide-level appeal opens in one call, or in two (the data then at the
    // file form's columns).
    void escreveSOAP(bool odonto, bool aberturaEmDuas = false)
    {
        tiss.WSabre();
        tiss.WSabreLoteRecursoGlosaWS();
        tiss.WSgeraCabecalho();
        tiss.WSabreLoteRecurso();
        if (odonto) {
            tiss.WSabreGuiaRecursoGlosaOdonto();
            tiss.WSgeraDadosContratadoRecursoGlosaOdonto();
            tiss.WSabreOpcaoRecursoRecursoGlosaOdonto();
            if (aberturaEmDuas) {
                tiss.WSabreRecursoGuiaOdonto();
                tiss.WSgeraDadosComplementaresRecursoGlosaOdonto();
            } else {
                tiss.WSabreRecursoGuiaRecursoGlosaOdonto();
            }
            // Tooth 11 without a region, loaded into the SOAP tree because lote() would reach the
            // message tree, which the WS calls do not write from.
            tiss.webserviceTISS.loteRecurso.guiaRecursoGlosaOdonto.opcaoRecurso.recursoGuia.recursoProcedimento = procedimento("11", "");
            tiss.WSgeraRecursoProcedimentoRecursoGlosaOdonto();
            tiss.WSfechaRecursoGuiaOdonto();
            tiss.WSfechaOpcaoRecursoRecursoGlosaOdonto();
            tiss.WSfechaGuiaRecursoGlosaOdonto();
        } else {
            tiss.WSabreGuiaRecursoGlosa();
            tiss.WSgeraDadosContratadoRecursoGlosa();
            tiss.WSabreOpcaoRecursoRecursoGlosa();
            tiss.WSabreRecursoGuiaRecursoGlosa();
            for (const TitensGuia& i : itens) {
                tiss.webserviceTISS.loteRecurso.guiaRecursoGlosa.opcaoRecurso.recursoGuia.opcaoRecursoGuia.itensGuia = i;
                tiss.WSgeraItensGuiaRecursoGlosa();
            }
            tiss.WSfechaRecursoGuiaRecursoGlosa();
            tiss.WSfechaOpcaoRecursoRecursoGlosa();
            tiss.WSfechaGuiaRecursoGlosa();
        }
        // The hash has no call of its own either. It must stand after the closed batch and before
        // the end of loteRecursoGlosaWS, so these closings have to stay in this order.
        tiss.WSfechaLoteRecurso();
        tiss.WSfechaLoteRecursoGlosaWS();
        tiss.WSfecha();
    }

    // Decodes the file as UTF-8. That matters for the É expected in the two-call SOAP test; the
    // other expected fragments are ASCII and would match in Latin-1 too.
    QString texto() const { return QString::fromUtf8(conteudo(tiss.XMLConfig.fileName)); }

    // The first item carries an end date and a degree, the second has neither and an amount of
    // zero. Counts over the pair therefore tell an omitted element from a written one.
    std::vector<TitensGuia> itens = {item(1, "10101012", "120.40", QDate(2026, 11, 5), "00"), item(2, "10101039", "0", QDate(), "")};
};

// One schema version under test: versao sets what the writer produces, pontos names the schema the
// validator loads, and sequencial says whether sequencialItem is expected. The first two must name
// the same version, or a file is checked against the wrong schema.
struct VersaoRecurso {
    TversionXSD versao;
    const char* pontos;
    bool sequencial;
};
const VersaoRecurso kVersoes[] = {{v3_03_03, "3.03.03", false}, {v3_05_00, "3.05.00", true}};

TEST_F(RecursoGlosa, protocolLevelAppealHoldsOnlyTheProtocolInItsOption)
{
    for (const VersaoRecurso& v : kVersoes) {
        SCOPED_TRACE(v.pontos);
        tiss.XMLConfig.versionXSD = v.versao;
        escreveGeral(Ramo::Protocolo);
        // The validator answers with its complaint, so an empty string means the file is valid,
        // and a failure prints the reason.
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QString::fromLatin1(v.pontos)), QString());
        EXPECT_TRUE(texto().contains(QStringLiteral(
            "  <ans:prestadorParaOperadora>\r\n    <ans:recursoGlosa>\r\n      <ans:guiaRecursoGlosa>\r\n"
            "        <ans:registroANS>005711</ans:registroANS>\r\n"
            "        <ans:numeroGuiaRecGlosaPrestador>RG1</ans:numeroGuiaRecGlosaPrestador>\r\n"
            "        <ans:nomeOperadora>SAUDE BAHIA</ans:nomeOperadora>\r\n        <ans:objetoRecurso>2</ans:objetoRecurso>\r\n"
            "        <ans:dadosContratado>\r\n          <ans:cnpjContratado>11222333000181</ans:cnpjContratado>\r\n")));
        EXPECT_TRUE(texto().contains(QStringLiteral(
            "        <ans:numeroProtocolo>123456</ans:numeroProtocolo>\r\n        <ans:opcaoRecurso>\r\n"
            "          <ans:recursoProtocolo>\r\n            <ans:codigoGlosaProtocolo>1001</ans:codigoGlosaProtocolo>\r\n"
            "            <ans:justificativaProtocolo>LOTE ENTREGUE NO PRAZO</ans:justificativaProtocolo>\r\n"
            "          </ans:recursoProtocolo>\r\n        </ans:opcaoRecurso>\r\n"
            "        <ans:valorTotalRecursado>350.40</ans:valorTotalRecursado>\r\n"
            "        <ans:dataRecurso>2026-12-17</ans:dataRecurso>\r\n      </ans:guiaRecursoGlosa>\r\n"
            "    </ans:recursoGlosa>\r\n  </ans:prestadorParaOperadora>\r\n")));
        // The fixture gives no such number, so the element must be missing altogether, not present
        // and empty.
        EXPECT_FALSE(texto().contains(QStringLiteral("numeroGuiaRecGlosaOperadora")));
    }
}

TEST_F(RecursoGlosa, wholeGuideAppeal)
{
    // No version is chosen here, so the test relies on the fixture starting at 3.03.03, the schema
    // named in the next check.
    escreveGeral(Ramo::GuiaCompleta);
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.03")), QString());
    EXPECT_TRUE(texto().contains(QStringLiteral(
        "          <ans:recursoGuia>\r\n            <ans:numeroGuiaOrigem>202677</ans:numeroGuiaOrigem>\r\n"
        "            <ans:senha>S1</ans:senha>\r\n            <ans:opcaoRecursoGuia>\r\n"
        "              <ans:recursoGuiaCompleta>\r\n                <ans:codGlosaGuia>1001</ans:codGlosaGuia>\r\n"
        "                <ans:justificativaGuia>GUIA INTEGRA</ans:justificativaGuia>\r\n"
        "              </ans:recursoGuiaCompleta>\r\n            </ans:opcaoRecursoGuia>\r\n          </ans:recursoGuia>\r\n")));
    // The protocol data are filled in as well, so this shows that the unused branch stays out of
    // the file.
    EXPECT_FALSE(texto().contains(QStringLiteral("recursoProtocolo")));
}

TEST_F(RecursoGlosa, twoItemsWithTheSequenceByVersion)
{
    for (const VersaoRecurso& v : kVersoes) {
        SCOPED_TRACE(v.pontos);
        tiss.XMLConfig.versionXSD = v.versao;
        escreveGeral(Ramo::Itens);
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QString::fromLatin1(v.pontos)), QString());
        const QString t = texto();
        // Still 2 on the second version, which also shows that a new writing replaces the file:
        // appended text would give 4.
        EXPECT_EQ(t.count(QStringLiteral("<ans:itensGuia>")), 2);
        EXPECT_EQ(t.contains(QStringLiteral("                <ans:sequencialItem>2</ans:sequencialItem>\r\n")), v.sequencial);
        EXPECT_TRUE(t.contains(QStringLiteral("                <ans:dataFim>2026-11-05</ans:dataFim>\r\n")));
        // Only the first item has an end date and a degree, so two items must yield one of each
        // element.
        EXPECT_EQ(t.count(QStringLiteral("<ans:dataFim>")), 1);
        EXPECT_EQ(t.count(QStringLiteral("<ans:grauParticipacao>")), 1);
        // The second item's zero is written as 0.00, not dropped like an empty field. The closing
        // tags in the fragment tie it to the last item.
        EXPECT_TRUE(t.contains(QStringLiteral("                <ans:codGlosaItem>1002</ans:codGlosaItem>\r\n"
                                              "                <ans:valorRecursado>0.00</ans:valorRecursado>\r\n"
                                              "                <ans:justificativaItem>AUTORIZACAO ANEXADA</ans:justificativaItem>\r\n"
                                              "              </ans:itensGuia>\r\n            </ans:opcaoRecursoGuia>\r\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("                  <ans:descricaoProcedimento>CONSULTA CLINICA</ans:descricaoProcedimento>\r\n")));
    }
}

TEST_F(RecursoGlosa, contractedPartyIdentifiedByItsKind)
{
    struct Caso {
        const char* identificacao;
        const char* elemento;
    };
    // 14 digits give cnpjContratado, 11 give cpfContratado, and the five of 98765 fall to
    // codigoPrestadorNaOperadora. Only the element is compared here; the schema is not run.
    for (const Caso& c : {Caso{"11222333000181", "cnpjContratado"}, Caso{"52998224725", "cpfContratado"},
                          Caso{"98765", "codigoPrestadorNaOperadora"}}) {
        SCOPED_TRACE(c.identificacao);
        lote().guiaRecursoGlosa.dadosContratado.identificacaoContratado = QString::fromLatin1(c.identificacao);
        escreveGeral(Ramo::Protocolo);
        EXPECT_TRUE(texto().contains(QStringLiteral("<ans:%1>%2</ans:%1>").arg(QLatin1String(c.elemento), QLatin1String(c.identificacao))));
    }
}

TEST_F(RecursoGlosa, dentalProcedureToothOrRegionOrNeither)
{
    struct Caso {
        const char* dente;
        const char* regiao;
        const char* linha;
    };
    for (const VersaoRecurso& v : kVersoes) {
        // With both "11" and "AS" the tooth wins and the region is left out; the region is written
        // only without a tooth; with neither, the denteRegiao wrapper must vanish too. linha is
        // the expected element, empty when none is.
        for (const Caso& c : {Caso{"11", "AS", "<ans:codDente>11</ans:codDente>"}, Caso{"", "AS", "<ans:codRegiao>AS</ans:codRegiao>"},
                              Caso{"", "", ""}}) {
            SCOPED_TRACE(v.pontos);
            SCOPED_TRACE(c.regiao);
            SCOPED_TRACE(c.dente);
            tiss.XMLConfig.versionXSD = v.versao;
            escreveOdonto({procedimento(c.dente, c.regiao)});
            EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QString::fromLatin1(v.pontos)), QString());
            const QString t = texto();
            EXPECT_EQ(t.contains(QStringLiteral("<ans:denteRegiao>")), *c.linha != '\0');
            // An empty linha is found in any text, so for the third case the proof lies in the
            // wrapper check above and the count below.
            EXPECT_TRUE(t.contains(QString::fromLatin1(c.linha)));
            // The sum catches both elements being written together, which the search for linha
            // alone would let through.
            EXPECT_EQ(t.count(QStringLiteral("<ans:codDente>")) + t.count(QStringLiteral("<ans:codRegiao>")), *c.linha != '\0' ? 1 : 0);
            EXPECT_EQ(t.contains(QStringLiteral("<ans:sequencialItem>3</ans:sequencialItem>")), v.sequencial);
        }
    }
    // Reads what the last pass of the loops left in the file: version 3.05.00, with neither tooth
    // nor region.
    EXPECT_TRUE(texto().contains(QStringLiteral(
        "          <ans:recursoGuia>\r\n            <ans:numeroGuiaPrestador>OD1</ans:numeroGuiaPrestador>\r\n"
        "            <ans:nomeBeneficiario>CONCEICAO</ans:nomeBeneficiario>\r\n")));
}

TEST_F(RecursoGlosa, soapRequestsOfBothGuidesAreValidWithTheHashAfterTheBatch)
{
    for (const bool odonto : {false, true}) {
        for (const VersaoRecurso& v : kVersoes) {
            SCOPED_TRACE(v.pontos);
            SCOPED_TRACE(odonto);
            tiss.XMLConfig.versionXSD = v.versao;
            escreveSOAP(odonto);
            EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QString::fromLatin1(v.pontos)), QString());
            const QString t = texto();
            EXPECT_TRUE(t.contains(QStringLiteral("      </ans:loteRecurso>\r\n      <ans:hash>")));
            EXPECT_TRUE(t.contains(QStringLiteral("</ans:hash>\r\n    </ans:loteRecursoGlosaWS>\r\n")));
            EXPECT_TRUE(t.contains(QStringLiteral("          </ans:opcaoRecurso>\r\n"
                                                  "          <ans:valorTotalRecursado>350.40</ans:valorTotalRecursado>\r\n"
                                                  "          <ans:dataRecurso>2026-12-17</ans:dataRecurso>\r\n")));
            EXPECT_TRUE(t.contains(odonto ? QStringLiteral("      <ans:loteRecurso>\r\n        <ans:guiaRecursoGlosaOdonto>\r\n")
                                          : QStringLiteral("      <ans:loteRecurso>\r\n        <ans:guiaRecursoGlosa>\r\n")));
            // The request carries the batch directly under loteRecursoGlosaWS, without the wrapper
            // that the message file puts around recursoGlosa.
            EXPECT_FALSE(t.contains(QStringLiteral("prestadorParaOperadora")));
        }
    }
}

TEST_F(RecursoGlosa, soapDentalGuideOpenedInOneCallOrInTwo)
{
    tiss.XMLConfig.versionXSD = v3_05_00;
    // The accent tells the two ways of opening apart: the single call folds the number to ODE1,
    // the pair of calls writes ODÉ1 unchanged.
    tiss.webserviceTISS.loteRecurso.guiaRecursoGlosaOdonto.opcaoRecurso.recursoGuia.numeroGuiaPrestador = QStringLiteral("ODÉ1");
    escreveSOAP(true);
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.05.00")), QString());
    EXPECT_TRUE(texto().contains(QStringLiteral("            <ans:recursoGuia>\r\n"
                                                "              <ans:numeroGuiaPrestador>ODE1</ans:numeroGuiaPrestador>\r\n")));
    escreveSOAP(true, true);
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.05.00")), QString());
    // The number sits at column 12, level with its parent, where the single call puts it at 14.
    // The file stays valid, as indentation between elements does not count for the schema.
    EXPECT_TRUE(texto().contains(QStringLiteral("            <ans:recursoGuia>\r\n"
                                             "            <ans:numeroGuiaPrestador>ODÉ1</ans:numeroGuiaPrestador>\r\n")));
    // The procedure is back at 14 columns, so the shift is confined to the data written by the
    // second opening call.
    EXPECT_TRUE(texto().contains(QStringLiteral("              <ans:recursoProcedimento>\r\n")));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
