// The chemotherapy annex in its two forms: inside the annex batch of a message file, and
// inside the SP/SADT authorization request, each checked against its version's schema.
#include "TissSolicitacaoSADTFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// Writes the same chemotherapy annex through two families of writer calls and checks that each
// form has the elements, text treatment and layout of its version. preencheQuimio fills any annex
// object, and the test class applies it to two separate ones, the batch file's and the web service
// request's. escreveArquivo writes the first and escreveSolicitacao the second, both to the same
// file name, so a result must be checked before the other form is written. Diagnoses and drugs
// have a single slot in the annex and are placed there one at a time.
void preencheQuimio(TanexoSolicitacaoQuimio& a)
{
    a.cabecalhoAnexo.registroANS = QStringLiteral("5711");
    a.cabecalhoAnexo.numeroGuiaAnexo = QStringLiteral("Q1");
    a.cabecalhoAnexo.numeroGuiaReferenciada = QStringLiteral("G1");
    a.cabecalhoAnexo.dataSolicitacao = QDate(2026, 12, 1);
    a.dadosBeneficiario.numeroCarteira = QStringLiteral("0001234");
    a.dadosBeneficiario.atendimentoRN = QStringLiteral("n");
    a.dadosBeneficiario.nomeBeneficiario = QStringLiteral("João Conceição");
    // Filled for every test although the output has them only in the file form of 3.04.00; the
    // gating test relies on finding them absent elsewhere.
    a.dadosBeneficiario.tipoIdent = QStringLiteral("01");
    a.dadosBeneficiario.templateBiometrico = QStringLiteral("digital");
    TdadosComplementaresBeneficiario& c = a.dadosComplementaresBeneficiario;
    // One decimal on purpose: the weight must come out with two, as 72.50.
    c.peso = util::Currency::parse(QStringLiteral("72.5"));
    c.altura = util::Currency::parse(QStringLiteral("171"));
    c.superficieCorporal = util::Currency::parse(QStringLiteral("1.84"));
    c.idade = 58;
    c.sexo = QStringLiteral("1");
    a.medicoSolicitante.nomeProfissional = QStringLiteral("Dra. Inês");
    a.medicoSolicitante.telefoneProfissional = QStringLiteral("7133334444");
    TdiagnosticoOncologicoQuimioterapia& o = a.diagnosticoOncologicoQuimioterapia;
    o.diagQuimio.dataDiagnostico = QDate(2026, 10, 2);
    o.diagQuimio.estadiamento = QStringLiteral("2");
    o.diagQuimio.finalidade = QStringLiteral("1");
    o.diagQuimio.ecog = QStringLiteral("1");
    o.tumor = QStringLiteral("2");
    o.nodulo = QStringLiteral("1");
    o.metastase = QStringLiteral("1");
    o.tipoQuimioterapia = QStringLiteral("1");
    // Mixed case and accents show the difference between the forms: the file keeps this text as it
    // is, and the request drops its accents.
    o.planoTerapeutico = QStringLiteral("Seis ciclos, reavaliação após o terceiro");
    a.numeroCiclos = 6;
    a.cicloAtual = 1;
    a.diasCicloAtual = 21;
    a.intervaloCiclos = 21;
}

// Builds one drug entry with a fixed date, unit and route. The description is decoded as UTF-8 for
// its accents, and the doses go through Currency because they may be fractional, as in 2.5.
TdrogasSolicitadas droga(const char* codigo, const char* descricao, const char* doses)
{
    TdrogasSolicitadas d;
    d.dataProvavel = QDate(2027, 1, 4);
    d.identificacao.codigoTabela = QStringLiteral("20");
    d.identificacao.codigoProcedimento = QString::fromLatin1(codigo);
    d.identificacao.descricaoProcedimento = QString::fromUtf8(descricao);
    d.qtDoses = util::Currency::parse(QString::fromLatin1(doses));
    d.unidadeMedida = QStringLiteral("001");
    d.viaAdministracao = QStringLiteral("01");
    d.frequencia = 1;
    return d;
}

