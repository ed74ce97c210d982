// The tabs of the prescription window: removal by their keys, the work of a tab the user
// picks, the list of the patient's prescriptions, the COVID-19 flag, the exam results and
// the vital-signs chart.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QSet>
#include <QTest>
#include <cmath>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xGraficoSinais.h"
#include "inpatient/prescription/xResultadosLab.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SeriesChart.h"

namespace {

using notamedtest::NotaMedTest;

// Drives the tabs of the prescription window as a user would and checks the datasets, widgets and
// database rows that result. Tests insert their rows first, open the form with abre() and then
// pick a tab, because much of a tab's work starts from the user's click and not from a page change
// made by code. clicaAba() sends that click and sinal() stores vital signs for the chart. A few
// tests call the status and day-grouping functions directly, without a form. Expected dialogs are
// registered before the action that opens them.
class Abas : public NotaMedTest {
protected:
    // A click of the user on the tab of that page.
    void clicaAba(TCad_NotaMed& f, QWidget* pagina)
    {
        // The window is shown before the click so that the tab bar is laid out and tabRect gives a
        // usable position.
        f.show();
        QTabBar* barra = f.PageControl1()->tabBar();
        const int i = f.PageControl1()->indexOf(pagina);
        // A removed page has index -1. The assertion leaves just this helper, so the calling test
        // goes on after a failure.
        ASSERT_GE(i, 0);
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
        // A tab that sends the user back to another page fails here, so such a tab needs its own
        // click code.
        ASSERT_EQ(f.PageControl1()->currentWidget(), pagina);
    }
    // Stores one nursing entry of type "7"; a measure missing from valores is not written, which
    // is how the chart test obtains days without a temperature.
    void sinal(int cps, const QDateTime& quando, const QVariantMap& valores)
    {
        support::insertRow(db(), "EVOLUCAOENF",
                           junta({{"CODIGOCPS", cps}, {"TIPO", "7"}, {"DATAHORA", quando}, {"CONTEUDO", "SINAIS VITAIS"}},
                                 valores));
    }
};

// Sets one key to "N" per round and opens a new form, whose getter for that tab must return null.
// The last part clears the keys and checks the full list of tabs and its order.
TEST_F(Abas, eachRemovalKeyRemovesItsTab)
{
    const struct {
        const char* chave;
        // A pointer to the getter lets one loop ask the form for a different tab in each round.
        QWidget* (TCad_NotaMed::*aba)() const;
    } casos[] = {
        {"ExibeTabPrescFisio", &TCad_NotaMed::TabFisio},         {"ExibeTabPrescIMG", &TCad_NotaMed::TabIMG},
        {"ExibeTabPrescHistorico", &TCad_NotaMed::TabHistorico}, {"ExibeTabPrescImpressos", &TCad_NotaMed::TabImpressos},
        {"ExibeTabPrescCCIH", &TCad_NotaMed::TabCCIH},           {"ExibeTabPrescSV", &TCad_NotaMed::TabSinaisVitais},
        {"ExibeTabPrescGrafico", &TCad_NotaMed::TabGrafico},
    };
    const int cps = atendimento(3);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        limpaParametrosNotaMed();
        parametro(QString::fromLatin1(c.chave), "N");
        TCad_NotaMed& f = abre(cps);
        EXPECT_EQ((f.*(c.aba))(), nullptr);
        // One less than the fourteen tabs listed in esperadas below.
        EXPECT_EQ(f.PageControl1()->count(), 13);
        // The state changes and moves that follow keep working without the tab.
        f.Incluir()->click();
        // The new prescription is dropped before the form is destroyed, so no round leaves a
        // pending insert behind.
        f.NotaMed->cancel();
        // The form goes away here, so the next round's parameter is read by a newly built one.
        form.reset();
    }
    limpaParametrosNotaMed();
    const QStringList esperadas = {"Atendimento", "Rep./Vent./Gas", "Fisiot./Monit./Controles", "Medicações/Dieta",
                                   "Proced./Exames", "IMG", "Histórico", "Evoluções", "Resultado Exames", "Impressos",
                                   "CCIH/Infecto", "Sinais Vitais", "Grafico SV", "Prescrições"};
    TCad_NotaMed& f = abre(cps);
    QStringList abas;
    for (int i = 0; i < f.PageControl1()->count(); ++i)
        abas << f.PageControl1()->tabText(i);
    EXPECT_EQ(abas, esperadas);
}

