/*
 * Covers the SADT guide, generating one block at a time from the fields that sadt() returns. The
 * tests look at optional groups, version limits, rounding of prices, refused times and amounts,
 * and the element chosen for each kind of document number. Values that can be corrected, such as
 * case, accents and unit prices, are checked in the text. Those that can't are checked in the list
 * from getErrosLegiveis, which the generators fill as they write.
 */
#include "TissLoteFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

class GuiaSADT : public TissLote {};

TEST_F(GuiaSADT, authorizationGroupOnlyWhenSomeValueIsSet)
{
    TdadosAutorizacaoSADT& a = sadt().dadosAutorizacao;
    // A group with nothing set gives no text at all. One value is enough to bring it back, and
    // then the date is written too, as an empty element. The password loses its outer blanks.
    a = TdadosAutorizacaoSADT();
    EXPECT_EQ(escrito([this] { tiss.geraAutorizacaoSADT(); }), "");
    a.senha = QStringLiteral(" S1 ");
    EXPECT_EQ(escrito([this] { tiss.geraAutorizacaoSADT(); }),
              "          <ans:dadosAutorizacao>\r\n"
              "            <ans:dataAutorizacao></ans:dataAutorizacao>\r\n"
              "            <ans:senha>S1</ans:senha>\r\n"
              "          </ans:dadosAutorizacao>\r\n");
}

TEST_F(GuiaSADT, totalBlockLeavesOutZeroPartsUnlessAnyValueIsAsked)
{
    TguiaValorTotal& v = sadt().valorTotal;
    v = TguiaValorTotal();
    sadt().observacao.clear();
    // With false, the parts that are zero are left out, so one amount and the grand total make up
    // the whole block.
    v.valorMateriais = util::Currency::parse(QStringLiteral("10"));
    v.valorTotalGeral = util::Currency::parse(QStringLiteral("10"));
    EXPECT_EQ(escrito([this] { tiss.geraValorTotalSADT(false); }),
              "          <ans:valorTotal>\r\n"
              "            <ans:valorMateriais>10.00</ans:valorMateriais>\r\n"
              "            <ans:valorTotalGeral>10.00</ans:valorTotalGeral>\r\n"
              "          </ans:valorTotal>\r\n");
    v = TguiaValorTotal();
    // With true, all eight amounts are written even though each is zero, and since the observation
    // was cleared the text starts with the block itself.
    const std::string todos = escrito([this] { tiss.geraValorTotalSADT(true); });
    EXPECT_EQ(ocorrencias(todos, ">0.00<"), 8u);
    EXPECT_EQ(todos.rfind("          <ans:valorTotal>\r\n", 0), 0u);
}

TEST_F(GuiaSADT, manufacturerReferenceIsCutOnlyForTheOlderSchema)
{
    // At 45 characters the reference is longer than the 30 that 3.02.02 keeps. The cut belongs to
    // that version: 3.02.01, which is older, and 3.04.00 both write it whole.
    const QString referencia = QString(45, QLatin1Char('r'));
    sadt().outrasDespesas.servicosExecutados.codigoRefFabricante = referencia;
    const struct {
        TversionXSD versao;
        int tamanho;
    } casos[] = {{v3_02_02, 30}, {v3_02_01, 45}, {v3_04_00, 45}};
    for (const auto& c : casos) {
        tiss.XMLConfig.versionXSD = c.versao;
        const std::string texto = escrito([this] { tiss.geraDespesaSADT(); });
        // The closing tag is part of the expected text, so the length has to be exact. The letters
        // come out in upper case.
        const std::string esperado = "<ans:codigoRefFabricante>" + std::string(size_t(c.tamanho), 'R') + "</ans:codigoRefFabricante>";
        EXPECT_NE(texto.find(esperado), std::string::npos) << nomeVersaoXSD(c.versao).toStdString();
    }
}

