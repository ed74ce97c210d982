/*
 * Exercises the hospital stay summary guide piece by piece: authorization, procedures, expenses,
 * diagnoses, declarations, teams, billing period and totals. Most tests change a few fields,
 * capture the text of one generator and look for lines that must be there or must be missing. The
 * billing period test reads the component's list of readable errors instead, which is filled while
 * the text is generated.
 */
#include "TissLoteFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

class GuiaInternacao : public TissLote {};

TEST_F(GuiaInternacao, authorizationIsAlwaysWrittenWithoutValidationCodes)
{
    // Even under 3.05.00, with both validation fields filled, the group holds just the date and
    // the password. It is written although those two are empty, unlike the SADT guide, which drops
    // its group when nothing is set.
    tiss.XMLConfig.versionXSD = v3_05_00;
    internacao().dadosAutorizacao = TdadosAutorizacaoInternacao();
    internacao().dadosAutorizacao.codValidacao = QStringLiteral("V-9");
    internacao().dadosAutorizacao.ausenciaCodValidacao = QStringLiteral("01");
    EXPECT_EQ(escrito([this] { tiss.geraAutorizacaoResumoInternacao(); }),
              "          <ans:dadosAutorizacao>\r\n"
              "            <ans:dataAutorizacao></ans:dataAutorizacao>\r\n"
              "            <ans:senha></ans:senha>\r\n"
              "          </ans:dadosAutorizacao>\r\n");
}

TEST_F(GuiaInternacao, procedureLeavesOutZeroQuantityAndValues)
{
    // A zero quantity, a zero unit price and a negative adjustment of -1 all lose their lines,
    // while the null date stays as an empty element.
    CamposProcedimentoExecutado& p = internacao().procedimentosExecutados;
    p.quantidadeExecutada = 0;
    p.valorUnitario = util::Currency();
    p.reducaoAcrescimo = util::Currency::parse(QStringLiteral("-1"));
    p.dataExecucao = QDate();
    const std::string texto = escrito([this] { tiss.geraProcedimentoResumoInternacao(); });
    EXPECT_EQ(texto.find("quantidadeExecutada"), std::string::npos);
    EXPECT_EQ(texto.find("valorUnitario"), std::string::npos);
    EXPECT_EQ(texto.find("reducaoAcrescimo"), std::string::npos);
    EXPECT_NE(texto.find("<ans:dataExecucao></ans:dataExecucao>"), std::string::npos);
    // The total keeps its own value although the quantity and the unit price are now zero, so it
    // isn't worked out from them.
    EXPECT_NE(texto.find("<ans:valorTotal>24.69</ans:valorTotal>"), std::string::npos);
}