// Shared by both writers, so the two forms carry the same drugs. It is constant, and each writer
// copies an entry into its own annex.
const std::vector<TdrogasSolicitadas> kDrogas = {droga("90000001", "Ciclofosfamida Injetável", "1"),
                                                 droga("90000002", "Doxorrubicina solução", "2.5")};

// Holds both annexes filled alike, so that a difference between the outputs comes from the writer
// calls and not from the data.
class AnexoQuimio : public TissTeste {
protected:
    AnexoQuimio()
    {
        preencheCabecalho(tiss.mensagemTISS.cabecalho);
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = ENVIO_ANEXO;
        tiss.mensagemTISS.prestadorParaOperadora.loteAnexos.numeroLote = QStringLiteral("80");
        preencheQuimio(quimio());
        // The annex of the second form sits inside an SP/SADT request, which has to be complete
        // for the whole message to validate.
        preencheSADT(tiss.webserviceTISS.solicitacaoProcedimento.solicitacaoSP_SADT);
        preencheQuimio(quimioWS());
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("quimio.xml"));
    }

    // The annex read by the calls without the WS prefix. It is a different object from quimioWS(),
    // so a change to one does not reach the other.
    TanexoSolicitacaoQuimio& quimio() { return tiss.mensagemTISS.prestadorParaOperadora.loteAnexos.anexosGuiasTiss.anexoSolicitacaoQuimio; }
    TanexoSolicitacaoQuimio& quimioWS()
    {
        return tiss.webserviceTISS.solicitacaoProcedimento.solicitacaoSP_SADT.anexoClinico.solicitacaoQuimioterapia;
    }

    // Writes the batch form from header to footer. The calls follow the order of the elements,
    // with diagnoses and drugs between the open and close calls of their blocks; moving a call
    // would misplace its element in the file.
    void escreveArquivo()
    {
        tiss.geraCabecalho();
        tiss.abreLoteAnexos();
        tiss.abreAnexoSolicitacaoQuimio();
        tiss.geraCabecalhoAnexoSolicitacaoQuimio();
        tiss.geraDadosBeneficiarioAnexoSolicitacaoQuimio();
        tiss.geraDadosComplementaresBeneficiarioAnexoSolicitacaoQuimio();
        tiss.geraMedicoSolicitanteAnexoSolicitacaoQuimio();
        tiss.abreDiagnosticoOncologicoQuimioterapia();
        // A lower case code, an empty one and a normal one: the file must show C50 and C77, with
        // no element for the empty code.
        for (const char* cid : {"c50", "", "C77"}) {
            quimio().diagnosticoOncologicoQuimioterapia.diagQuimio.diagnosticoCID = QString::fromLatin1(cid);
            tiss.geraDiagnosticoCIDQuimioterapia();
        }
        tiss.fechaDiagnosticoOncologicoQuimioterapia();
        tiss.abreDrogasSolicitadasQuimio();
        for (const TdrogasSolicitadas& d : kDrogas) {
            // A copy into the only drug slot, written before the next turn replaces it.
            quimio().drogasSolicitadas = d;
            tiss.geraDrogasSolicitadasQuimio();
        }
        tiss.fechaDrogasSolicitadasQuimio();
        // Called every time, even though the earlier treatments start out empty; the writer is
        // expected to leave the block out by itself.
        tiss.geraTratamentosAnterioresQuimio();
        tiss.fechaAnexoSolicitacaoQuimio();
        tiss.fechaLoteAnexos();
        tiss.geraRodape();
    }

    // The fixture writes the request around the annex and calls the lambda at the point where the
    // annex belongs, after dadosExecutante and before the request's closing tag.
    void escreveSolicitacao() { escreveSolicitacaoSADT(tiss, [this] { escreveAnexoWS(); }); }

    // Mirrors escreveArquivo with the WS calls, which read quimioWS(). Two more levels are opened
    // first, anexoClinico and solicitacaoQuimioterapia, and they are closed last in reverse order.
    void escreveAnexoWS()
    {
        tiss.WSabreAnexoClinicoSADT();
        tiss.WSabreSolicitacaoQuimioSADT();
        tiss.WSgeraCabecalhoAnexoSolicitacaoQuimio();
        tiss.WSgeraBeneficiarioAnexoSolicitacaoQuimio();
        tiss.WSgeraDadosComplementaresBeneficiarioAnexoSolicitacaoQuimio();
        tiss.WSgeraMedicoSolicitanteAnexoSolicitacaoQuimio();
        tiss.WSabreDiagnosticoOncologicoQuimioterapia();
        // Only one diagnosis in this form, set just before the call that writes it.
        quimioWS().diagnosticoOncologicoQuimioterapia.diagQuimio.diagnosticoCID = QStringLiteral("C50");
        tiss.WSgeraDiagnosticoCIDQuimioterapia();
        tiss.WSfechaDiagnosticoOncologicoQuimioterapia();
        tiss.WSabreDrogasSolicitadasQuimio();
        for (const TdrogasSolicitadas& d : kDrogas) {
            quimioWS().drogasSolicitadas = d;
            tiss.WSgeraDrogasSolicitadasQuimio();
        }
        tiss.WSfechaDrogasSolicitadasQuimio();
        tiss.WSgeraTratamentosAnterioresQuimio();
        tiss.WSfechaAnexoSolicitacaoQuimio();
        tiss.WSfechaSolicitacaoQuimioSADT();
        tiss.WSfechaAnexoClinicoSADT();
    }

    // Decodes as UTF-8 although the batch file is in ISO-8859-1. This works for ASCII texts only;
    // accented ones have to be read with fromLatin1, as the plan is below.
    QString texto() const { return QString::fromUtf8(conteudo(tiss.XMLConfig.fileName)); }
};