TEST_F(GuiaSADT, unitPricesRoundHalvesToTheEvenCentAndZeroQuantityIsWritten)
{
    CamposProcedimentoExecutado& p = sadt().procedimentosExecutados;
    // Zero quantity and zero adjustment are written here, as 0 and 0.00. The same fields lose
    // their lines in the hospital stay guide, so the two generators can't simply share their
    // rules.
    p.quantidadeExecutada = 0;
    p.reducaoAcrescimo = util::Currency();
    // A half goes to the even cent: 12.345 gives 12.34 because 4 is even, and 12.355 gives 12.36
    // because 5 is odd. By the same rule 0.005 falls to 0.00. 7.1234 is below the half and is just
    // rounded down.
    const std::pair<const char*, const char*> casos[] = {
        {"12.345", "12.34"}, {"150.125", "150.12"}, {"12.355", "12.36"}, {"0.005", "0.00"}, {"7.1234", "7.12"}};
    for (const auto& [unitario, escrito_] : casos) {
        SCOPED_TRACE(unitario);
        // The price is passed as decimal text. As a binary double, 12.345 wouldn't be an exact
        // half and the rule couldn't be tested.
        p.valorUnitario = valor(unitario);
        const std::string texto = escrito([this] { tiss.geraProcedimentoSADT(); });
        EXPECT_NE(texto.find(std::string("<ans:valorUnitario>") + escrito_ + "</ans:valorUnitario>"), std::string::npos);
        EXPECT_NE(texto.find("<ans:quantidadeExecutada>0</ans:quantidadeExecutada>"), std::string::npos);
        EXPECT_NE(texto.find("<ans:reducaoAcrescimo>0.00</ans:reducaoAcrescimo>"), std::string::npos);
        // Rounding a unit price is normal and leaves no entry in the error list.
        EXPECT_TRUE(tiss.getErrosLegiveis().isEmpty()) << tiss.getErrosLegiveis().join(u'|').toStdString();
    }
    // The procedure's total is an amount: past the cent it is refused, not rounded.
    p.valorTotal = valor("42.0456");
    // The amount is written with all its decimals, so the text shows the value that the error
    // message names.
    const std::string texto = escrito([this] { tiss.geraProcedimentoSADT(); });
    EXPECT_NE(texto.find("<ans:valorTotal>42.0456</ans:valorTotal>"), std::string::npos);
    EXPECT_EQ(tiss.getErrosLegiveis(), QStringList{QStringLiteral("O campo valorTotal tem o valor 42.0456, com mais casas que os centavos.")});
}

TEST_F(GuiaSADT, aProcedureThatEndsBeforeItStartsIsRefused)
{
    CamposProcedimentoExecutado& p = sadt().procedimentosExecutados;
    // An end at 07:00 after a start at 08:00 is reported with the procedure's code and both times.
    p.horaInicial = QTime(8, 0);
    p.horaFinal = QTime(7, 0);
    escrito([this] { tiss.geraProcedimentoSADT(); });
    EXPECT_EQ(tiss.getErrosLegiveis(),
              QStringList{QStringLiteral("O procedimento 40301630 termina (horaFinal 07:00:00) antes de começar (horaInicial 08:00:00).")});
    // Equal times are accepted, so the limit is an end strictly before the start. The list is
    // empty again after this run.
    p.horaFinal = QTime(8, 0);
    escrito([this] { tiss.geraProcedimentoSADT(); });
    EXPECT_TRUE(tiss.getErrosLegiveis().isEmpty());
}

TEST_F(GuiaSADT, eachTeamCallIsOneGroupInCallOrder)
{
    // The same field is overwritten before each call, so a call has to write its member at once;
    // otherwise the last name would appear three times.
    const std::string texto = escrito([this] {
        for (const char* nome : {"ana", "bia", "caio"}) {
            sadt().procedimentosExecutados.equipeSadt.nomeProf = QString::fromLatin1(nome);
            tiss.geraEquipeSADT();
        }
    });
    const size_t ana = texto.find(">ANA<"), bia = texto.find(">BIA<"), caio = texto.find(">CAIO<");
    // Only the last name needs this check. If an earlier one were missing, its npos would fail the
    // comparisons that follow.
    ASSERT_NE(caio, std::string::npos);
    EXPECT_LT(ana, bia);
    EXPECT_LT(bia, caio);
    EXPECT_EQ(ocorrencias(texto, "<ans:equipeSadt>"), 3u);
}

