// The annex batch frame and the initial dental situation annex, checked against the
// schemas of the versions that have them.
#include "TissFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

// Writes a batch of annexes holding one initial dental situation and compares the file with the
// schemas and with literal text. The constructor fills the model inside `tiss`, a test changes
// single fields through anexo(), escreve() runs the writer over that model into
// XMLConfig.fileName, and texto() reads the same file back. Model, version and file name are
// shared state, so a test sets them before escreve() and reads only after it.
class LoteAnexos : public TissTeste {
protected:
    LoteAnexos()
    {
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("anexos.xml"));
        tiss.mensagemTISS.cabecalho.identificacaoTransacao.tipoTransacao = ENVIO_ANEXO;
        tiss.mensagemTISS.prestadorParaOperadora.loteAnexos.numeroLote = QStringLiteral(" 77 ");
        TanexoSituacaoInicial& a = anexo();
        // Four digits, which the tests expect padded to six, 005711; a number that already has
        // six, 345678, stays as it is.
        a.registroANS = QStringLiteral("5711");
        a.numeroGuiaAnexo = QStringLiteral("A1");
        a.numeroGuiaReferenciada = QStringLiteral("G1");
        a.nomeBeneficiario = QStringLiteral("Conceição Araújo");
        a.numeroCarteira = QStringLiteral("0001234");
        // The two flags differ, so a writer that swapped them would fail the text check.
        a.situacaoInicial.doencaPeriodontal = boTrue;
        a.situacaoInicial.alteracaoTecidoMole = boFalse;
        a.situacaoInicial.observacao = QStringLiteral("gengiva sensível");
    }

    TanexoSituacaoInicial& anexo() { return tiss.mensagemTISS.prestadorParaOperadora.loteAnexos.anexosGuiasTiss.anexoSituacaoInicial; }

    void escreve(bool comAnexo = true)
    {
        tiss.geraCabecalho();
        tiss.abreLoteAnexos();
        if (comAnexo) {
            tiss.abreAnexoSituacaoInicial();
            tiss.abreSituacaoClinica();
            // The model has room for one tooth only. Each pass refills it and
            // geraDentesSituacaoClinica() writes what it holds at that moment, so a call moved out
            // of the loop would lose tooth 11.
            Tdentes& dente = anexo().situacaoInicial.situacaoClinica.dentes;
            for (const auto& [elemento, condicao] : {std::pair{"11", "H"}, std::pair{"21", "C"}}) {
                dente.elementoDentario = QString::fromLatin1(elemento);
                dente.condicaoClinica = QString::fromLatin1(condicao);
                tiss.geraDentesSituacaoClinica();
            }
            tiss.fechaSituacaoClinica();
            // Comes after the teeth: the expected text has the flags and the remark right before
            // the closing ct_situacaoInicial.
            tiss.geraDadosComplementaresSituacaoInicial();
            tiss.fechaAnexoSituacaoInicial();
        }
        tiss.fechaLoteAnexos();
        tiss.geraRodape();
    }

    // Reads with no flush of its own, so geraRodape() must leave the file complete. Decoding as
    // UTF-8 suits the searches because the strings looked for are plain ASCII, the accents having
    // been folded.
    QString texto() const { return QString::fromUtf8(conteudo(tiss.XMLConfig.fileName)); }
};

// The annex in every version whose schema the project keeps.
TEST_F(LoteAnexos, validInEveryVersion)
{
    for (const VersaoTISS& v : kTodasVersoes) {
        SCOPED_TRACE(v.pontos);
        tiss.XMLConfig.versionXSD = v.valor;
        escreve();
        // An empty result means the check found nothing; otherwise the failure prints what it
        // found.
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), QString());
    }
}