// The annex in every version whose schema the project keeps, in the annex batch and in the
// SP/SADT request.
TEST_F(AnexoQuimio, validInEveryVersionInBothForms)
{
    for (const VersaoTISS& v : kTodasVersoes) {
        SCOPED_TRACE(v.pontos);
        tiss.XMLConfig.versionXSD = v.valor;
        escreveArquivo();
        // Checked here because the request written next goes to the same file name.
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), QString());
        escreveSolicitacao();
        // The request has its own validator, since its root is not that of a batch message.
        EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), QString());
    }
}

TEST_F(AnexoQuimio, annexWithTwoDrugsIsValidInBothVersionsAndMatchesTheReviewedCopies)
{
    for (const auto& [versao, pontos, sufixo] :
         {std::tuple{v3_03_03, "3.03.03", "v3_03_03"}, std::tuple{v3_05_00, "3.05.00", "v3_05_00"}}) {
        SCOPED_TRACE(pontos);
        tiss.XMLConfig.versionXSD = versao;
        escreveArquivo();
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QString::fromLatin1(pontos)), QString());
        confere(tiss.XMLConfig.fileName, QStringLiteral("anexo-quimio-%1.xml").arg(QLatin1String(sufixo)));
        const QString t = texto();
        EXPECT_EQ(t.count(QStringLiteral("<ans:drogaSolicitada>")), 2);
        // Shows the three codes after writing: c50 is in capitals, the empty one has left no
        // element, and C77 follows directly.
        EXPECT_TRUE(t.contains(QStringLiteral("              <ans:dataDiagnostico>2026-10-02</ans:dataDiagnostico>\r\n"
                                              "              <ans:diagnosticoCID>C50</ans:diagnosticoCID>\r\n"
                                              "              <ans:diagnosticoCID>C77</ans:diagnosticoCID>\r\n"
                                              "              <ans:estadiamento>2</ans:estadiamento>\r\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("            <ans:peso>72.50</ans:peso>\r\n")));
        // Names become capitals without accents, while the drug description below loses only its
        // accents and keeps its case.
        EXPECT_TRUE(t.contains(QStringLiteral("<ans:nomeBeneficiario>JOAO CONCEICAO</ans:nomeBeneficiario>")));
        EXPECT_TRUE(t.contains(QStringLiteral("<ans:descricaoProcedimento>Ciclofosfamida Injetavel</ans:descricaoProcedimento>")));
        // The file form keeps the plan's accents (the file is in ISO-8859-1).
        EXPECT_TRUE(QString::fromLatin1(conteudo(tiss.XMLConfig.fileName))
                        .contains(QStringLiteral("<ans:planoTerapeutico>Seis ciclos, reavaliação após o terceiro</ans:planoTerapeutico>")));
        // The annex closes right after the interval, so no earlier treatments block was written
        // between them.
        EXPECT_TRUE(t.contains(QStringLiteral("          <ans:intervaloCiclos>21</ans:intervaloCiclos>\r\n"
                                              "        </ans:anexoSolicitacaoQuimio>\r\n")));
        EXPECT_FALSE(t.contains(QStringLiteral("tratamentosAnteriores")));
    }
}

TEST_F(AnexoQuimio, gatedElementsByVersionAndForm)
{
    // These five go together: absent in 3.02.02 and present in 3.03.03 and 3.04.00, in either form
    // where both are tried.
    const QStringList cinco = {QStringLiteral("<ans:tumor>"), QStringLiteral("<ans:nodulo>"), QStringLiteral("<ans:metastase>"),
                               QStringLiteral("<ans:unidadeMedida>"), QStringLiteral("<ans:diasCicloAtual>")};
    // The biometric pair depends on the form as well as the version.
    const QStringList biometria = {QStringLiteral("<ans:tipoIdent>"), QStringLiteral("<ans:templateBiometrico>")};
    struct Caso {
        TversionXSD versao;
        const char* pontos;
        bool soap;
        bool comCinco;
        bool comBiometria;
    };
    // The last two rows share version 3.04.00 and differ only in the form: the batch file has the
    // biometric pair and the request does not. The schema check comes along because an element in
    // the wrong version would also make the file invalid.
    for (const Caso& c : {Caso{v3_02_02, "3.02.02", false, false, false}, Caso{v3_03_03, "3.03.03", false, true, false},
                          Caso{v3_04_00, "3.04.00", false, true, true}, Caso{v3_04_00, "3.04.00", true, true, false}}) {
        SCOPED_TRACE(c.pontos);
        SCOPED_TRACE(c.soap);
        tiss.XMLConfig.versionXSD = c.versao;
        if (c.soap) {
            escreveSolicitacao();
            EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QString::fromLatin1(c.pontos)), QString());
        } else {
            escreveArquivo();
            EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QString::fromLatin1(c.pontos)), QString());
        }
        const QString t = texto();
        // The data is always filled, so an absent element can only be the version's or the form's
        // doing.
        for (const QString& e : cinco)
            EXPECT_EQ(t.contains(e), c.comCinco) << e.toStdString();
        for (const QString& e : biometria)
            EXPECT_EQ(t.contains(e), c.comBiometria) << e.toStdString();
    }
}

