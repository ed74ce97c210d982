// The header of the inpatient summary: the guide number by plan kind, the stay's end,
// the dates under TravaTratDias, box 13 and the discharge of the period ending the stay.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ResumoInternacaoFixture.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/report/Label.h"

namespace {

using guiastest::ResumoInternacaoTest;

// A guiaPeriodo written as {} is an invalid QVariant, meaning the period has no guide of its own.
struct CasoNumeroResumo {
    int tipo;
    const char* aGuia;
    QVariant guiaPeriodo;
    const char* parametroUnimed;
    bool parcela;
    VarianteNumeroGuia variante;
    const char* esperado;
};

TEST(NumeroGuiaResumo, regrasPorTipoDePlano)
{
    const auto antigo = VarianteNumeroGuia::ResumoInternacao;
    const auto tiss3 = VarianteNumeroGuia::ResumoInternacao030001;
    // The older layout builds the kind 3 number from 123 padded to 11 characters plus 00000045,
    // while the TISS 3 one goes straight to 900. With the instalment on, 2 is appended after a
    // slash for kind 9 (777/2) and without one for kind 2 (7772). It also follows the fallback:
    // 900 becomes 9002 for kind 18. A guide of the period wins over these forms and takes no
    // instalment, so P88 stays P88.
    const CasoNumeroResumo casos[] = {
        {3, "45", {}, "0", false, antigo, "123        00000045"},
        {3, "", {}, "0", false, antigo, "900"},
        {3, "45", {}, "0", false, tiss3, "900"},
        // A parameter that is no whole number: the general rules.
        {3, "45", {}, "0,5", false, antigo, "45"},
        {3, "45", QStringLiteral("P77"), "1", false, antigo, "P77"},
        {9, "777", {}, "", true, antigo, "777/2"},
        {2, "777", {}, "", true, antigo, "7772"},
        {18, "", {}, "", true, antigo, "9002"},
        {9, "777", QStringLiteral("P88"), "", true, antigo, "P88"},
        {9, "", {}, "", false, antigo, "900"},
    };
    for (const CasoNumeroResumo& c : casos) {
        // A fresh record per row keeps a value of one case from leaking into the next.
        DadosNumeroGuia d;
        d.tipoConvenio = c.tipo;
        d.aGuia = QString::fromLatin1(c.aGuia);
        d.codigocps = 900;
        d.codcred = QStringLiteral("123");
        d.guiaPeriodo = c.guiaPeriodo;
        // The instalment is filled in for all rows, so imprimiParcela alone decides whether it
        // prints.
        d.parcela = QStringLiteral("2");
        d.imprimiParcela = c.parcela;
        d.numeraGuiaIntUnimed = QString::fromLatin1(c.parametroUnimed);
        EXPECT_EQ(NumeroGuiaImpresso(d, c.variante), QString::fromLatin1(c.esperado)) << c.tipo << " " << c.aGuia;
    }
}

class ResumoCabecalho : public ResumoInternacaoTest {
protected:
    // The configured credential that box 13 must show for a kind 2 plan in place of the plan's
    // own.
    QString configIni() const override { return QStringLiteral("[cps]\nbradescoint=BRAD123\n"); }
    void SetUp() override
    {
        // The base has to run first, as the inserts go through db().
        ResumoInternacaoTest::SetUp();
        // Two discharge reasons, so a test with two periods can tell which period supplied the
        // printed code.
        support::insertRow(db(), "TISS114", {{"CODIGO", "11"}, {"DESCRICAO", "Alta curado"}});
        support::insertRow(db(), "TISS114", {{"CODIGO", "41"}, {"DESCRICAO", "Obito"}});
    }
};

TEST_F(ResumoCabecalho, numeroDaGuiaUnimedNaCaixa2)
{
    plano(3, {}, {{"CODCRED", "123"}});
    // The value 0 selects the contracted form for kind 3, made of CODCRED and the guide number.
    trocaParametro(QStringLiteral("NumeraGuiaIntUnimed"), QStringLiteral("0"));
    internacao({{"A_GUIA", "45"}});
    novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
    const QString t = imprime();
    // The caption is already cleared once imprime returns, so the number has to be looked for in
    // the printed text.
    EXPECT_TRUE(ficha->w_Guia->caption.isEmpty()) << "emptied after the print";
    // The pattern accepts any run of blanks, as the padding after 123 depends on the length of the
    // credential.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("123 +00000045")))) << t.toStdString();
}

TEST_F(ResumoCabecalho, fimDaInternacaoPeloPrimeiroDosUltimos)
{
    plano(9, {});
    internacao();
    // Only the time of A_HORAFIM matters; 30/12/1899 is day zero of the date type used for bare
    // times.
    novoPeriodo(1, QDate(2025, 3, 1), QDate(2025, 3, 20), {{"A_HORAFIM", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
    novoPeriodo(2, QDate(2025, 3, 5), QDate(2025, 3, 20), {{"A_HORAFIM", QDateTime(QDate(1899, 12, 30), QTime(15, 0))}});
    imprime();
    EXPECT_EQ(ficha->w_Datax1->caption, QStringLiteral("01/03/2025"));
    EXPECT_EQ(ficha->w_Datax2->caption, QStringLiteral("20/03/2025"));
    // Both periods end on the 20th. The tie goes to the first of them, so the hour is 10:00
    // although the other ends at 15:00.
    EXPECT_EQ(ficha->w_horaMax2->caption, QStringLiteral("10:00:00"));
}

TEST_F(ResumoCabecalho, semDataFinalNaoHaDataDeSaida)
{
    plano(9, {});
    internacao();
    // An invalid QDate leaves the period open, without an end date.
    novoPeriodo(1, QDate(2025, 3, 1), QDate());
    const QString t = imprime();
    // The labels are disabled rather than filled: an empty date would otherwise show as day zero,
    // 30/12/1899.
    EXPECT_FALSE(ficha->w_Datax2->enabled);
    EXPECT_FALSE(ficha->w_horaMax2->enabled);
    EXPECT_FALSE(t.contains(QStringLiteral("30/12/1899")));
}

TEST_F(ResumoCabecalho, travaTratDiasTomaAsDatasDaJanela)
{
    plano(9, {});
    // With N and a partial print, the dates come from the chosen window, 2 to 4 March, and not
    // from the period, which runs from 1 to 20 March.
    trocaParametro(QStringLiteral("TravaTratDias"), QStringLiteral("N"));
    internacao();
    novoPeriodo(1, QDate(2025, 3, 1), QDate(2025, 3, 20));
    escolhas.imprimirTudo = false;
    escolhas.inicio = QDateTime(QDate(2025, 3, 2), QTime(0, 0));
    escolhas.fim = QDateTime(QDate(2025, 3, 4), QTime(23, 59));
    const QString t = imprime();
    EXPECT_TRUE(t.contains(QStringLiteral("02/03/2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("04/03/2025")));
}

TEST_F(ResumoCabecalho, bradescointNaCaixa13)
{
    plano(2, {}, {{"CODCRED", "999"}});
    internacao();
    novoPeriodo(1, QDate(2025, 3, 1), QDate(2025, 3, 20));
    imprime();
    EXPECT_EQ(ficha->w_CNPJ->caption, QStringLiteral("BRAD123"));
    // The same attendance under kind 9 ignores the configured value and prints the plan's CODCRED.
    plano(9, {}, {{"CODCRED", "999"}});
    imprime();
    EXPECT_EQ(ficha->w_CNPJ->caption, QStringLiteral("999"));
}

TEST_F(ResumoCabecalho, produtoDoPlanoSomenteNoLayoutAntigo)
{
    plano(9, {});
    // The product row is tied to the attendance by its code, 3, and to the plan by CONVENIO; the
    // test after this one breaks the second link.
    support::insertRow(db(), "CONVPLANO", {{"CODIGO", 3}, {"CONVENIO", guiastest::kConvenio}, {"DESCRICAO", "OURO"}});
    internacao({{"PLANO", 3}});
    novoPeriodo(1, QDate(2025, 3, 1), QDate(2025, 3, 20));
    imprime();
    EXPECT_EQ(ficha->w_Plano->caption, QStringLiteral("OURO"));
    // The same form prints again, so the product name of the first print must be cleared and not
    // left in the label.
    imprime(LayoutResumo::V3_00_01);
    EXPECT_TRUE(ficha->w_Plano->caption.isEmpty());
}

TEST_F(ResumoCabecalho, produtoDeOutroPlanoNaoSeImprime)
{
    plano(9, {});
    // Code 3 exists but belongs to another plan, so a lookup by code alone would wrongly print
    // OURO.
    support::insertRow(db(), "CONVPLANO", {{"CODIGO", 3}, {"CONVENIO", guiastest::kConvenio + 1}, {"DESCRICAO", "OURO"}});
    internacao({{"PLANO", 3}});
    novoPeriodo(1, QDate(2025, 3, 1), QDate(2025, 3, 20));
    imprime();
    EXPECT_TRUE(ficha->w_Plano->caption.isEmpty());
}

TEST_F(ResumoCabecalho, altaNoUltimoDeDoisPeriodos)
{
    plano(9, {});
    internacao({{"DATASAIDA", dia(QDate(2025, 3, 20))}, {"CIDOBITO", "I21"}, {"NUMEROOBITO", "778899"}});
    // The two periods carry different discharge codes. The second ends on the 20th, the date the
    // patient leaves, so its 41 must print and not the 11.
    novoPeriodo(1, QDate(2025, 3, 1), QDate(2025, 3, 10), {{"TIPOALTATISS", "11"}});
    novoPeriodo(2, QDate(2025, 3, 10), QDate(2025, 3, 20), {{"TIPOALTATISS", "41"}});
    const QString t = imprime();
    EXPECT_EQ(ficha->w_MotivoSaida->caption, QStringLiteral("41"));
    // The death data come from the attendance record and are checked in the text of the page.
    EXPECT_TRUE(t.contains(QStringLiteral("I21"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("778899")));
}

TEST_F(ResumoCabecalho, layoutsPelaVersao)
{
    // Any 3.x version tested maps to the 3.00.01 layout, here 3.04.00. The flag matters just when
    // the version is empty, where it picks the grouped layout; with 4.01.00 it changes nothing.
    EXPECT_EQ(LayoutResumoPorVersao(QStringLiteral("3.04.00"), false), LayoutResumo::V3_00_01);
    EXPECT_EQ(LayoutResumoPorVersao(QStringLiteral("4.01.00"), true), LayoutResumo::V4_01_00);
    EXPECT_EQ(LayoutResumoPorVersao(QString(), false), LayoutResumo::Antigo);
    EXPECT_EQ(LayoutResumoPorVersao(QString(), true), LayoutResumo::Agrupado);
    plano(9, {});
    internacao({{"A_GUIA", "5544"}});
    novoPeriodo(1, QDate(2025, 3, 1), QDate(2025, 3, 20));
    for (LayoutResumo l : {LayoutResumo::Antigo, LayoutResumo::V3_00_01, LayoutResumo::V4_01_00}) {
        const QString t = imprime(l);
        EXPECT_TRUE(t.contains(QStringLiteral("GUIA DE RESUMO DE INTERNAÇÃO"))) << int(l);
        EXPECT_TRUE(t.contains(QStringLiteral("5544"))) << int(l);
        // Comparing the two booleans checks both directions: the text must appear in its own
        // layout and be absent from the other two.
        EXPECT_EQ(t.contains(QStringLiteral("58-Total de OPME")), l == LayoutResumo::V3_00_01);
        EXPECT_EQ(t.contains(QStringLiteral("4_01_00")), l == LayoutResumo::V4_01_00);
    }
}

}  // namespace

namespace {

// Derives from the base fixture directly, so these tests run without the configured credential and
// the discharge rows of ResumoCabecalho.
class ResumoCabecalhoLayouts : public guiastest::ResumoInternacaoTest {};

TEST_F(ResumoCabecalhoLayouts, caixasDaInternacaoPorLayout)
{
    plano(3, {}, {{"CODCRED", "123"}});
    trocaParametro(QStringLiteral("NumeraGuiaIntUnimed"), QStringLiteral("0"));
    internacao({{"A_GUIA", "45"}, {"TIPOATEND1", "7"}, {"A_TIPO", "3"}, {"ORIGEM", "4"}});
    novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20), {{"TIPOFATURAMENTO_TISS", 2}});
    imprime(LayoutResumo::Antigo);
    // The box shows 2 in both layouts, not the stored TIPOATEND1 of 7.
    EXPECT_EQ(ficha->w_TipoAtend1->caption, QStringLiteral("2"));
    // The bed type box is filled differently by layout: over the same rows it reads 03 here and 2
    // in 3.00.01.
    EXPECT_EQ(ficha->w_TipoLeito->caption, QStringLiteral("03"));
    EXPECT_EQ(ficha->w_CaraterInterna->caption, QStringLiteral("E"));
    imprime(LayoutResumo::V3_00_01);
    EXPECT_EQ(ficha->w_TipoAtend1->caption, QStringLiteral("2"));
    EXPECT_EQ(ficha->w_TipoLeito->caption, QStringLiteral("2"));
    // Born in 1980: no newborn attendance.
    EXPECT_EQ(ficha->W_RN->caption, QStringLiteral("Não"));
    // The TISS 3 layout numbers a kind 3 plan's guide by the attendance.
    EXPECT_EQ(ficha->w_Guia2->caption, QString::number(cps));
}

TEST_F(ResumoCabecalhoLayouts, tipoDeInternacaoSemNumeroFicaVazio)
{
    plano(9, {});
    // A type that is not a number must leave the box blank and let the print go through.
    internacao({{"TIPOATEND1", "X"}});
    novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
    imprime();
    EXPECT_TRUE(ficha->w_TipoAtend1->caption.isEmpty());
}

}  // namespace