TEST_F(GuiaInternacao, expenseQuantityHasFourDecimalsAndTheLinkedItemItsGate)
{
    // The linked item needs both a version of at least 3.04.00 and a number other than zero. Item
    // 3 is written under 3.04.00 and dropped under 3.03.03, and zero is dropped even under
    // 3.05.00.
    const struct {
        TversionXSD versao;
        quint16 vinculado;
        bool escrito;
    } casos[] = {{v3_04_00, 3, true}, {v3_03_03, 3, false}, {v3_04_00, 0, false}, {v3_05_00, 0, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(nomeVersaoXSD(c.versao).toStdString() + " " + std::to_string(c.vinculado));
        tiss.XMLConfig.versionXSD = c.versao;
        internacao().outrasDespesas.itemVinculado = c.vinculado;
        const std::string texto = escrito([this] { tiss.geraOutrasDespesasResumoInternacao(); });
        // The expense quantity has four decimals, 1.5000, whatever the version and the linked
        // item.
        EXPECT_NE(texto.find("<ans:quantidadeExecutada>1.5000</ans:quantidadeExecutada>"), std::string::npos);
        // Checks the element's exact place, after the executed service and before the expense
        // closes. The next check looks for the name anywhere, so an element in a wrong place fails
        // too.
        EXPECT_EQ(texto.find("              </ans:servicosExecutados>\r\n"
                             "              <ans:itemVinculado>3</ans:itemVinculado>\r\n"
                             "            </ans:despesa>\r\n") != std::string::npos,
                  c.escrito);
        EXPECT_EQ(texto.find("itemVinculado") != std::string::npos, c.escrito);
    }
}

TEST_F(GuiaInternacao, diagnosesDeclarationsAndTeamsOnePerCall)
{
    TguiaResumoInternacao& g = internacao();
    // One call writes at most one diagnosis, so a guide with several needs a call for each. The
    // blank one in the middle adds nothing, and the other two keep their call order.
    const std::string diagnosticos = escrito([this, &g] {
        for (const char* cid : {"J18", " ", "I10"}) {
            g.dadosSaidaInternacao.diagnostico = QString::fromLatin1(cid);
            tiss.geraDiagnosticoInternacao();
        }
    });
    EXPECT_EQ(diagnosticos, "            <ans:diagnostico>J18</ans:diagnostico>\r\n"
                            "            <ans:diagnostico>I10</ans:diagnostico>\r\n");
    // With default declarations the newborn death indicator is still written as N, and it is the
    // sole line in the group.
    g.dadosInternacao.declaracoes = Tdeclaracoes();
    EXPECT_EQ(escrito([this] { tiss.geraDeclaracoesResumoInternacao(); }),
              "            <ans:declaracoes>\r\n"
              "              <ans:indicadorDORN>N</ans:indicadorDORN>\r\n"
              "            </ans:declaracoes>\r\n");
    g.procedimentosExecutados.identEquipe.grauPart.clear();
    const std::string equipe = escrito([this] { tiss.geraEquipeResumoInternacao(); });
    // rfind with position 0 can match just at the start, so a result of 0 means the text begins
    // with this fragment. The cleared degree of participation keeps its empty element.
    EXPECT_EQ(equipe.rfind("              <ans:identEquipe>\r\n"
                           "                <ans:identificacaoEquipe>\r\n"
                           "                  <ans:grauPart></ans:grauPart>\r\n",
                           0),
              0u);
}

TEST_F(GuiaInternacao, aBillingPeriodThatEndsBeforeItStartsIsRefused)
{
    TdadosInternacao& d = internacao().dadosInternacao;
    // Both ends fall on the same day, 14:00 and 10:00, so the refusal has to come from comparing
    // the times as well as the dates.
    d.dataInicioFaturamento = QDate(2026, 12, 4);
    d.horaInicioFaturamento = QTime(14, 0);
    d.dataFinalFaturamento = QDate(2026, 12, 4);
    d.horaFinalFaturamento = QTime(10, 0);
    // The returned text is ignored; the call is made for the errors it records.
    escrito([this] { tiss.geraDadosComplementaresInternacao(); });
    EXPECT_EQ(tiss.getErrosLegiveis(), QStringList{QStringLiteral("O faturamento termina em 04/12/2026 10:00, antes de começar (04/12/2026 14:00).")});
    // An end equal to the start is accepted. The empty list also shows that the error of the first
    // run doesn't carry over into the next one.
    d.horaFinalFaturamento = QTime(14, 0);
    escrito([this] { tiss.geraDadosComplementaresInternacao(); });
    EXPECT_TRUE(tiss.getErrosLegiveis().isEmpty());
}

TEST_F(GuiaInternacao, totalsWithAnyValueWriteEveryPart)
{
    // A freshly built total has only zero amounts, and the true argument makes all eight appear as
    // 0.00. Counting ">0.00<" counts the values without depending on the element names.
    internacao().valorTotal = TguiaValorTotal();
    const std::string texto = escrito([this] { tiss.geraValorTotalResumoInternacao(true); });
    EXPECT_EQ(ocorrencias(texto, ">0.00<"), 8u);
    EXPECT_EQ(texto.find("observacao"), std::string::npos);
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
