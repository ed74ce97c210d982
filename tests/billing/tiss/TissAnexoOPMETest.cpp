// The OPME annex inside the annex batch, checked against the schemas of its versions and
// against reviewed copies.
#include "TissFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// Fills one OPME annex in the message object, has the TISS writer produce the file step by step,
// and checks the text written. The constructor sets the fixed parts and a list of two items, which
// a test may change before escreve walks through the open, write and close calls. The writer takes
// its data from the message, which has room for a single item, so escreve copies each item there
// just before writing it. What goes into the file also depends on XMLConfig.versionXSD, which a
// test sets before escreve when the version matters.
class AnexoOPME : public TissTeste {
protected:
    AnexoOPME()
    {
        preencheCabecalho(tiss.mensagemTISS.cabecalho);
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = ENVIO_ANEXO;
        tiss.mensagemTISS.prestadorParaOperadora.loteAnexos.numeroLote = QStringLiteral("79");
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("opme.xml"));
        TanexoSolicitacaoOPME& a = opme();
        a.cabecalhoAnexo.registroANS = QStringLiteral("5711");
        a.cabecalhoAnexo.numeroGuiaAnexo = QStringLiteral("O1");
        a.cabecalhoAnexo.numeroGuiaReferenciada = QStringLiteral("G1");
        a.cabecalhoAnexo.dataSolicitacao = QDate(2026, 12, 1);
        a.dadosBeneficiario.numeroCarteira = QStringLiteral("0001234");
        // Lower case and accents are used on purpose here and below, since the output is expected
        // in capitals without accents: "Dr. Antônio" becomes "DR. ANTONIO".
        a.dadosBeneficiario.atendimentoRN = QStringLiteral("n");
        a.dadosBeneficiario.nomeBeneficiario = QStringLiteral("José");
        a.profissionalSolicitante.nomeProfissional = QStringLiteral("Dr. Antônio");
        a.profissionalSolicitante.telefoneProfissional = QStringLiteral("7133334444");
        a.justificativaTecnica = QStringLiteral("fratura exposta de fêmur");
        a.especificacaoMaterial = QStringLiteral("haste intramedular");
        a.observacao = QStringLiteral("urgência");
        // The first item has every field filled and the second only the required ones, so one file
        // shows both the written and the omitted lines.
        itens = {item("70001001", "Haste femoral", "1", 1, "1250.00", "80145900001", "REF-ÁB-1"),
                 item("70001002", "Parafuso de bloqueio", "2", 4, "0", "", "")};
    }

    // The reference is decoded as UTF-8 because a test value holds "Á", which fromLatin1 would
    // turn into two characters. The other texts are plain ASCII.
    static TopmeSolicitadas item(const char* codigo, const char* descricao, const char* opcao, quint16 quantidade,
                                 const char* valor, const char* anvisa, const char* referencia)
    {
        TopmeSolicitadas o;
        o.identificacaoOPME.codigoTabela = QStringLiteral("19");
        o.identificacaoOPME.codigoProcedimento = QString::fromLatin1(codigo);
        o.identificacaoOPME.descricaoProcedimento = QString::fromLatin1(descricao);
        o.opcaoFabricante = QString::fromLatin1(opcao);
        o.quantidadeSolicitada = quantidade;
        o.valorSolicitado = util::Currency::parse(QString::fromLatin1(valor));
        o.registroANVISA = QString::fromLatin1(anvisa);
        o.codigoRefFabricante = QString::fromUtf8(referencia);
        return o;
    }

    // Returns a reference into the message itself, so a change made through it is what the writer
    // sees.
    TanexoSolicitacaoOPME& opme() { return tiss.mensagemTISS.prestadorParaOperadora.loteAnexos.anexosGuiasTiss.anexoSolicitacaoOPME; }

    // The calls follow the nesting of the document: each open call needs its close call, and the
    // items must fall between those of the item list. It may run several times in one test, and
    // each run is expected to start the file afresh, as the count of one item list in the second
    // version shows.
    void escreve()
    {
        tiss.geraCabecalho();
        tiss.abreLoteAnexos();
        tiss.abreAnexoSolicitacaoOPME();
        tiss.geraCabecalhoAnexoSolicitacaoOPME();
        tiss.geraDadosBeneficiarioAnexoSolicitacaoOPME();
        tiss.geraProfissionalSolicitanteOPME();
        tiss.abreOPMESolicitadasOPME();
        for (const TopmeSolicitadas& o : itens) {
            // The slot is overwritten on each turn, so the item must be written before the next
            // one is copied in.
            opme().opmeSolicitadas = o;
            tiss.geraOPMESolicitadasOPME();
        }
        tiss.fechaOPMESolicitadasOPME();
        tiss.fechaAnexoSolicitacaoOPME();
        tiss.fechaLoteAnexos();
        tiss.geraRodape();
    }

    // Read as UTF-8, which is enough here because the texts compared are ASCII once the accents
    // are gone.
    QString texto() const { return QString::fromUtf8(conteudo(tiss.XMLConfig.fileName)); }

    std::vector<TopmeSolicitadas> itens;
};

// The annex in every version whose schema the project keeps.
TEST_F(AnexoOPME, validInEveryVersion)
{
    for (const VersaoTISS& v : kTodasVersoes) {
        SCOPED_TRACE(v.pontos);
        tiss.XMLConfig.versionXSD = v.valor;
        escreve();
        // The validator answers with the error text, so an empty string means that the file is
        // valid.
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), QString());
    }
}

