/*
 * Checks the dental guide in two ways. Most tests generate one block and compare its text,
 * covering the choice between tooth and region, state codes, version-dependent lines and optional
 * values. The last one writes a whole batch and expects it to be refused when the guide's totals
 * disagree with the sums of its procedures.
 */
#include "TissLoteFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

class GuiaOdonto : public TissLote {};

TEST_F(GuiaOdonto, toothWinsOverRegionAndZeroValuesAreLeftOut)
{
    TprocedimentosExecutadosOdonto& p = odonto().procedimentosExecutados;
    // The zero quantity, the unset authorization and the cleared face have no line in the text
    // expected below, while the null date keeps an empty element.
    p.qtdProc = 0;
    p.autorizado = boNone;
    p.denteFace.clear();
    p.dataRealizacao = QDate();
    // With both values set, the tooth is written and the region ignored. A blank tooth gives way
    // to the region, and with neither the group still holds an empty codRegiao.
    const struct {
        const char* dente;
        const char* regiao;
        const char* linha;
    } casos[] = {{"11", "AS", "<ans:codDente>11</ans:codDente>"},
                 {" ", "AS", "<ans:codRegiao>AS</ans:codRegiao>"},
                 {"", "", "<ans:codRegiao></ans:codRegiao>"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        p.denteRegiao.codDente = QString::fromLatin1(c.dente);
        p.denteRegiao.codRegiao = QString::fromLatin1(c.regiao);
        const std::string texto = escrito([this] { tiss.geraProcedimentoOdonto(); });
        // The whole text is compared, so any additional line fails the case. The 10.00 and 90.00
        // come from the filled guide, not from this test.
        EXPECT_EQ(texto, std::string("            <ans:denteRegiao>\r\n              ") + c.linha +
                             "\r\n            </ans:denteRegiao>\r\n"
                             "            <ans:qtdUS>10.00</ans:qtdUS>\r\n"
                             "            <ans:valorProc>90.00</ans:valorProc>\r\n"
                             "            <ans:dataRealizacao></ans:dataRealizacao>\r\n");
    }
    // The flag has three states: boNone leaves the line out, as in the cases above, and boTrue
    // writes it as true.
    p.autorizado = boTrue;
    EXPECT_NE(escrito([this] { tiss.geraProcedimentoOdonto(); }).find("<ans:autorizado>true</ans:autorizado>"), std::string::npos);
}

TEST_F(GuiaOdonto, statesOfTheDentistsAsCodes)
{
    TdadosProfissionaisResponsavel& p = odonto().dadosProfissionaisResponsavel;
    // The two states differ when empty. The requesting dentist's line is dropped, while the
    // executing dentist's stays as an empty element. SP becomes code 35.
    p.ufSolic = QStringLiteral(" ");
    p.ufExec = QStringLiteral("SP");
    std::string texto = escrito([this] { tiss.geraProfissionaisResponsavelOdonto(); });
    EXPECT_EQ(texto.find("ufSolic"), std::string::npos);
    EXPECT_NE(texto.find("<ans:ufExec>35</ans:ufExec>"), std::string::npos);
    p.ufExec.clear();
    texto = escrito([this] { tiss.geraProfissionaisResponsavelOdonto(); });
    EXPECT_NE(texto.find("<ans:ufExec></ans:ufExec>"), std::string::npos);
}

TEST_F(GuiaOdonto, itemNumberAndBareHeaderByVersion)
{
    // The opening of the procedures group takes the item number with it from 3.04.00 on; under
    // 3.03.02 the same call writes the bare tag.
    tiss.XMLConfig.versionXSD = v3_03_02;
    EXPECT_EQ(escrito([this] { tiss.abreProcedimentosExecutadosOdonto(); }), "          <ans:procedimentosExecutados>\r\n");
    tiss.XMLConfig.versionXSD = v3_04_00;
    EXPECT_EQ(escrito([this] { tiss.abreProcedimentosExecutadosOdonto(); }),
              "          <ans:procedimentosExecutados>\r\n            <ans:sequencialItem>1</ans:sequencialItem>\r\n");
    TguiaOdonto& g = odonto();
    // Blank texts and null dates remove all five optional lines, which leaves the registration and
    // the provider's guide number as the complete header.
    g.numeroGuiaPrincipal = g.senhaAutorizacao = g.numeroGuiaOperadora = QStringLiteral(" ");
    g.dataAutorizacao = g.validadeSenha = QDate();
    EXPECT_EQ(escrito([this] { tiss.geraCabecalhoGuiaOdonto(); }),
              "          <ans:registroANS>005711</ans:registroANS>\r\n"
              "          <ans:numeroGuiaPrestador>O-1</ans:numeroGuiaPrestador>\r\n");
}

TEST_F(GuiaOdonto, initialSituationWithoutFlagsOnlyCloses)
{
    TsituacaoInicial& s = odonto().odontoInicial.situacaoInicial;
    // With both flags unset and a blank observation the call still closes two elements. Their
    // opening tags belong to an earlier call, so this one can't be skipped when there is nothing
    // to tell.
    s.doencaPeriodontal = s.alteracaoTecidoMole = boNone;
    s.observacao = QStringLiteral("  ");
    EXPECT_EQ(escrito([this] { tiss.fechaOdontoInicialOdonto(); }),
              "            </ans:ct_situacaoInicial>\r\n          </ans:odontoInicial>\r\n");
}

// The guide's totals are those of its procedures (two of 90.00 here), or it is refused.
TEST_F(GuiaOdonto, totalsThatDisagreeWithTheProceduresAreRefused)
{
    tiss.XMLConfig.versionXSD = v3_05_00;
    escreveLote([this] { escreveOdonto(); });
    // The unchanged batch has to be valid first. That ties the refusal further down to the two
    // totals changed in between.
    ASSERT_TRUE(tiss.XMLisValid()) << tiss.getErrosLegiveis().join(u'|').toStdString();
    // The procedures add up to 90.00 + 90.00 = 180.00 and their franchises to 0.00, so 170 and 5
    // are each wrong on their own and give one error apiece.
    odonto().valorTotalProc = valor("170");
    odonto().valorTotalFranquia = valor("5");
    // Takes over the message boxes for the second batch, recording them without comparing their
    // text. As a local object it ends before the fixture does, so the earlier presenter is back in
    // place by then.
    RegistraCaixas caixas;
    escreveLote([this] { escreveOdonto(); });
    EXPECT_FALSE(tiss.XMLisValid());
    // Just the first two errors are compared, the one for the procedures before the one for the
    // franchises. Further entries may follow without failing the test.
    EXPECT_EQ(tiss.getErrosLegiveis().mid(0, 2),
              (QStringList{QStringLiteral("Guia O-1: o campo valorTotalProc (170.00) não confere com a soma dos procedimentos (180.00)."),
                           QStringLiteral("Guia O-1: o campo valorTotalFranquia (5.00) não confere com a soma das franquias (0.00).")}));
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
