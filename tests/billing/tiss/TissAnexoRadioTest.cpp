// The radiotherapy annex inside the annex batch, checked against the schemas of the
// versions that have it.
#include "TissFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// Fixture holding one filled radiotherapy annex. A test changes the fields or the version it cares
// about, calls escreve() to write the whole message, and then checks the file through texto() or
// the schema check.
class AnexoRadio : public TissTeste {
protected:
    AnexoRadio()
    {
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = ENVIO_ANEXO;
        tiss.mensagemTISS.prestadorParaOperadora.loteAnexos.numeroLote = QStringLiteral("78");
        // A reference, not a copy: the values must land in tiss itself, because the writing
        // methods take no arguments and read them from there.
        TanexoSolicitacaoRadio& a = radio();
        a.cabecalhoAnexo.registroANS = QStringLiteral("5711");
        a.cabecalhoAnexo.numeroGuiaAnexo = QStringLiteral("R1");
        a.cabecalhoAnexo.numeroGuiaReferenciada = QStringLiteral("G1");
        a.cabecalhoAnexo.dataSolicitacao = QDate(2026, 12, 1);
        a.dadosBeneficiario.numeroCarteira = QStringLiteral("0001234");
        a.dadosBeneficiario.nomeBeneficiario = QStringLiteral("José");
        a.dadosBeneficiario.tipoIdent = QStringLiteral("01");
        a.dadosComplementaresBeneficiario.idade = 61;
        a.dadosComplementaresBeneficiario.sexo = QStringLiteral("1");
        a.medicoSolicitante.nomeProfissional = QStringLiteral("Dra. Inês");
        a.medicoSolicitante.telefoneProfissional = QStringLiteral("7133334444");
        a.medicoSolicitante.emailProfissional = QStringLiteral("ines@hospital.br");
        TdiagnosticoOncologico& d = a.diagnosticoOncologicoRadio.diagRadio;
        d.dataDiagnostico = QDate(2026, 10, 2);
        d.estadiamento = QStringLiteral("1");
        d.finalidade = QStringLiteral("1");
        d.ecog = QStringLiteral("0");
        a.numeroCampos = 2;
        a.doseCampo = 180;
        // The dose figures agree with each other: 180 times the 28 days below makes 5040.
        a.doseTotal = 5040;
        a.nrDias = 28;
        a.dtPrevistaInicio = QDate(2027, 1, 4);
        a.procedimentosComplementares.dataProvavel = QDate(2027, 1, 3);
        // Starts from a default value, so whatever the next three lines leave alone holds the
        // type's defaults.
        a.procedimentosComplementares.identificacao = TprocedimentoDados();
        a.procedimentosComplementares.identificacao.codigoTabela = QStringLiteral("22");
        a.procedimentosComplementares.identificacao.codigoProcedimento = QStringLiteral("41001010");
        a.procedimentosComplementares.identificacao.descricaoProcedimento = QStringLiteral("Tomografia Planejamento");
        a.procedimentosComplementares.quantidade = util::Currency::fromInteger(2);
    }

    TanexoSolicitacaoRadio& radio() { return tiss.mensagemTISS.prestadorParaOperadora.loteAnexos.anexosGuiasTiss.anexoSolicitacaoRadio; }

    // The order of these calls is the order of the elements in the file, and each abre call is
    // closed by its fecha call once the content is written. The same sequence runs for every
    // version; leaving out what a version lacks is left to the called methods. Nothing is reset
    // here, so a second call writes the annex again with the values then in place.
    void escreve()
    {
        tiss.geraCabecalho();
        tiss.abreLoteAnexos();
        tiss.abreAnexoSolicitacaoRadio();
        tiss.geraCabecalhoAnexoSolicitacaoRadio();
        tiss.geraDadosBeneficiarioAnexoSolicitacaoRadio();
        tiss.geraDadosComplementaresBeneficiarioAnexoSolicitacaoRadio();
        tiss.geraMedicoSolicitanteAnexoSolicitacaoRadio();
        tiss.abreDiagnosticoOncologicoRadio();
        tiss.abreDiagRadio();
        // diagnosticoCID is a single field, so several codes mean setting it and calling the
        // writer again for each. C50 goes out as it is, c61 as C61, and the empty one writes no
        // element.
        for (const char* cid : {"C50", "c61", ""}) {
            radio().diagnosticoOncologicoRadio.diagRadio.diagnosticoCID = QString::fromLatin1(cid);
            tiss.geraDiagnosticoCIDRadio();
        }
        // A code after the empty one shows that an empty value skips only itself.
        radio().diagnosticoOncologicoRadio.diagRadio.diagnosticoCID = QStringLiteral("C34");
        tiss.geraDiagnosticoCIDRadio();
        tiss.fechaDiagRadio();
        tiss.geraDiagnosticoImagemRadio();
        tiss.fechaDiagnosticoOncologicoRadio();
        // Called even when no earlier treatment is set; the group is then absent from the file.
        tiss.geraTratamentosAnterioresOncologicoRadio();
        tiss.abreProcedimentosComplementaresOncologicoRadio();
        tiss.geraProcedimentosComplementaresOncologicoRadio();
        tiss.fechaProcedimentosComplementaresOncologicoRadio();
        tiss.fechaAnexoSolicitacaoRadio();
        tiss.fechaLoteAnexos();
        tiss.geraRodape();
    }