TEST_F(AnexoOPME, twoItemsAreValidInBothVersionsAndMatchTheReviewedCopies)
{
    // Each row gives the version in three forms: the value for the writer, the dotted number for
    // the validator and the suffix of the reviewed file's name.
    for (const auto& [versao, pontos, sufixo] :
         {std::tuple{v3_03_03, "3.03.03", "v3_03_03"}, std::tuple{v3_05_00, "3.05.00", "v3_05_00"}}) {
        SCOPED_TRACE(pontos);
        tiss.XMLConfig.versionXSD = versao;
        escreve();
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QString::fromLatin1(pontos)), QString());
        confere(tiss.XMLConfig.fileName, QStringLiteral("anexo-opme-%1.xml").arg(QLatin1String(sufixo)));
        const QString t = texto();
        // One list element encloses both items; the tag names differ only in the final s.
        EXPECT_EQ(t.count(QStringLiteral("<ans:opmeSolicitadas>")), 1);
        EXPECT_EQ(t.count(QStringLiteral("<ans:opmeSolicitada>")), 2);
        // Line ends and indents are part of the comparison, so a change in layout fails here even
        // if the XML stays valid.
        EXPECT_TRUE(t.contains(QStringLiteral("          <ans:profissionalSolicitante>\r\n"
                                              "            <ans:nomeProfissional>DR. ANTONIO</ans:nomeProfissional>\r\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("          <ans:justificativaTecnica>FRATURA EXPOSTA DE FEMUR</ans:justificativaTecnica>\r\n"
                                              "          <ans:especificacaoMaterial>HASTE INTRAMEDULAR</ans:especificacaoMaterial>\r\n"
                                              "          <ans:opmeSolicitadas>\r\n            <ans:opmeSolicitada>\r\n"
                                              "              <ans:identificacaoOPME>\r\n")));
        // "REF-ÁB-1" loses its accent, and the closing tag right after it shows that nothing else
        // follows in the item.
        EXPECT_TRUE(t.contains(QStringLiteral("              <ans:quantidadeSolicitada>1</ans:quantidadeSolicitada>\r\n"
                                              "              <ans:valorSolicitado>1250.00</ans:valorSolicitado>\r\n"
                                              "              <ans:registroANVISA>80145900001</ans:registroANVISA>\r\n"
                                              "              <ans:codigoRefFabricante>REF-AB-1</ans:codigoRefFabricante>\r\n"
                                              "            </ans:opmeSolicitada>\r\n")));
        // The second item: no value, no registration, no reference.
        EXPECT_TRUE(t.contains(QStringLiteral("              <ans:quantidadeSolicitada>4</ans:quantidadeSolicitada>\r\n"
                                              "            </ans:opmeSolicitada>\r\n          </ans:opmeSolicitadas>\r\n"
                                              "          <ans:Observacao>URGENCIA</ans:Observacao>\r\n"
                                              "        </ans:anexoSolicitacaoOPME>\r\n")));
    }
}

TEST_F(AnexoOPME, manufacturerReferenceIsCutByVersion)
{
    const QString de45 = QString(45, QLatin1Char('A'));
    const QString de70 = QString(70, QLatin1Char('B'));
    struct Caso {
        TversionXSD versao;
        QString referencia;
        int escritos;
    };
    // The limit does not simply grow with the version: 3.02.01 and 3.04.00 cut at 60, while
    // 3.02.02 cuts at 30. Thus 45 letters stay whole in 3.04.00 and lose 15 in 3.02.02, and 70
    // letters lose 10 in the other two cases.
    for (const Caso& c : {Caso{v3_04_00, de45, 45}, Caso{v3_02_02, de45, 30}, Caso{v3_04_00, de70, 60}, Caso{v3_02_01, de70, 60}}) {
        SCOPED_TRACE(c.referencia.size());
        SCOPED_TRACE(int(c.versao));
        tiss.XMLConfig.versionXSD = c.versao;
        // One item is enough, and the first is the one whose reference is replaced.
        itens.resize(1);
        itens[0].codigoRefFabricante = c.referencia;
        escreve();
        // The closing tag is part of the expected text, so a reference left too long fails as well
        // as one cut too short.
        const QString esperado = QStringLiteral("<ans:codigoRefFabricante>%1</ans:codigoRefFabricante>").arg(c.referencia.left(c.escritos));
        EXPECT_TRUE(texto().contains(esperado));
    }
}

TEST_F(AnexoOPME, valueOfTwelveAndAHalfHasTwoDecimalsAndZeroOmitsTheLine)
{
    for (const auto& [valor, linha] : {std::pair{"12.5", "<ans:valorSolicitado>12.50</ans:valorSolicitado>"}, std::pair{"0", ""}}) {
        itens.resize(1);
        itens[0].valorSolicitado = util::Currency::parse(QString::fromLatin1(valor));
        escreve();
        // An empty linha means that no value line may be present. The zero case rests on this
        // check, because every text contains the empty string looked for below.
        EXPECT_EQ(texto().contains(QStringLiteral("valorSolicitado")), *linha != '\0');
        EXPECT_TRUE(texto().contains(QString::fromLatin1(linha)));
    }
}

TEST_F(AnexoOPME, emptyObservationAndSpecificationLeaveNoLine)
{
    // Blanks alone must count as empty, just like the cleared specification.
    opme().observacao = QStringLiteral("  ");
    opme().especificacaoMaterial.clear();
    escreve();
    // No version is set in this test, so the fixture's starting version has to agree with the
    // 3.03.03 schema named here.
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.03")), QString());
    // The list's closing tag is followed at once by the annex's, which leaves no room for an
    // observation line.
    EXPECT_TRUE(texto().contains(QStringLiteral("          </ans:opmeSolicitadas>\r\n        </ans:anexoSolicitacaoOPME>\r\n")));
    EXPECT_FALSE(texto().contains(QStringLiteral("especificacaoMaterial")));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
