// The infection-control tab: the antibiotic courses, the antibiotic items and the report
// pages of the results and the cultures.
#include <QPushButton>
#include <QTableWidget>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xResumoAntibioticos.h"
#include "platform/db/Statement.h"

namespace {

using notamedtest::NotaMedTest;

class Antibioticos : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        abridorAntes = AbridorEnderecoLaudo();
        AbridorEnderecoLaudo() = [this](const QUrl& u) { abertos << u; };
    }
    void TearDown() override
    {
        AbridorEnderecoLaudo() = abridorAntes;
        NotaMedTest::TearDown();
    }
    std::function<void(const QUrl&)> abridorAntes;
    QList<QUrl> abertos;
};

TEST_F(Antibioticos, theCoursesOfTheAttendance)
{
    const QDate d1(2026, 3, 1);
    const auto dd = [](const QDate& d) { return d.toString("dd/MM/yy"); };
    const struct {
        const char* caso;
        QList<DiaAntibiotico> dias;
        QDate hoje;
        QList<CursoAntibiotico> cursos;
    } casos[] = {
        {"days 1, 2, 3 and 5",
         {{d1, "CEFTRIAXONA"}, {d1.addDays(1), "CEFTRIAXONA"}, {d1.addDays(2), "CEFTRIAXONA"}, {d1.addDays(4), "CEFTRIAXONA"}},
         d1.addDays(10),
         {{"CEFTRIAXONA", dd(d1), dd(d1.addDays(2))}, {"CEFTRIAXONA", dd(d1.addDays(4)), dd(d1.addDays(4))}}},
        {"days 1, 2, 3 and 5, the 5th today",
         {{d1, "CEFTRIAXONA"}, {d1.addDays(1), "CEFTRIAXONA"}, {d1.addDays(2), "CEFTRIAXONA"}, {d1.addDays(4), "CEFTRIAXONA"}},
         d1.addDays(4),
         {{"CEFTRIAXONA", dd(d1), dd(d1.addDays(2))}, {"CEFTRIAXONA", dd(d1.addDays(4)), ""}}},
        {"yesterday and today", {{d1, "VANCOMICINA"}, {d1.addDays(1), "VANCOMICINA"}}, d1.addDays(1),
         {{"VANCOMICINA", dd(d1), ""}}},
        {"only today", {{d1, "VANCOMICINA"}}, d1, {{"VANCOMICINA", dd(d1), ""}}},
        {"two drugs", {{d1, "AMICACINA"}, {d1.addDays(1), "VANCOMICINA"}}, d1.addDays(5),
         {{"AMICACINA", dd(d1), dd(d1)}, {"VANCOMICINA", dd(d1.addDays(1)), dd(d1.addDays(1))}}},
        {"none", {}, d1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(ResumoAntibioticos(c.dias, c.hoje), c.cursos);
    }
}

TEST_F(Antibioticos, theTabSummarisesTheHeadersAttendanceAndItsGridNarrowsTheHeader)
{
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 40}, {"A_NOME", "CEFTRIAXONA 1G"}, {"ANTIBIOTICO", "S"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 41}, {"A_NOME", "DIPIRONA"}, {"ANTIBIOTICO", "N"}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 7}, {"CODIGO", 40}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 8}, {"CODIGO", 41}});
    const int cps = atendimento(3);
    const int ontem = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    const int hoje_ = prescricao(cps);
    for (int n : {ontem, hoje_}) {
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 7}, {"MEDICAMENT", "CEFTRIAXONA 1G"}});
        support::insertRow(db(), "NOTAMED2", {{"A_NOTAMED", n}, {"A_KITS", 8}, {"MEDICAMENT", "DIPIRONA"}});
    }
    TCad_NotaMed& f = abre(cps);
    ASSERT_EQ(f.GridResumoAntibioticos->rowCount(), 1);
    EXPECT_EQ(f.GridResumoAntibioticos->item(0, 0)->text(), "CEFTRIAXONA 1G");
    EXPECT_EQ(f.GridResumoAntibioticos->item(0, 1)->text(), hoje(8).addDays(-1).toString("dd/MM/yy"));
    EXPECT_EQ(f.GridResumoAntibioticos->item(0, 2)->text(), "");
    EXPECT_EQ(f.TabAntibioticos->recordCount(), 2);
    ASSERT_TRUE(f.TabAntibioticos->locate("A_NOTAMED", ontem));
    f.DBGrid17DblClick();
    EXPECT_EQ(f.NotaMed->recordCount(), 1);
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), ontem);
}

TEST_F(Antibioticos, theReportPagesOfAResultAndOfACulture)
{
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 70}, {"A_NOME", "HEMOCULTURA"}, {"A_TIPO", "E"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 71}, {"A_NOME", "TOMOGRAFIA"}, {"A_TIPO", "Q"}});
    const int cps = atendimento(3);
    prescricao(cps);
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", 70}, {"A_MEDICOS", kMedico},
                                      {"DATA", QDateTime(QDate(2026, 2, 5), QTime())}, {"HORA", hoje(7, 5)}});
    TCad_NotaMed& f = abre(cps);
    dialogs.expect(ui::Information, "Parametro enderecoweblaudos não definido para exibição de laudos");
    f.BotaoLaudoCultura->click();
    EXPECT_TRUE(abertos.isEmpty());

    parametro("enderecoweblaudos", "https://laudos.hospital.test:8443");
    f.BotaoLaudoCultura->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos.at(0).toString(),
              QStringLiteral("https://laudos.hospital.test:8443/laudos/laudo.asp?indice=%1&TIPO=L&LOG=N&DATA=05/02/2026").arg(cps));

    const struct {
        const char* tipo;
        const char* letra;
    } tipos[] = {{"E", "L"}, {"U", "U"}, {"Q", "Q"}, {"R", "R"}, {"X", "L"}};
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.tipo);
        EXPECT_EQ(EnderecoLaudo("http://srv", t.tipo, 12, QDate(2026, 2, 5), QTime(7, 5)).toString(),
                  QStringLiteral("http://srv/laudos/laudo.asp?indice=12&TIPO=%1&LOG=N&DATA=05/02/2026&XHORA=07:05")
                      .arg(t.letra));
    }
    EXPECT_FALSE(AbreEnderecoLaudo(EnderecoLaudo("file:///etc", "E", 12, QDate(2026, 2, 5), std::nullopt)));
    EXPECT_EQ(abertos.size(), 1);
}

}  // namespace