TEST_F(AnexoQuimio, soapFormInsideTheSPSADTRequestWithItsIndentsAndClosings)
{
    tiss.XMLConfig.versionXSD = v3_04_00;
    // Marks the batch annex with a number that the request must not show; finding it at the end
    // would mean that a WS call had read the wrong object.
    quimio().cabecalhoAnexo.numeroGuiaAnexo = QStringLiteral("DO ARQUIVO");
    escreveSolicitacao();
    EXPECT_EQ(ValidaRequisicaoEscritaTISS(tiss.XMLConfig.fileName, QStringLiteral("3.04.00")), QString());
    const QString t = texto();
    // Pins the place of the annex, straight after dadosExecutante, and the registry padded with
    // zeros from 5711 to 005711.
    EXPECT_TRUE(t.contains(QStringLiteral("          </ans:dadosExecutante>\r\n"
                                          "          <ans:anexoClinico>\r\n"
                                          "            <ans:solicitacaoQuimioterapia>\r\n"
                                          "              <ans:cabecalhoAnexo>\r\n"
                                          "                <ans:registroANS>005711</ans:registroANS>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("              <ans:medicoSolicitante>\r\n"
                                          "                <ans:nomeProfissional>DRA. INES</ans:nomeProfissional>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("              <ans:diagnosticoOncologicoQuimioterapia>\r\n"
                                          "                <ans:diagQuimio>\r\n"
                                          "                  <ans:dataDiagnostico>2026-10-02</ans:dataDiagnostico>\r\n")));
    // The accents are gone here but the case is kept, unlike the batch file, which keeps both.
    EXPECT_TRUE(t.contains(QStringLiteral("<ans:planoTerapeutico>Seis ciclos, reavaliacao apos o terceiro</ans:planoTerapeutico>")));
    // The drug list and the interval are indented by ten spaces, not the fourteen of
    // medicoSolicitante in the same annex. XML readers do not mind, but this comparison does.
    EXPECT_TRUE(t.contains(QStringLiteral("          <ans:drogasSolicitadas>\r\n            <ans:drogaSolicitada>\r\n")));
    // The closing tags must come innermost first, from the annex out to the request, with nothing
    // in between.
    EXPECT_TRUE(t.contains(QStringLiteral("          <ans:intervaloCiclos>21</ans:intervaloCiclos>\r\n"
                                          "            </ans:solicitacaoQuimioterapia>\r\n"
                                          "          </ans:anexoClinico>\r\n"
                                          "        </ans:solicitacaoSP-SADT>\r\n")));
    EXPECT_FALSE(t.contains(QStringLiteral("DO ARQUIVO")));
}