    // Decodes the bytes as UTF-8 whatever encoding the message was written in. The fragments
    // searched for are plain ASCII, which reads the same either way.
    QString texto() const { return QString::fromUtf8(conteudo(tiss.XMLConfig.fileName)); }
};

// The annex in every version whose schema the project keeps.
TEST_F(AnexoRadio, validInEveryVersion)
{
    for (const VersaoTISS& v : kTodasVersoes) {
        SCOPED_TRACE(v.pontos);
        tiss.XMLConfig.versionXSD = v.valor;
        escreve();
        // An empty result means the file passed; otherwise the returned text appears in the
        // failure.
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), QString());
    }
}

TEST_F(AnexoRadio, annexWithThreeCIDsAndOneProcedureIsValidInBothVersions)
{
    for (const auto& [versao, pontos] : {std::pair{v3_03_03, "3.03.03"}, std::pair{v3_05_00, "3.05.00"}}) {
        SCOPED_TRACE(pontos);
        tiss.XMLConfig.versionXSD = versao;
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("radio-%1.xml").arg(QString::fromLatin1(pontos)));
        escreve();
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QString::fromLatin1(pontos)), QString());
        const QString t = texto();
        // The three lines must follow each other directly, so an empty element left by the blank
        // code would break the match. Indentation and CR LF line ends are part of the comparison.
        EXPECT_TRUE(t.contains(QStringLiteral("              <ans:diagnosticoCID>C50</ans:diagnosticoCID>\r\n"
                                              "              <ans:diagnosticoCID>C61</ans:diagnosticoCID>\r\n"
                                              "              <ans:diagnosticoCID>C34</ans:diagnosticoCID>\r\n")));
        EXPECT_TRUE(t.contains(QStringLiteral("<ans:emailProfissional>INES@HOSPITAL.BR</ans:emailProfissional>")));
        // The complementary procedures left the schemas at 3.03.00.
        EXPECT_FALSE(t.contains(QStringLiteral("procedimentosComplementares")));
        // Checks both directions at once: the element must be there for 3.05.00 and must be
        // missing for 3.03.03.
        EXPECT_EQ(t.contains(QStringLiteral("<ans:tipoIdent>01</ans:tipoIdent>")), versao == v3_05_00);
        // The constructor sets no earlier treatment and no authorisation date, and neither may
        // leave an empty element behind.
        EXPECT_FALSE(t.contains(QStringLiteral("tratamentosAnteriores")));
        EXPECT_FALSE(t.contains(QStringLiteral("dataAutorizacao")));
    }
}

TEST_F(AnexoRadio, complementaryProcedureIsWrittenWhereTheSchemaHasIt)
{
    // A version from before 3.03.00, so the group that the previous test finds missing is written
    // here from the same calls.
    tiss.XMLConfig.versionXSD = v3_02_02;
    escreve();
    EXPECT_TRUE(texto().contains(QStringLiteral("          <ans:procedimentosComplementares>\r\n"
                                                "            <ans:procedimentoComplementar>\r\n"
                                                "              <ans:dataProvavel>2027-01-03</ans:dataProvavel>\r\n")));
    EXPECT_TRUE(texto().contains(QStringLiteral("<ans:descricaoProcedimento>Tomografia Planejamento</ans:descricaoProcedimento>")));
    // The whole number 2 set in the constructor goes out with two decimals.
    EXPECT_TRUE(texto().contains(QStringLiteral("              <ans:quantidade>2.00</ans:quantidade>\r\n")));
}

TEST_F(AnexoRadio, earlierTreatmentsOnlyWithWhatIsPresent)
{
    tiss.XMLConfig.versionXSD = v3_03_03;
    radio().tratamentosAnteriores.dataQuimioterapia = QDate(2026, 5, 6);
    escreve();
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.03")), QString());
    // With one date set, the group opens, holds that date alone and closes at once.
    EXPECT_TRUE(texto().contains(QStringLiteral("          <ans:tratamentosAnteriores>\r\n"
                                                "            <ans:dataQuimioterapia>2026-05-06</ans:dataQuimioterapia>\r\n"
                                                "          </ans:tratamentosAnteriores>\r\n")));
    radio().tratamentosAnteriores.dataCirurgia = QDate(2026, 4, 1);
    escreve();
    // The element is spelled with a small c although the field is dataCirurgia, and the comparison
    // is case-sensitive.
    EXPECT_TRUE(texto().contains(QStringLiteral("<ans:datacirurgia>2026-04-01</ans:datacirurgia>")));
}

TEST_F(AnexoRadio, datesOfTheHeaderByTheirRule)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    radio().cabecalhoAnexo.dataSolicitacao = QDate();
    radio().cabecalhoAnexo.dataAutorizacao = QDate(2026, 12, 2);
    escreve();
    // The two dates differ when null: the request date still gets its element, with no content,
    // while an unset authorisation date is left out altogether, as the test of both versions
    // shows.
    EXPECT_TRUE(texto().contains(QStringLiteral("            <ans:dataSolicitacao></ans:dataSolicitacao>\r\n")));
    EXPECT_TRUE(texto().contains(QStringLiteral("            <ans:dataAutorizacao>2026-12-02</ans:dataAutorizacao>\r\n")));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
