// The special materials of the inpatient summary: the first six on page 2 of the older
// guide, sized by the team above them, the others on the continuation page, both from
// one selection of the ticked periods within the interval.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ResumoInternacaoFixture.h"
#include "billing/tiss_guides/xFicha_InternaTiss_Verso3.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "platform/db/EngineError.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace {

// The plan gets two recognizable codes, ESP1 and ORT1, so a test can tell from the printed code
// which group a material was put in. No procedure is stored here; the tests add items for
// `consulta` themselves.
class ResumoOPM : public guiastest::ResumoInternacaoTest {
protected:
    void SetUp() override
    {
        ResumoInternacaoTest::SetUp();
        plano(9, {}, {{"CODESP", "ESP1"}, {"CODORTPROT", "ORT1"}});
        internacao();
        novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20));
        medico(31, QStringLiteral("DR ANTONIO"));
        consulta = servico(QStringLiteral("31000001"), QStringLiteral("C"));
    }
    // n OPM items, codes 72000000 then 72000008; their names in that order.
    QStringList opm(int n, const QVariantMap& colunas = {})
    {
        // Each material's value is its position, which makes a line traceable by its total. The
        // first n / 2 get the first code: with 8 that is items 1 to 4, and with 1 it is none, so a
        // single material has code 72000008.
        QStringList nomes;
        for (int i = 1; i <= n; ++i)
            nomes << material(i <= n / 2 ? QStringLiteral("72000000") : QStringLiteral("72000008"), i, colunas);
        return nomes;
    }
    QString verso()
    {
        // The plan is located here because some tests call this without `imprime`, which would
        // otherwise have done it.
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), guiastest::kConvenio);
        TFicha_InternaTiss_Verso3 v(*Dados, escolhas);
        const QString pdf = pasta.filePath(QStringLiteral("verso.pdf"));
        v.exportPdf(pdf);
        // The form is local to this method, so its page count has to be saved before it is
        // destroyed.
        paginasVerso = v.document().pageCount();
        return support::pdfText(pdf);
    }
    int consulta = 0;
    int paginasVerso = 0;
};

TEST_F(ResumoOPM, oitoItensSeisNaGuiaEDoisNoVerso)
{
    item(consulta, {{"A_MEDICOS", 31}});
    const QStringList nomes = opm(8);
    // The PDF text separates pages by form feeds, so p[0] is page 1 and p[1] page 2.
    const QStringList p = imprime().split(QLatin1Char('\f'));
    ASSERT_EQ(paginas, 2);
    EXPECT_FALSE(p[0].contains(QStringLiteral("OPM Utilizados")));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(p[1].contains(nomes[i]), i < 6) << i;
    EXPECT_EQ(ficha->linhasOPM[0].codigo->caption, QStringLiteral("ESP1"));
    // The sixth line is the material of value 6, from the second half, hence ORT1 and 6,00. The
    // two left for the continuation page, 7 and 8, are in that half too, which is why ESP1 must
    // not appear there.
    EXPECT_EQ(ficha->linhasOPM[5].codigo->caption, QStringLiteral("ORT1"));
    EXPECT_EQ(ficha->linhasOPM[5].total->caption, QStringLiteral("6,00"));
    const QString v = verso();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v.contains(nomes[i]), i >= 6) << i;
    EXPECT_TRUE(v.contains(QStringLiteral("ORT1")));
    EXPECT_FALSE(v.contains(QStringLiteral("ESP1")));
}

TEST_F(ResumoOPM, foraDoIntervaloOuNaoCobradoNaoEntra)
{
    item(consulta, {{"A_MEDICOS", 31}});
    QStringList nomes = opm(6);
    // The two materials to leave out are stored between the sixth and the seventh valid one. Both
    // prints must skip them alike for the eight others to fill the six lines of the guide and the
    // two after it.
    const QString fora = material(QStringLiteral("72000000"), 9, {{"A_DATA", dia(QDate(2025, 3, 15))}});
    const QString naoCobrado = material(QStringLiteral("72000000"), 9, {{"COBRAR", "N"}});
    nomes << opm(2);
    escolhas.imprimirTudo = false;
    escolhas.inicio = QDateTime(QDate(2025, 3, 12), QTime(0, 0));
    escolhas.fim = QDateTime(QDate(2025, 3, 12), QTime(23, 59));
    escolhas.cobranca = CobrancaResumo::Todos;
    const QString t = imprime() + verso();
    EXPECT_FALSE(t.contains(fora));
    EXPECT_FALSE(t.contains(naoCobrado));
    for (const QString& n : nomes)
        EXPECT_TRUE(t.contains(n)) << n.toStdString();
}

