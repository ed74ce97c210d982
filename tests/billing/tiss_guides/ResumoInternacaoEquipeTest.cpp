// The footer of the inpatient summary: the professional team page by page, the code
// box, the billing type, the film amount of the Mediservice rule and the CBO warning.
#include <gtest/gtest.h>

#include "ResumoInternacaoFixture.h"
#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace {

using guiastest::ResumoInternacaoTest;

// Starts each test with a kind 9 plan, one attendance, one period and one service without items.
// Tests add professionals by adding items to that service, and may call plano again to switch the
// kind.
class ResumoEquipe : public ResumoInternacaoTest {
protected:
    void SetUp() override
    {
        ResumoInternacaoTest::SetUp();
        plano(9, {});
        internacao();
        novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
        consulta = servico(QStringLiteral("31000001"), QStringLiteral("C"));
    }
    // n professionals with an item each, named PROF 1 to PROF n (in name order).
    void profissionais(int n)
    {
        // Names sort as text, so n must stay below 10: PROF 10 would come before PROF 2.
        for (int i = 1; i <= n; ++i) {
            medico(40 + i, QStringLiteral("PROF %1").arg(i));
            item(consulta, {{"A_MEDICOS", 40 + i}});
        }
    }
    // Pages in the printed text are separated by a form feed.
    QStringList paginasDe(const QString& texto) { return texto.split(QLatin1Char('\f')); }
    int consulta = 0;
};

TEST_F(ResumoEquipe, seteProfissionaisEmDuasPaginas)
{
    // Five professionals fit on a page, so seven split into 1 to 5 and 6 to 7.
    profissionais(7);
    // The last item ends page 1 and special materials follow: a second page.
    material(QStringLiteral("72000008"), 50);
    const QStringList p = paginasDe(imprime());
    // Must stop the test on failure, as p[1] is read below and would not exist with a single page.
    ASSERT_EQ(paginas, 2);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(p[0].contains(QStringLiteral("PROF %1").arg(i))) << i;
    EXPECT_FALSE(p[0].contains(QStringLiteral("PROF 6")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("PROF 6")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("PROF 7")));
    // The full band height; without professionals it shrinks to 35, as a later test checks.
    EXPECT_DOUBLE_EQ(ficha->BandaEquipe->height, report::px(65));
}

TEST_F(ResumoEquipe, seisProfissionaisNumaPaginaGanhamOutra)
{
    profissionais(6);
    // Condensing everything shortens the item list, so the second page is owed to the sixth
    // professional and not to the items.
    escolhas.condensa = CondensaResumo::Tudo;
    const QStringList p = paginasDe(imprime());
    ASSERT_EQ(paginas, 2);
    EXPECT_FALSE(p[0].contains(QStringLiteral("PROF 6")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("PROF 6")));
}

TEST_F(ResumoEquipe, semProfissionalORodapeEncolhe)
{
    imprime();
    EXPECT_EQ(paginas, 1);
    // The service exists but has no item, so there is no team to list and the band gives up its
    // lines.
    EXPECT_DOUBLE_EQ(ficha->BandaEquipe->height, report::px(35));
    EXPECT_TRUE(ficha->linhasEquipe[0].nome->caption.isEmpty());
}

TEST_F(ResumoEquipe, camedListaUmaLinhaPorItem)
{
    plano(26, {});
    trocaParametro(QStringLiteral("CAMEDEquipeItemaItem"), QStringLiteral("S"));
    medico(41, QStringLiteral("PROF UNICO"));
    item(consulta, {{"A_MEDICOS", 41}});
    item(consulta, {{"A_MEDICOS", 41}});
    imprime();
    // Two items of one professional fill two lines under kind 26 with the parameter on.
    EXPECT_EQ(ficha->linhasEquipe[1].nome->caption, QStringLiteral("PROF UNICO"));
    plano(9, {});
    imprime();
    // The parameter is still S, so it is the change of kind that brings back one line per
    // professional.
    EXPECT_TRUE(ficha->linhasEquipe[1].nome->caption.isEmpty());
}

TEST_F(ResumoEquipe, unimedSemCodigoMostraOCPF)
{
    plano(3, {}, {{"CODCRED", "777"}});
    // The first professional has no UNIMED code and the second has one, which shows the CPF as a
    // fallback for kind 3 and not as the rule. Under kind 9 the same box takes the plan's CODCRED,
    // 777.
    medico(41, QStringLiteral("PROF A"), {{"A_CPF", "11122233344"}});
    medico(42, QStringLiteral("PROF B"), {{"A_CPF", "55566677788"}, {"UNIMED", "U42"}});
    item(consulta, {{"A_MEDICOS", 41}});
    item(consulta, {{"A_MEDICOS", 42}});
    imprime();
    EXPECT_EQ(ficha->linhasEquipe[0].operadora->caption, QStringLiteral("11122233344"));
    EXPECT_EQ(ficha->linhasEquipe[1].operadora->caption, QStringLiteral("U42"));
    plano(9, {}, {{"CODCRED", "777"}});
    imprime();
    EXPECT_EQ(ficha->linhasEquipe[0].operadora->caption, QStringLiteral("777"));
}