// The same page is reached twice, first by code and then by a click; only the click brings up the
// message and the return to the first tab.
TEST_F(Abas, theImagesTabOfAnUnsavedPrescriptionSendsBackOnlyWhenTheUserPicksIt)
{
    const int cps = atendimento(3);
    TCad_NotaMed& f = abre(cps);
    f.Incluir()->click();
    ASSERT_EQ(f.NotaMed->state(), db::State::Insert);
    // Shown by the form itself: none of the tab's work.
    f.PageControl1()->setCurrentWidget(f.TabIMG());
    EXPECT_EQ(f.PageControl1()->currentWidget(), f.TabIMG());
    // Back to the first tab, so that the click below is a real change of page.
    f.PageControl1()->setCurrentIndex(0);
    dialogs.expect(ui::Information, "É necessário primeiro Gravar a Prescrição para acessar as imagens");
    f.show();
    QTabBar* barra = f.PageControl1()->tabBar();
    // clicaAba() does not fit here: it requires the clicked page to stay current, and this one is
    // left again at once.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(f.PageControl1()->indexOf(f.TabIMG())).center());
    EXPECT_EQ(f.PageControl1()->currentIndex(), 0);
    f.NotaMed->cancel();
}

// No prescription is inserted beforehand, so the single NOTAMED row counted at the end is the
// header that the click saved.
TEST_F(Abas, pickingTheMedicationsTabSavesANewHeaderFirst)
{
    const int cps = atendimento(3);
    TCad_NotaMed& f = abre(cps);
    f.Incluir()->click();
    clicaAba(f, f.TabMedicacao());
    EXPECT_EQ(f.NotaMed->state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "NOTAMED", "CODIGOCPS = :C", {{"C", cps}}), 1);
}

// The patient has one prescription in an earlier attendance and two in the current one. The list
// starts with those two and grows to three when the box is checked.
TEST_F(Abas, thePrescriptionListShowsTheAttendanceOrThePatient)
{
    const int anterior = atendimento(2);
    prescricao(anterior, {{"DATAHORA", hoje(8).addDays(-20)}});
    const int cps = atendimento(3);
    const int n1 = prescricao(cps, {{"DATAHORA", hoje(8).addDays(-1)}});
    const int n2 = prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    clicaAba(f, f.TabPrescricoes());
    EXPECT_EQ(f.ListaPrescricao->recordCount(), 2);
    f.CheckTodasPrescricoes()->setChecked(true);
    EXPECT_EQ(f.ListaPrescricao->recordCount(), 3);
    ASSERT_TRUE(f.ListaPrescricao->locate("CODIGOCPS", anterior));
    // The message names the current attendance first and the selected one second, so the order of
    // the two arg calls matters.
    dialogs.expect(ui::Information,
                   QStringLiteral("Esta prescrição pertence a um atendimento diferente do\ratendimento selecionado "
                                  "atual.\rAtendimento atual:%1\rAtendimento Selecionado:%2\rPara as prescrições de "
                                  "atendimento do pacientes diferente\rdo atual, somente é permitida a consulta através "
                                  "desse tela.\rLembre-se! No modulo, só fica selecionado apenas um.")
                       .arg(cps)
                       .arg(anterior));
    f.GridListaPrescricaoDblClick();
    // Still n2: the double click on the other attendance's row showed the message and did not move
    // the open prescription.
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), n2);
    ASSERT_TRUE(f.ListaPrescricao->locate("A_NOTAMED", n1));
    f.GridListaPrescricaoDblClick();
    EXPECT_EQ(f.NotaMed->field("A_NOTAMED").asInteger(), n1);
    // A row of the same attendance is opened instead, and the window moves on to the medications
    // tab.
    EXPECT_EQ(f.PageControl1()->currentWidget(), f.TabMedicacao());
}