TEST_F(GuiaSADT, teamMemberAndPartiesAreIdentifiedByTheirDocuments)
{
    // The requester can be identified by CNPJ or CPF, but a team member just by CPF. The CNPJ in
    // the first case therefore becomes an operator's code in the team. Eleven zeros are turned
    // down as a CPF, and H-77 isn't a document number at all.
    const struct {
        const char* valor;
        const char* contratado;
        const char* profissional;
    } casos[] = {{"11222333000181", "cnpjContratado", "codigoPrestadorNaOperadora"},
                 {"52998224725", "cpfContratado", "cpfContratado"},
                 {"00000000000", "codigoPrestadorNaOperadora", "codigoPrestadorNaOperadora"},
                 {"H-77", "codigoPrestadorNaOperadora", "codigoPrestadorNaOperadora"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        sadt().dadosSolicitante.contratadoSolicitante.identificacaoContratado = QString::fromLatin1(c.valor);
        sadt().procedimentosExecutados.equipeSadt.codProfissional = QString::fromLatin1(c.valor);
        const std::string solicitante = escrito([this] { tiss.geraSolicitanteSADT(); });
        EXPECT_NE(solicitante.find(std::string("<ans:") + c.contratado + ">" + c.valor + "</ans:" + c.contratado + ">"),
                  std::string::npos);
        const std::string equipe = escrito([this] { tiss.geraEquipeSADT(); });
        // The indent is part of the search, which fixes the depth of the element inside the team
        // group; the closing tag isn't checked here.
        EXPECT_NE(equipe.find(std::string("                  <ans:") + c.profissional + ">" + c.valor), std::string::npos);
    }
}

TEST_F(GuiaSADT, beneficiaryNamesAndStatesInTheMessageForms)
{
    // The name loses its accents and goes to upper case. The identifier is written in Base64,
    // where the three bytes of abc become the four characters YWJj.
    sadt().dadosBeneficiario.nomeBeneficiario = QStringLiteral("joão da conceição");
    sadt().dadosBeneficiario.identificadorBeneficiario = QStringLiteral("abc");
    // Blanks on both sides are dropped here, so " n " gives N, while the consultation guide keeps
    // the trailing one.
    sadt().dadosBeneficiario.atendimentoRN = QStringLiteral(" n ");
    sadt().dadosSolicitante.profissionalSolicitante.UF = QStringLiteral("ba ");
    const std::string beneficiario = escrito([this] { tiss.geraBeneficiarioSADT(); });
    EXPECT_NE(beneficiario.find("<ans:nomeBeneficiario>JOAO DA CONCEICAO</ans:nomeBeneficiario>"), std::string::npos);
    EXPECT_NE(beneficiario.find("<ans:identificadorBeneficiario>YWJj</ans:identificadorBeneficiario>"), std::string::npos);
    EXPECT_NE(beneficiario.find("<ans:atendimentoRN>N</ans:atendimentoRN>"), std::string::npos);
    EXPECT_NE(escrito([this] { tiss.geraSolicitanteSADT(); }).find("<ans:UF>29</ans:UF>"), std::string::npos);
}

TEST_F(GuiaSADT, olderSchemasHaveNoItemNumberNorIdentificationKind)
{
    // 3.03.03 and 3.04.00 are neighbours in the list of versions, so the two cases mark the exact
    // point where both elements appear.
    const struct {
        TversionXSD versao;
        bool novos;
    } casos[] = {{v3_03_03, false}, {v3_04_00, true}};
    for (const auto& c : casos) {
        tiss.XMLConfig.versionXSD = c.versao;
        EXPECT_EQ(escrito([this] { tiss.geraProcedimentoSADT(); }).find("sequencialItem") != std::string::npos, c.novos);
        EXPECT_EQ(escrito([this] { tiss.geraBeneficiarioSADT(); }).find("tipoIdent") != std::string::npos, c.novos);
    }
}

TEST_F(GuiaSADT, blankObservationGivesNoLine)
{
    sadt().observacao = QStringLiteral("   ");
    // A text that starts with the total block shows that the blank observation put no line before
    // it. The rest of the text isn't compared, so the amounts of the filled guide don't matter.
    EXPECT_EQ(escrito([this] { tiss.geraValorTotalSADT(false); }).rfind("          <ans:valorTotal>\r\n", 0), 0u);
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