TEST_F(ResumoEquipe, altaParcialMarcaP)
{
    // The update has no WHERE clause and relies on the single attendance that SetUp creates.
    db::exec(db(), QStringLiteral("UPDATE INTER2 SET MOTIVOALTA = '6'"));
    imprime();
    EXPECT_EQ(ficha->w_TipoFatura->caption, QStringLiteral("P"));
    db::exec(db(), QStringLiteral("UPDATE INTER2 SET MOTIVOALTA = '1'"));
    imprime();
    EXPECT_EQ(ficha->w_TipoFatura->caption, QStringLiteral("T"));
}

TEST_F(ResumoEquipe, filmeMediservicePassaParaMateriaisSemMudarOTotal)
{
    plano(25, {});
    trocaParametro(QStringLiteral("FilmeMediservice"), QStringLiteral("S"));
    medico(41, QStringLiteral("PROF A"));
    // VALOR and A_FILME are for the whole item, not per unit: 150 less 30 of film leaves 120, and
    // divided by 2 gives the 60,00 unit price. The 30 joins the material of 10 to make 40, and 120
    // plus 40 is still the 160 of 150 plus 10.
    item(consulta, {{"A_MEDICOS", 41}, {"VALOR", 150}, {"A_FILME", 30}, {"QUANTIDADE", 2}});
    material(QStringLiteral("12345678"), 10);
    const QString t = imprime();
    EXPECT_EQ(ficha->rr_ValorItem->caption, QStringLiteral("120,00"));
    EXPECT_EQ(ficha->w_Unitario1->caption, QStringLiteral("60,00"));
    EXPECT_EQ(ficha->w_H->caption, QStringLiteral("120,00"));
    EXPECT_EQ(ficha->w_Mat->caption, QStringLiteral("40,00"));
    EXPECT_EQ(ficha->w_TotalGeral->caption, QStringLiteral("160,00"));
}

TEST_F(ResumoEquipe, asDuasPassagensEOSegundoImpressoSaemIguais)
{
    profissionais(2);
    material(QStringLiteral("72000008"), 50);
    imprime();
    // Held by value, so the next render cannot change the first result before the two are
    // compared.
    const report::Document primeiro = ficha->document();
    ASSERT_EQ(primeiro.pageCount(), 2);
    const report::Document& segundo = ficha->render();
    ASSERT_EQ(segundo.pageCount(), 2);
    // The texts are compared page by page, so totals or team lines carried over from an earlier
    // pass would show up as a difference.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(primeiro.page(i).texts(), segundo.page(i).texts()) << i;
    // The attendance in the items header from page 2, in the second print too.
    EXPECT_TRUE(segundo.page(1).texts().contains(QString::number(cps)));
    // A single pass (as the counting one runs) lays out the same pages.
    ficha->twoPass = false;
    const report::Document& unica = ficha->render();
    ASSERT_EQ(unica.pageCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(primeiro.page(i).texts(), unica.page(i).texts()) << i;
}

TEST_F(ResumoEquipe, cboQueFaltaAvisaUmaVezPorImpressao)
{
    // Takes the CBO away from the specialty that both the professional and the item use.
    db::exec(db(), QStringLiteral("UPDATE ESPECIALIDADE SET CBO = NULL WHERE CODESP = '0002'"));
    medico(41, QStringLiteral("PROF A"), {{"ESPECIAL", "0002"}});
    item(consulta, {{"A_MEDICOS", 41}, {"CODESP", "0002"}});
    // The warning has to be expected before printing, since it comes up inside imprime. One is
    // registered although the report may be laid out in two passes.
    dialogs.expect(ui::Warning, QStringLiteral("Especialidade sem definição de C.B.O. Cód da Especialidade: 0002"));
    imprime(LayoutResumo::V3_00_01);
    // The missing CBO does not drop the professional: the line still prints the name, with the CPF
    // box empty.
    EXPECT_EQ(ficha->linhasEquipe[0].nome->caption, QStringLiteral("PROF A"));
    EXPECT_TRUE(ficha->linhasEquipe[0].cpf->caption.isEmpty());
}

}  // namespace

namespace {

class ResumoEquipeOrdem : public guiastest::ResumoInternacaoTest {};

TEST_F(ResumoEquipeOrdem, ordemDosItensNaEquipe)
{
    plano(9, {});
    internacao();
    novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
    medico(41, QStringLiteral("ANA"));
    medico(42, QStringLiteral("ZECA"));
    // ORDEM runs against the names: ANA has 2 and ZECA has 1, so the two sorts give opposite
    // results.
    item(servico(QStringLiteral("31000001"), QStringLiteral("C"), {{"ORDEM", 2}}), {{"A_MEDICOS", 41}});
    item(servico(QStringLiteral("31000002"), QStringLiteral("C"), {{"ORDEM", 1}}), {{"A_MEDICOS", 42}});
    imprime();
    EXPECT_EQ(ficha->linhasEquipe[0].nome->caption, QStringLiteral("ANA"));
    // By default ANA comes first; with S the team follows ORDEM, which puts ZECA on the first
    // line.
    trocaParametro(QStringLiteral("OrdemGuiaResuIntEquipe"), QStringLiteral("S"));
    imprime();
    EXPECT_EQ(ficha->linhasEquipe[0].nome->caption, QStringLiteral("ZECA"));
    EXPECT_EQ(ficha->linhasEquipe[1].nome->caption, QStringLiteral("ANA"));
}

}  // namespace