// Setting the flag and removing it both ask first. The flag is stored as "C" in CPS1, and the
// checks read the database as well as the label and panel.
TEST_F(Abas, aCovidFlagLandsOnTheHeadersAttendance)
{
    const int cps = atendimento(3);
    prescricao(cps);
    const int outro = atendimento(2);
    TCad_NotaMed& f = abre(cps);
    // The main window's list moved on to another attendance meanwhile.
    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    dialogs.expect(ui::Confirmation,
                   "Deseja realmente definir paciente COVID-19?\rFavor somente selecionar se tiver a confirmação do "
                   "diagnostico",
                   ui::Button::Yes);
    f.BotaoCovid()->click();
    EXPECT_EQ(db::scalar(db(), "SELECT CORONAVIRUS FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).toString(), "C");
    EXPECT_TRUE(db::scalar(db(), "SELECT CORONAVIRUS FROM CPS1 WHERE CODIGOCPS = :C", {{"C", outro}}).isNull());
    EXPECT_EQ(f.LabelCovid()->text(), "Covid-19");
    EXPECT_FALSE(f.PanelCovid()->isHidden());
    // Answering No must leave the stored "C" as it was; the same question is then answered Yes.
    dialogs.expect(ui::Confirmation, "Definir paciente como sem suspeita diagnostica p/ Covid-19?", ui::Button::No);
    f.BotaoPacienteNormal()->click();
    EXPECT_EQ(db::scalar(db(), "SELECT CORONAVIRUS FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).toString(), "C");
    dialogs.expect(ui::Confirmation, "Definir paciente como sem suspeita diagnostica p/ Covid-19?", ui::Button::Yes);
    f.BotaoPacienteNormal()->click();
    EXPECT_TRUE(f.PanelCovid()->isHidden());
}

// A signature gives "Concluido" whatever the code. For kinds "E" and "U" a report without one is
// not enough: "E" with code "1" stays "Pendente". For "R" and "Q" the report alone concludes, and
// without it "R" with code "4" is "Em andamento". The unknown code "9" gives an empty text.
TEST_F(Abas, theStatusOfAResult)
{
    const struct {
        const char* tipo;
        bool laudo;
        const char* assinatura;
        const char* status;
        const char* esperado;
    } casos[] = {
        {"E", false, "", "", "Para Laudar"},       {"E", false, "", "1", "Pendente"},
        {"E", false, "", "3", "Repete nova amostra"}, {"E", false, "", "4", "Em andamento"},
        {"E", false, "", "9", ""},                 {"E", true, "", "1", "Pendente"},
        {"E", true, "DR X", "1", "Concluido"},     {"U", true, "", "", "Para Laudar"},
        {"U", true, "DR X", "", "Concluido"},      {"R", true, "", "1", "Concluido"},
        {"Q", true, "", "", "Concluido"},          {"R", false, "", "4", "Em andamento"},
        {"Q", false, "DR X", "", "Concluido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.status + " " + (c.laudo ? "laudo" : "sem laudo"));
        EXPECT_EQ(NomeStatusLaudo(c.tipo, c.laudo, c.assinatura, c.status), QString::fromUtf8(c.esperado));
    }
    EXPECT_EQ(DependenciaLaudo(1), "Eletivo");
    EXPECT_EQ(DependenciaLaudo(2), "Emergência");
    EXPECT_EQ(DependenciaLaudo(7), "Internamento");
    // A number without a name gives an empty string, not a default one.
    EXPECT_EQ(DependenciaLaudo(5), "");
}

TEST_F(Abas, theResultOfALabCodeJoinsItsTrimmedValues)
{
    const int cps = atendimento(3);
    // LAB is the link to the values: "HB" here matches MNM in CPSLAUDOVAR.
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 70}, {"A_NOME", "HEMOGRAMA"}, {"A_TIPO", "E"}, {"LAB", "HB"}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", 70}, {"A_MEDICOS", kMedico},
                                      {"CODIGOAMB", "40304361"}, {"DATA", hoje(0)}, {"HORA", hoje(7)}});
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", cps}, {"MNM", "HB"}, {"VALOR", "  12,1 "}});
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", cps}, {"MNM", "HB"}, {"VALOR", " 13 "}});
    TCad_NotaMed& f = abre(cps);
    clicaAba(f, f.TabResultados());
    ASSERT_TRUE(f.LAUDOSLAB->active());
    ASSERT_EQ(f.LAUDOSLAB->recordCount(), 1);
    // The first comma is the decimal one of "12,1"; the second, followed by a space, separates the
    // two values. The blanks stored around each value are gone.
    EXPECT_EQ(f.LAUDOSLAB->field("RESULTADO").asString(), "12,1, 13");
    // No report was inserted for this item, so it still waits for one.
    EXPECT_EQ(f.LAUDOSLAB->field("NomeStatus").asString(), "Para Laudar");
    EXPECT_EQ(f.LAUDOSLAB->field("Dependencia").asString(), "Internamento");
    // The eight-digit code is padded with zeros on the left to ten digits.
    EXPECT_EQ(f.LAUDOSLAB->field("CODIGOAMB").asString(), "0040304361");
    clicaAba(f, f.TabAtendimento());
    // Leaving the tab closes the dataset, so code that runs on another tab cannot count on it
    // being open.
    EXPECT_FALSE(f.LAUDOSLAB->active());
}

// Two attendances share the exam, each with its own value, so a result joined by code alone would
// mix 11 and 14.
TEST_F(Abas, theResultsListEveryAttendanceNewestFirstOneRowPerReportEachWithItsAttendancesValues)
{
    const int antigo = atendimento(1);
    const int atual = atendimento(3);
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 70}, {"A_NOME", "HEMOGRAMA"}, {"A_TIPO", "E"}, {"LAB", "HB"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 71}, {"A_NOME", "CONSULTA"}, {"A_TIPO", "C"}});
    // Returns the highest INDICE after the insert, taken as the key of the row just added; the
    // expected order is built from these keys.
    const auto item = [this](int cps, int servico, const QDateTime& quando) {
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", servico}, {"A_MEDICOS", kMedico},
                                          {"DATA", quando.date()}, {"HORA", quando}});
        return db::scalar(db(), "SELECT MAX(INDICE) FROM CPS2").toInt();
    };
    const int velho = item(antigo, 70, hoje(8).addDays(-3));
    const int novo = item(atual, 70, hoje(9));
    item(atual, 71, hoje(10));   // not an exam: not listed
    // The newest item has two reports: one row for each.
    support::insertRow(db(), "CPSLAUDO2", {{"CODIGOCPS2", novo}, {"CODIGOSERV", 70}, {"DATA", hoje(0).date()}});
    support::insertRow(db(), "CPSLAUDO2", {{"CODIGOCPS2", novo}, {"CODIGOSERV", 70}, {"DATA", hoje(0).date()}});
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", antigo}, {"MNM", "HB"}, {"VALOR", "11"}});
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", atual}, {"MNM", "HB"}, {"VALOR", "14"}});
    // HT belongs to the same attendance but not to the exam's LAB code, so 42 must not appear in
    // the result.
    support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", atual}, {"MNM", "HT"}, {"VALOR", "42"}});
    TCad_NotaMed& f = abre(atual);
    clicaAba(f, f.TabResultados());
    db::DataSet& l = *f.LAUDOSLAB;
    QList<int> itens;
    QSet<int> laudos;
    QStringList resultados;
    for (l.first(); !l.eof(); l.next()) {
        itens << l.field("INDICE").asInteger();
        // The old item has no report and its number is null; it stays out of the set, which then
        // holds the two report numbers of the newest item.
        if (!l.field("NUMLAUDO").isNull())
            laudos << l.field("NUMLAUDO").asInteger();
        resultados << l.field("RESULTADO").asString();
        EXPECT_EQ(l.field("NOMEPROCEDIMENTO").asString(), "HEMOGRAMA");
        EXPECT_FALSE(l.field("NOMEPROFISSIONAL").asString().isEmpty());
    }
    // The newest item appears twice, once per report, and the item three days older comes last.
    EXPECT_EQ(itens, (QList<int>{novo, novo, velho}));
    EXPECT_EQ(laudos.size(), 2);
    EXPECT_EQ(resultados, (QStringList{"14", "14", "11"}));
    // The grid of the page shows the rows it read.
    ui::DBGrid* grade = f.DBGrid14();
    EXPECT_EQ(grade->model()->rowCount(), 3);
    // The search box narrows the list by the exam's name.
    QTest::keyClicks(f.Edit1(), "hemo");
    EXPECT_EQ(l.recordCount(), 3);
    // The key is added to what was typed before, so the filter becomes "hemox" and nothing is
    // left.
    QTest::keyClicks(f.Edit1(), "x");
    EXPECT_EQ(l.recordCount(), 0);
}