TEST_F(ResumoOPM, alturaPelaEquipeDaPagina)
{
    // The stay's team grows through the test, from 2 to 6 to 10 professionals, with nothing
    // removed between prints. Page 1 takes five of them, so page 2 is left with none, then one,
    // then five.
    item(consulta, {{"A_MEDICOS", 31}});
    medico(32, QStringLiteral("DRA BEATRIZ"));
    item(consulta, {{"A_MEDICOS", 32}});
    opm(1);
    // Two professionals, both on page 1: page 2's team is empty (35).
    imprime();
    ASSERT_EQ(paginas, 2);
    EXPECT_DOUBLE_EQ(ficha->BandaOPM->height, report::px(180));
    // Six: page 2 holds one (55), the list gets 165.
    for (int m = 41; m <= 44; ++m) {
        medico(m, QStringLiteral("PROF %1").arg(m));
        item(consulta, {{"A_MEDICOS", m}});
    }
    imprime();
    EXPECT_DOUBLE_EQ(ficha->BandaOPM->height, report::px(165));
    // Ten: page 2 holds five more, the band keeps 122.
    for (int m = 45; m <= 48; ++m) {
        medico(m, QStringLiteral("PROF %1").arg(m));
        item(consulta, {{"A_MEDICOS", m}});
    }
    imprime();
    EXPECT_DOUBLE_EQ(ficha->BandaOPM->height, report::px(122));
}

TEST_F(ResumoOPM, paginasDepoisDaSegundaTemLinhasVazias)
{
    // Enough procedures to run past page 2, where the materials are listed.
    for (int i = 0; i < 45; ++i)
        item(consulta, {{"A_MEDICOS", 31}});
    const QStringList nomes = opm(2);
    const QStringList p = imprime().split(QLatin1Char('\f'));
    ASSERT_GE(paginas, 3);
    EXPECT_TRUE(p[1].contains(nomes[0]));
    EXPECT_FALSE(p[2].contains(nomes[0]));
    // The labels hold what the last page printed, so an empty one shows that the list was cleared
    // after page 2.
    EXPECT_TRUE(ficha->linhasOPM[0].descricao->caption.isEmpty());
}

TEST_F(ResumoOPM, layoutsNovosNaoListam)
{
    item(consulta, {{"A_MEDICOS", 31}});
    opm(2);
    for (LayoutResumo l : {LayoutResumo::V3_00_01, LayoutResumo::V4_01_00}) {
        const QString t = imprime(l);
        // The second page exists in these layouts as well, so the page count alone does not tell
        // whether the list was printed.
        EXPECT_EQ(paginas, 2) << int(l);
        EXPECT_FALSE(t.contains(QStringLiteral("OPM Utilizados"))) << int(l);
    }
}

TEST_F(ResumoOPM, versoDeUmaPaginaSemRodape)
{
    opm(8);
    const QString curto = verso();
    EXPECT_EQ(paginasVerso, 1);
    EXPECT_TRUE(curto.contains(QStringLiteral("Procedimentos e Exames Realizados (Continuação)")));
    EXPECT_FALSE(curto.contains(QStringLiteral("81 - Observação")));
    // These 20 join the 8 already stored. With six on the guide, the continuation goes from 2
    // materials to 22 and needs more than one page, and then its first page has the footer.
    opm(20);
    const QStringList longo = verso().split(QLatin1Char('\f'));
    ASSERT_GE(paginasVerso, 2);
    EXPECT_TRUE(longo[0].contains(QStringLiteral("81 - Observação")));
}

TEST_F(ResumoOPM, versoSemPeriodoRecusa)
{
    // SetUp ticked one period, so the choice must be emptied for the refusal to occur.
    escolhas.periodos.clear();
    dialogs.expect(ui::Error, QStringLiteral("Primeiro é necessário selecionar um tratamento"));
    EXPECT_THROW(verso(), db::Abort);
}

}  // namespace
