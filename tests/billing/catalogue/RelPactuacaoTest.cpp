// The quota reports: the yearly counts per month with means and shares, and the weekly
// counts beside the agreed quotas; read back from their PDF text.
#include <QDate>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

#include "CatalogoFixture.h"
#include "TextoImpresso.h"
#include "billing/catalogue/xLigaCatalogo.h"
#include "billing/catalogue/procedures/xPactuacao.h"
#include "inpatient/beds/xDataSimples.h"
#include <QDateEdit>
#include "billing/catalogue/lists/xRelPactuacao.h"
#include "billing/catalogue/lists/xRelPactuacaoSemanal.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace catalogotest {
namespace {

// Seeds billed items and quota rows, prepares a report for a year or an interval, and checks first
// the fields of its query and then the text extracted from the printed pages. The specialty
// inserted in SetUp is the one item() puts on its attendances, which is how CARDIOLOGIA reaches
// the rows. The two menu tests go through the catalogue form instead, with the answers for the
// modal windows scripted before the menu action is triggered.
class RelPactuacao : public CatalogoTest {
protected:
    void SetUp() override
    {
        CatalogoTest::SetUp();
        // GTEST_SKIP returns from SetUp and the test body is then not run, so this also skips the
        // tests of this fixture that never read a PDF. The rounding test is outside the fixture
        // and still runs.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext missing";
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "12"}, {"NOME", "CARDIOLOGIA"}});
    }
    // One attendance billed on `dia` with one item of `quantidade` of service `servico`.
    void item(int servico, const QDate& dia, int quantidade = 1)
    {
        // The generated CODIGOCPS comes back from the insert and ties the CPS2 item to its
        // attendance; each call makes a new attendance, even for the same day.
        const int cps = support::insertRow(db(), "CPS1", {{"A_DATAFAT", QDateTime(dia, QTime(10, 0))}, {"ESPECIALIDADE", "12"}},
                                           "CODIGOCPS")
                            .toInt();
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", servico}, {"QUANTIDADE", quantidade}});
    }
    // simplified() turns each run of blanks and line breaks into one space, so a printed row can
    // be matched as one string whatever its column gaps.
    static QString texto(report::Report& r) { return textoImpresso(r).simplified(); }
};

TEST_F(RelPactuacao, AQuotaOfTwelveAYearGivesAMonthlyMeanOfOne)
{
    const int s = servico("01010010", {{"GRUPOSUS", "03"}, {"A_NOME", "CONSULTA MEDICA"}});
    for (int m = 1; m <= 12; ++m)
        item(s, QDate(2025, m, 10));
    // These are the days that touch the year on either side. With 5 units each, a bound off by one
    // day would raise the total from 12 to 17.
    item(s, QDate(2024, 12, 31), 5);   // outside the year
    item(s, QDate(2026, 1, 1), 5);
    TRelPactuacao r;
    r.Prepara(2025);
    // An ASSERT, because the field reads below need a current row.
    ASSERT_FALSE(r.Atendimentos->isEmpty());
    // The code is GRUPOSUS followed by the service code: 03 and 01010010 give 0301010010.
    EXPECT_EQ(r.Atendimentos->field("CODIGO").asString(), "0301010010");
    EXPECT_EQ(r.Atendimentos->field("NOMEESP").asString(), "CARDIOLOGIA");
    EXPECT_EQ(r.Atendimentos->field("TOTAL").asLargeInt(), 12);
    const QString t = texto(r.Relatorio);
    // After the name come the twelve months, the total 12 and the mean 12 / 12 = 1.
    EXPECT_TRUE(t.contains("0301010010 CONSULTA MEDICA 1 1 1 1 1 1 1 1 1 1 1 1 12 1")) << t.toStdString();
    EXPECT_TRUE(t.contains("Total Geral: 12,00 Média: 1")) << t.toStdString();
    // Each share is 8.33 and prints as 8, so the printed shares add up to 96, not 100.
    EXPECT_TRUE(t.contains("8 8 8 8 8 8 8 8 8 8 8 8")) << t.toStdString();   // shares: 100 / 12 each
}

TEST_F(RelPactuacao, AYearOfZerosGivesSharesZero)
{
    servico("01010010");
    TRelPactuacao r;
    // No item is billed, so the year's total, the divisor of the shares, is zero; the report must
    // still print, with zeros.
    r.Prepara(2025);
    const QString t = texto(r.Relatorio);
    EXPECT_TRUE(t.contains("0 0 0 0 0 0 0 0 0 0 0 0 Participação (%) 0 0 0 0 0 0 0 0 0 0 0 0")) << t.toStdString();
    EXPECT_TRUE(t.contains("Total Geral: 0,00 Média: 0")) << t.toStdString();
}

// GoogleTest does not allow TEST and TEST_F under one suite name, hence the separate suite;
// ArredondaPar is static and needs no database.
TEST(RelPactuacaoMedia, RoundsHalvesToEven)
{
    const struct {
        double valor;
        qint64 esperado;
    } casos[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {30.0 / 12.0, 2}, {42.0 / 12.0, 4}, {13.0 / 12.0, 1}};
    for (const auto& c : casos)
        EXPECT_EQ(TRelPactuacao::ArredondaPar(c.valor), c.esperado) << c.valor;
}