// Entries exist for the first and third day only. The day between must keep its place on the axis
// with no value, and this must hold for each of the four chart kinds.
TEST_F(Abas, theChartLeavesADayWithoutEntriesAsAGap)
{
    const int cps = atendimento(3);
    const QDate d1 = QDate::currentDate().addDays(-2);
    sinal(cps, QDateTime(d1, QTime(20, 0)), {{"TEMPERATURA", 37.5}, {"FC", 88}, {"FR", 18}, {"PAS", 120}});
    sinal(cps, QDateTime(d1.addDays(2), QTime(8, 0)), {{"FC", 92}, {"PAS", 110}});
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    clicaAba(f, f.TabGrafico());
    const struct {
        int botao;
        // The kinds differ in how they spell this series name, so the expected text goes with the
        // button.
        const char* temperatura;
    } tipos[] = {{0, "TEMPERATURA"}, {1, "Temperatura"}, {2, "TEMPERATURA"}, {3, "Temperatura"}};
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.botao);
        f.TipodeGrafico()->button(t.botao)->click();
        ui::SeriesChart& g = *f.GraficoSV();
        // The labels start with a space, which is part of the expected format.
        EXPECT_EQ(g.categories(),
                  QStringList({d1.toString(" dd/MM/yy"), d1.addDays(1).toString(" dd/MM/yy"),
                               d1.addDays(2).toString(" dd/MM/yy")}));
        EXPECT_EQ(g.categorySeriesNames(), QStringList({t.temperatura, "FC", "FR", "PAS"}));
        const QList<double>& fc = g.categoryValues(int(g.categorySeriesNames().indexOf("FC")));
        // Stops before the indexing below if a day is missing.
        ASSERT_EQ(fc.size(), 3);
        EXPECT_EQ(fc[0], 88);
        // NaN marks the gap. It is not equal even to itself, so it has to be tested with isnan.
        EXPECT_TRUE(std::isnan(fc[1]));
        EXPECT_EQ(fc[2], 92);
        const QList<double>& temp = g.categoryValues(0);
        EXPECT_DOUBLE_EQ(temp[0], 37.5);
        EXPECT_TRUE(std::isnan(temp[2]));   // the last day has no temperature: no 0 degrees
    }
}