TEST_F(LoteAnexos, initialSituationWithTwoTeethIsValidInBothVersions)
{
    for (const auto& [versao, pontos] : {std::pair{v3_03_03, "3.03.03"}, std::pair{v3_05_00, "3.05.00"}}) {
        SCOPED_TRACE(pontos);
        tiss.XMLConfig.versionXSD = versao;
        tiss.XMLConfig.fileName = arquivo(QStringLiteral("anexos-%1.xml").arg(QString::fromLatin1(pontos)));
        escreve();
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QString::fromLatin1(pontos)), QString());
        const QString t = texto();
        // Line ends and indentation are compared too, so a change of layout in the writer fails
        // here. The blanks of " 77 " must be gone.
        EXPECT_TRUE(t.contains(QStringLiteral("  <ans:prestadorParaOperadora>\r\n    <ans:loteAnexos>\r\n"
                                              "      <ans:numeroLote>77</ans:numeroLote>\r\n      <ans:AnexosGuiasTISS>\r\n"
                                              "        <ans:anexoSituacaoInicial>\r\n"
                                              "          <ans:registroANS>005711</ans:registroANS>\r\n")));
        // situacaoClinica and dentes are expected at the same depth. The card number keeps its
        // leading zeros, as it is text and not a number.
        EXPECT_TRUE(t.contains(QStringLiteral("          <ans:nomeBeneficiario>CONCEICAO ARAUJO</ans:nomeBeneficiario>\r\n"
                                              "          <ans:numeroCarteira>0001234</ans:numeroCarteira>\r\n"
                                              "          <ans:ct_situacaoInicial>\r\n"
                                              "              <ans:situacaoClinica>\r\n              <ans:dentes>\r\n"
                                              "                <ans:elementoDentario>11</ans:elementoDentario>\r\n")));
        EXPECT_EQ(t.count(QStringLiteral("<ans:dentes>")), 2);
        // A missing 21 gives -1 and fails the comparison; a missing 11 is already caught by the
        // text check above.
        EXPECT_TRUE(t.indexOf(QStringLiteral(">11<")) < t.indexOf(QStringLiteral(">21<")));
        EXPECT_TRUE(t.contains(QStringLiteral("            <ans:doencaPeriodontal>true</ans:doencaPeriodontal>\r\n"
                                              "            <ans:alteracaoTecidoMole>false</ans:alteracaoTecidoMole>\r\n"
                                              "            <ans:observacao>GENGIVA SENSIVEL</ans:observacao>\r\n"
                                              "          </ans:ct_situacaoInicial>\r\n        </ans:anexoSituacaoInicial>\r\n"
                                              "      </ans:AnexosGuiasTISS>\r\n    </ans:loteAnexos>\r\n"
                                              "  </ans:prestadorParaOperadora>\r\n")));
        // The constructor leaves this number empty, and then the whole element is left out.
        EXPECT_FALSE(t.contains(QStringLiteral("numeroGuiaOperadora")));
    }
}

TEST_F(LoteAnexos, periodontalDiseaseByItsLogicalValue)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    const std::pair<Tst_logico, const char*> casos[] = {{boNone, nullptr}, {boTrue, "true"}, {boFalse, "false"}};
    // The bound name `texto` hides the method, hence this->texto() below. A null pointer stands
    // for the case where no element may appear.
    for (const auto& [valor, texto] : casos) {
        anexo().situacaoInicial.doencaPeriodontal = valor;
        escreve();
        if (texto)
            EXPECT_TRUE(this->texto().contains(QStringLiteral("<ans:doencaPeriodontal>%1</ans:doencaPeriodontal>").arg(QString::fromLatin1(texto))));
        else
            EXPECT_FALSE(this->texto().contains(QStringLiteral("doencaPeriodontal")));
    }
}

TEST_F(LoteAnexos, registrationAndOperatorGuideAsTheyAreFilled)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    anexo().registroANS = QStringLiteral("345678");
    anexo().numeroGuiaOperadora = QStringLiteral("OP1");
    // Unlike the operator's number, an emptied annex number is still written, as an element with
    // no content.
    anexo().numeroGuiaAnexo.clear();
    escreve();
    EXPECT_TRUE(texto().contains(QStringLiteral("<ans:registroANS>345678</ans:registroANS>")));
    EXPECT_TRUE(texto().contains(QStringLiteral("<ans:numeroGuiaAnexo></ans:numeroGuiaAnexo>")));
    EXPECT_TRUE(texto().contains(QStringLiteral("          <ans:numeroGuiaOperadora>OP1</ans:numeroGuiaOperadora>\r\n")));
}

TEST_F(LoteAnexos, batchWithoutAnnexHasAnEmptyContainer)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    escreve(false);
    EXPECT_TRUE(texto().contains(QStringLiteral("      <ans:AnexosGuiasTISS>\r\n      </ans:AnexosGuiasTISS>\r\n")));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