TEST_F(AnexoQuimio, earlierTreatmentsOnlyWithWhatIsPresent)
{
    escreveArquivo();
    EXPECT_FALSE(texto().contains(QStringLiteral("tratamentosAnteriores")));
    // The date alone is enough to make the block appear, and it must then hold that one element
    // and no empty ones.
    quimio().tratamentosAnteriores.dataIrradiacao = QDate(2026, 6, 7);
    escreveArquivo();
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.03")), QString());
    EXPECT_TRUE(texto().contains(QStringLiteral("          <ans:tratamentosAnteriores>\r\n"
                                                "            <ans:dataIrradiacao>2026-06-07</ans:dataIrradiacao>\r\n"
                                                "          </ans:tratamentosAnteriores>\r\n")));
    // The message keeps its data between writes, so the irradiation date is still there when the
    // surgery is added.
    quimio().tratamentosAnteriores.cirurgia = QStringLiteral("mastectomia");
    quimio().tratamentosAnteriores.dataCirurgia = QDate(2026, 4, 1);
    escreveArquivo();
    // The search is case sensitive: the tag is datacirurgia in small letters, unlike the field
    // dataCirurgia.
    EXPECT_TRUE(texto().contains(QStringLiteral("            <ans:cirurgia>MASTECTOMIA</ans:cirurgia>\r\n"
                                                "            <ans:datacirurgia>2026-04-01</ans:datacirurgia>\r\n")));
}

TEST_F(AnexoQuimio, headerDatesAndRegistryByTheirRule)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    struct Caso {
        QDate solicitacao;
        QDate autorizacao;
        const char* registro;
        const char* esperado;
        bool comAutorizacao;
    };
    // The registry is padded to six digits but not cut: 123 becomes 000123, and 1234567, already
    // longer, stays as it is.
    for (const Caso& c : {Caso{QDate(), QDate(), "123", "<ans:registroANS>000123</ans:registroANS>", false},
                          Caso{QDate(2026, 12, 1), QDate(2026, 12, 2), "1234567", "<ans:registroANS>1234567</ans:registroANS>", true}}) {
        SCOPED_TRACE(c.registro);
        quimio().cabecalhoAnexo.dataSolicitacao = c.solicitacao;
        quimio().cabecalhoAnexo.dataAutorizacao = c.autorizacao;
        quimio().cabecalhoAnexo.registroANS = QString::fromLatin1(c.registro);
        escreveArquivo();
        const QString t = texto();
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.esperado)));
        // The two dates differ when missing: the request date still gets an empty element, and the
        // authorization date gets none.
        EXPECT_EQ(t.contains(QStringLiteral("<ans:dataSolicitacao></ans:dataSolicitacao>")), !c.solicitacao.isValid());
        EXPECT_EQ(t.contains(QStringLiteral("dataAutorizacao")), c.comAutorizacao);
        // The test fills neither of these fields, and an empty one must not leave a tag behind.
        EXPECT_FALSE(t.contains(QStringLiteral("numeroGuiaOperadora")));
        EXPECT_FALSE(t.contains(QStringLiteral("<ans:senha>")));
    }
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