// Two readings of one day become one entry, measure by measure: the noon pulse 96 replaces 80,
// while the temperature 36.8 and the breathing rate 16 of six o'clock stay, because a missing
// value does not erase an earlier one.
TEST_F(Abas, aDayKeepsTheLatestValueOfEachMeasure)
{
    const QDate d = QDate::currentDate();
    const DiasSinais dias = MontaDiasSinais({
        {QDateTime(d, QTime(6, 0)), 36.8, 80, 16, 130},
        {QDateTime(d, QTime(12, 0)), std::nullopt, 96, std::nullopt, std::nullopt},
    });
    ASSERT_EQ(dias.dias.size(), 1);
    EXPECT_DOUBLE_EQ(dias.temperatura[0], 36.8);
    EXPECT_EQ(dias.fc[0], 96);
    EXPECT_EQ(dias.fr[0], 16);
    // No readings give no days, not one blank day.
    EXPECT_TRUE(MontaDiasSinais({}).dias.isEmpty());
}

}  // namespace

namespace {

class Tabulados : public notamedtest::NotaMedTest {};

// Turns the reports into a table: the exam and variable pick the row, the report's date picks the
// column, and within a day the later hour wins. Four reports on two dates end up as three rows.
TEST_F(Tabulados, oneRowPerExamAndVariableOneColumnPerDateTheLatestReportOfTheDay)
{
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 70}, {"A_NOME", "HEMOGRAMA"}, {"A_TIPO", "E"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 71}, {"A_NOME", "UREIA"}, {"A_TIPO", "E"}});
    const int cps = atendimento(3);
    prescricao(cps);
    const QDate d1 = QDate::currentDate().addDays(-1), d2 = QDate::currentDate();
    // Reports of one day are told apart by HORA, which holds the hour on a fixed date; the day
    // itself is in DATA.
    auto laudo = [&](int item, int serv, const QDate& d, int hora) {
        support::insertRow(db(), "CPSLAUDO2", {{"CODIGOCPS2", item}, {"CODIGOSERV", serv}, {"DATA", QDateTime(d, QTime())},
                                               {"HORA", QDateTime(QDate(1899, 12, 30), QTime(hora, 0))}});
    };
    // CODIGOCPS ties the value to the report whose CODIGOCPS2 has the same number, while CPS is
    // the attendance they share.
    auto valor = [&](int item, const char* desc, const char* v) {
        support::insertRow(db(), "CPSLAUDOVAR", {{"CPS", cps}, {"CODIGOCPS", item}, {"DESCRICAO", desc}, {"VALOR", v}});
    };
    laudo(1, 70, d1, 8);
    valor(1, "HB", " 12,0 ");
    valor(1, "HT", "36");
    laudo(2, 70, d2, 7);
    valor(2, "HB", "11,0");
    // Second report of the same exam on the same day: its HB of 10,5 must replace the 11,0 of
    // seven o'clock.
    laudo(3, 70, d2, 19);
    valor(3, "HB", "10,5");   // the day's later report
    laudo(4, 71, d2, 9);
    valor(4, "UREIA", "  ");  // blank: no value, no date
    valor(4, "CREATININA", "1,1");
    TCad_NotaMed& f = abre(cps);
    // The pages are changed by code here and the table is filled all the same, without a user's
    // click.
    f.PageControl1()->setCurrentWidget(f.TabResultados());
    f.PageControlResultados()->setCurrentWidget(f.PaginaTabulados());
    QTableWidget& g = *f.GridTabulado();
    // Three fixed columns and one for each of the two dates, the earlier date first.
    ASSERT_EQ(g.columnCount(), 5);
    EXPECT_EQ(g.horizontalHeaderItem(0)->text(), "Exame");
    EXPECT_EQ(g.horizontalHeaderItem(1)->text(), "Variavel");
    EXPECT_EQ(g.horizontalHeaderItem(3)->text(), d1.toString("dd/MM/yyyy"));
    EXPECT_EQ(g.horizontalHeaderItem(4)->text(), d2.toString("dd/MM/yyyy"));
    // HB and HT of HEMOGRAMA and CREATININA of UREIA; the variable whose value is blank gets no
    // row.
    ASSERT_EQ(g.rowCount(), 3);
    const QStringList esperado[] = {{"HEMOGRAMA", "HB", "12,0", "10,5"}, {"HEMOGRAMA", "HT", "36", ""},
                                    {"UREIA", "CREATININA", "", "1,1"}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // item() returns null for a cell that was not set, so dates without a value must hold an
        // item with empty text for this comparison to work.
        EXPECT_EQ((QStringList{g.item(r, 0)->text(), g.item(r, 1)->text(), g.item(r, 3)->text(), g.item(r, 4)->text()}),
                  esperado[r]);
    }
}

}  // namespace