TEST_F(RelPactuacao, AWeeklyTargetOfSevenGivesOneComma4AndTheWeeksCount)
{
    const int s = servico("01010010", {{"GRUPOSUS", "03"}, {"A_NOME", "CONSULTA MEDICA"}});
    support::insertRow(db(), "PACTUACAO", {{"INDICE", 1}, {"CODIGOAMB", "0301010010"}, {"ANO", 2025}, {"QUANTIDADE", 7},
                                          {"CODIGOSERV", s}, {"COD_TABELA", kTabela}, {"ESPECIALIDADE", 12}});
    // The same service and specialty for another year; 99 is a number the expected page has
    // nowhere else, so finding it would mean this quota was read.
    support::insertRow(db(), "PACTUACAO", {{"INDICE", 2}, {"CODIGOAMB", "0301010010"}, {"ANO", 2024}, {"QUANTIDADE", 99},
                                          {"CODIGOSERV", s}, {"COD_TABELA", kTabela}, {"ESPECIALIDADE", 12}});
    // Weeks are counted in sevens from the first day of the interval: days 1 to 7 hold 1 + 2 = 3,
    // day 8 opens the second with 1, the third and fourth stay empty, and day 31 puts 3 in the
    // fifth.
    item(s, QDate(2025, 3, 1));
    item(s, QDate(2025, 3, 7), 2);    // still the first week
    item(s, QDate(2025, 3, 8));       // the second
    item(s, QDate(2025, 3, 31), 3);   // after the fourth: the fifth
    item(s, QDate(2025, 4, 1), 9);    // outside the interval
    TRelPactuacaoSemanal r;
    r.Prepara(QDate(2025, 3, 1), QDate(2025, 3, 31));
    ASSERT_FALSE(r.Pactuacao->isEmpty());
    EXPECT_EQ(r.Pactuacao->field("NOMEESP").asString(), "CARDIOLOGIA");
    const QString t = texto(r.Relatorio);
    // After the name: quota 7, 7 / 5 = 1,4 per week, the five weeks 3 1 0 0 3 and their sum 7.
    EXPECT_TRUE(t.contains("CARDIOLOGIA 0301010010 CONSULTA MEDICA 7 1,4 3 1 0 0 3 7")) << t.toStdString();
    EXPECT_FALSE(t.contains("99")) << t.toStdString();   // only the quota of the interval's year
}

TEST_F(RelPactuacao, ThePageMenuPreviewsTheYearTyped)
{
    servico("01010010");
    TCad_Servicos& f = abre();
    f.PageControl1->setCurrentWidget(f.TSPactuacao);
    TPaginaPactuacao& p = *f.PaginaPactuacao;
    // The order of the captions matters, since the tests trigger the actions by index: 0 is the
    // yearly report, 1 the weekly one.
    const QStringList itens = [&] {
        QStringList v;
        for (QAction* a : p.PopupRelPactuacao->actions())
            v << a->text();
        return v;
    }();
    EXPECT_EQ(itens, QStringList({"Pactuação Anual", "Pactuação Semanal"}));
    p.ListaAno->setEditText("2031");
    ui::testing::ScriptedModal modal;
    int mostrado = 0;
    // Scripted before the trigger because the preview opens and must be closed while trigger() is
    // still running.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        ++mostrado;
        w.closeButton->click();
    });
    p.PopupRelPactuacao->actions().at(0)->trigger();
    EXPECT_EQ(mostrado, 1);
    ASSERT_NE(p.RelPactuacao, nullptr);
    // The typed year becomes the inclusive bounds of the query, 1 January to 31 December.
    EXPECT_EQ(p.RelPactuacao->Atendimentos->param("INICIO").value().toDate(), QDate(2031, 1, 1));
    EXPECT_EQ(p.RelPactuacao->Atendimentos->param("FIM").value().toDate(), QDate(2031, 12, 31));
}

TEST_F(RelPactuacao, TheWeeklyMenuRunsTheReportThroughTheDateDialog)
{
    const int s = servico("01010010", {{"GRUPOSUS", "03"}, {"A_NOME", "CONSULTA MEDICA"}});
    support::insertRow(db(), "PACTUACAO", {{"INDICE", 1}, {"CODIGOAMB", "0301010010"}, {"ANO", 2025}, {"QUANTIDADE", 7},
                                          {"CODIGOSERV", s}, {"COD_TABELA", kTabela}, {"ESPECIALIDADE", 12}});
    item(s, QDate(2025, 3, 2));
    LigaCatalogo();
    TCad_Servicos& f = abre();
    f.PageControl1->setCurrentWidget(f.TSPactuacao);
    TPaginaPactuacao& p = *f.PaginaPactuacao;
    ui::testing::ScriptedModal modal;
    QString titulo;
    int previas = 0;
    // The interval is set before BotaoTela is clicked, so that the report runs on these dates;
    // BotaoFechar then ends the dialog and lets trigger() return.
    modal.answer<TDataSimples>([&](TDataSimples& d) {
        titulo = d.windowTitle();
        d.w_Data1->setDate(QDate(2025, 3, 1));
        d.w_Data2->setDate(QDate(2025, 3, 31));
        d.BotaoTela->click();
        d.BotaoFechar->click();
    });
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        ++previas;
        w.closeButton->click();
    });
    p.PopupRelPactuacao->actions().at(1)->trigger();
    EXPECT_EQ(titulo, "Pactuação");
    EXPECT_EQ(previas, 1);
    // The accessor returns a reference to a pointer that outlives this test, so it is cleared by
    // hand.
    RelatorioPactuacao() = nullptr;
}

}  // namespace
}  // namespace catalogotest
