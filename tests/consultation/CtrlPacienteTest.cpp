// The patient control sheet: the import of the bedside monitors' files, the type filter
// and the charts.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MesaFixture.h"
#include "consultation/xCtrlPaciente.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/SeriesChart.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Runs the patient control frame on a fresh attendance, with a temporary folder standing for the
// monitors' one. SetUp stores the measurement types and the user.ini keys before building the
// frame and loading the attendance. Import tests write files with arquivo, run importa with the
// boxes they expect, and read the table back with linhas. The others insert rows directly and
// check the charts, the type filter and the grid order.
class CtrlPaciente : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        codigocps = atendimento();
        // RESUMO is the column heading in a monitor's file and DESCRICAO the name stored as TIPO:
        // a value under "TEMP" is saved as "Temperatura". A heading without a row here is not
        // imported.
        support::insertRow(db(), "CONTROLEPAC", {{"DESCRICAO", "Temperatura"}, {"RESUMO", "TEMP"}});
        support::insertRow(db(), "CONTROLEPAC", {{"DESCRICAO", "Frequência Cardíaca"}, {"RESUMO", "FC"}});
        support::insertRow(db(), "CONTROLEPAC", {{"DESCRICAO", "Saturação"}, {"RESUMO", "SPO2"}});
        // The id must equal the first line of a file for that file to be imported; arquivo writes
        // the same one by default.
        IniUser->writeString("controle", "id", "MONITOR-A");
        IniUser->writeString("controle", "pasta", pasta.path());
        frame = std::make_unique<TfrCtrlPaciente>(*Dados);
        frame->LoadCPS(codigocps);
    }
    void TearDown() override
    {
        // The frame was built on Dados, so it is released before the base fixture takes that down.
        frame.reset();
        MesaTest::TearDown();
    }
    // A monitor file: identification, date, attendance, the header and the data lines.
    void arquivo(const QString& nome, const QStringList& dados, const QString& cps = {},
                 const QString& monitor = QStringLiteral("MONITOR-A"),
                 const QString& cabecalho = QStringLiteral("HORA\tTEMP\tFC\tSPO2\t"))
    {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A null cps means the test's own attendance; the tests pass another number to get a file
        // that belongs elsewhere.
        const QString atendimentoTexto = cps.isNull() ? QString::number(codigocps) : cps;
        const QStringList linhas = QStringList{monitor, QStringLiteral("--"),
                                               QStringLiteral("Data: 10/03/2024"), QStringLiteral("--"),
                                               QStringLiteral("Paciente: ") + atendimentoTexto, QStringLiteral("--"),
                                               cabecalho} +
                                   dados;
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // The import with the folder box cancelled (the proposal stands) and the boxes it must show.
    void importa(const std::vector<std::pair<ui::MessageKind, QString>>& caixas = {})
    {
        // Queued before the click, in the order the boxes come up: first the folder, then the
        // messages. Cancelling the folder box does not stop the import; it goes on with the
        // proposed folder.
        dialogs.expectInput(QStringLiteral("Pasta"), std::nullopt);
        for (const auto& [tipo, texto] : caixas)
            dialogs.expect(tipo, texto);
        frame->BitBtn1Click();
    }
    QList<QVariantList> linhas()
    {
        QList<QVariantList> r;
        db::Statement st(db());
        // Values of one data line share their moment, so the type settles their order: Frequência
        // Cardíaca, Saturação, Temperatura.
        st.setSql("SELECT TIPO, VALOR, ARQUIVO, DATAHORA FROM CPSCONTROLEPAC WHERE CODIGOCPS = :C ORDER BY DATAHORA, TIPO");
        st.param("C").setValue(codigocps);
        st.execute();
        while (st.next())
            r << QVariantList{st.value(0).toString(), st.value(1).toDouble(), st.value(2).toString(), st.value(3)};
        return r;
    }
    int codigocps = 0;
    QTemporaryDir pasta;
    std::unique_ptr<TfrCtrlPaciente> frame;
};

TEST(TokensLinhaMonitor, everyCharacterIsReadAndBlanksAreDropped)
{
    struct Caso {
        const char* linha;
        QStringList tokens;
    };
    // The last value counts with or without a closing tab, and a closing tab adds no empty token.
    // A blank inside a value is dropped, so "36, 5" reads as "36,5". "---" stays a token here; it
    // is the import that stores nothing for it.
    const Caso casos[] = {
        {"10:00\t36,5\t80", {"10:00", "36,5", "80"}},
        {"10:00\t36,5\t80\t", {"10:00", "36,5", "80"}},
        {"10:00\t36, 5\t---\t", {"10:00", "36,5", "---"}},
        {"HORA\tTEMP\tFC", {"HORA", "TEMP", "FC"}},
        {"", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TokensLinhaMonitor(QString::fromLatin1(c.linha)), c.tokens) << c.linha;
}

TEST_F(CtrlPaciente, aLineEndingInAValueATabAndALastValueImportsBothValues)
{
    // Three values at 10:00 and two at 11:30, where "---" stands under FC, make the five rows. The
    // first line ends in a value and the second in a tab.
    arquivo("m1.txt", {"10:00\t36,5\t80\t97", "11:30\t37, 2\t---\t95\t"});
    importa({{ui::Warning, QStringLiteral("Arquivo importado: m1.txt")}});
    const QList<QVariantList> r = linhas();
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r.at(0).at(0).toString(), QStringLiteral("Frequência Cardíaca"));
    EXPECT_DOUBLE_EQ(r.at(0).at(1).toDouble(), 80);
    EXPECT_EQ(r.at(1).at(0).toString(), QStringLiteral("Saturação"));
    EXPECT_DOUBLE_EQ(r.at(1).at(1).toDouble(), 97);
    EXPECT_EQ(r.at(2).at(0).toString(), QStringLiteral("Temperatura"));
    EXPECT_DOUBLE_EQ(r.at(2).at(1).toDouble(), 36.5);
    EXPECT_EQ(r.at(2).at(2).toString(), QStringLiteral("m1.txt"));
    // The day comes from the file's "Data:" line, read day first, and the time from the HORA
    // column.
    EXPECT_EQ(r.at(2).at(3).toDateTime(), QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
    // "---" stores nothing; "37, 2" is 37,2.
    EXPECT_EQ(r.at(3).at(0).toString(), QStringLiteral("Saturação"));
    EXPECT_DOUBLE_EQ(r.at(4).at(1).toDouble(), 37.2);
}

TEST_F(CtrlPaciente, anUnknownColumnIsIgnored)
{
    // PAS has no row in CONTROLEPAC, so 120 is passed over, and 36,5 must still be matched to TEMP
    // in the column after it.
    arquivo("m1.txt", {"10:00\t120\t36,5"}, {}, QStringLiteral("MONITOR-A"), QStringLiteral("HORA\tPAS\tTEMP\t"));
    importa({{ui::Warning, QStringLiteral("Arquivo importado: m1.txt")}});
    const QList<QVariantList> r = linhas();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.at(0).at(0).toString(), QStringLiteral("Temperatura"));
}

TEST_F(CtrlPaciente, importingTwiceAddsNothingAndReportsEachFileAlsoUnderATypeFilter)
{
    arquivo("a.txt", {"10:00\t36,5\t80\t97"});
    arquivo("b.txt", {"12:00\t36,8\t82\t96"});
    importa({{ui::Warning, QStringLiteral("Arquivo importado: a.txt")},
             {ui::Warning, QStringLiteral("Arquivo importado: b.txt")}});
    ASSERT_EQ(linhas().size(), 6);
    ui::testing::escolheNaLista(*frame->ComboBox3, QStringLiteral("Temperatura"));
    // One temperature from each file; the other four rows are still in the table but outside the
    // filter.
    EXPECT_EQ(frame->CPSCONTROLEPAC->recordCount(), 2);
    // The second import runs with the filter on, and each file still gets its own box.
    importa({{ui::Warning, QStringLiteral("Arquivo já importado: a.txt")},
             {ui::Warning, QStringLiteral("Arquivo já importado: b.txt")}});
    EXPECT_EQ(linhas().size(), 6);
}

TEST_F(CtrlPaciente, theAlreadyImportedTestSeesRowsOutsideTheTypeFilter)
{
    // The empty field under TEMP keeps its place, so 80 lands under FC and no temperature is
    // stored.
    arquivo("a.txt", {"10:00\t\t80\t"}, {}, QStringLiteral("MONITOR-A"), QStringLiteral("HORA\tTEMP\tFC\t"));
    importa({{ui::Warning, QStringLiteral("Arquivo importado: a.txt")}});
    ASSERT_EQ(linhas().size(), 1);   // only the pulse
    ui::testing::escolheNaLista(*frame->ComboBox3, QStringLiteral("Temperatura"));
    // The filtered set is empty although the file was imported. A test for earlier imports made on
    // this set would find nothing and store the pulse again.
    EXPECT_EQ(frame->CPSCONTROLEPAC->recordCount(), 0);
    importa({{ui::Warning, QStringLiteral("Arquivo já importado: a.txt")}});
    EXPECT_EQ(linhas().size(), 1);
}

TEST_F(CtrlPaciente, filesOfAnotherMonitorOrTooShortAreSkippedSilentlyAndAnotherAttendanceIsNamed)
{
    // The first line differs from the id in user.ini, so the file is passed over before its
    // attendance matters.
    arquivo("outro.txt", {"10:00\t36,5\t80\t97"}, {}, QStringLiteral("MONITOR-B"));
    {
        QFile f(pasta.filePath("curto.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Six lines: it stops before the headings, so there are no columns to read.
        f.write("MONITOR-A\r\n--\r\nData: 10/03/2024\r\n--\r\nPaciente: 1\r\n--\r\n");
    }
    // The monitor is the right one but the attendance is not the loaded one, which is the one case
    // of the three that shows a box.
    arquivo("zz.txt", {"10:00\t36,5\t80\t97"}, QStringLiteral("987654"));
    importa({{ui::Information, QStringLiteral("O Arquivo: zz.txt pertence a CPS: 987654")}});
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(CtrlPaciente, theFolderProposalIsTheUserDataFolderWhenUserIniNamesNone)
{
    // Removes the folder that SetUp wrote, so the frame has to fall back on its default.
    IniUser->deleteKey("controle", "pasta");
    dialogs.expectInput(QStringLiteral("Pasta"), std::nullopt);
    frame->BitBtn1Click();
    ASSERT_FALSE(dialogs.inputs().empty());
    // The recorded input keeps the text the box was opened with, which is the proposal.
    EXPECT_EQ(dialogs.inputs().back().value, TfrCtrlPaciente::PastaMonitorPadrao());
    EXPECT_FALSE(TfrCtrlPaciente::PastaMonitorPadrao().startsWith(QLatin1String("a:")));
}

TEST_F(CtrlPaciente, aTypeChoiceAfterTheWholeStayBalanceBringsTheTypeChartBack)
{
    // Two days old, so it counts in the balance of the whole stay but would fall outside the last
    // twelve hours.
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", codigocps}, {"CONTEUDO", "SINAIS VITAIS"},
                                             {"DATAHORA", QDateTime::currentDateTime().addDays(-2)}, {"VO", 500},
                                             {"DIURESE", 300}});
    support::insertRow(db(), "CPSCONTROLEPAC", {{"CODIGOCPS", codigocps}, {"TIPO", "Temperatura"}, {"VALOR", 36.5},
                                                {"DATAHORA", QDateTime::currentDateTime()}});
    frame->TotaldoInternamento1Click();
    EXPECT_FALSE(frame->DBChart3->isHidden());
    EXPECT_TRUE(frame->DBChart1->isHidden());
    ASSERT_EQ(frame->DBChart3->categorySeriesNames().size(), 1);
    // Intake, output and the difference: 500 by VO, 300 by DIURESE, 500 - 300 = 200.
    EXPECT_EQ(frame->DBChart3->categoryValues(0), (QList<double>{500, 300, 200}));
    // Choosing a type swaps the balance chart for the type chart. The second chart stays hidden
    // because its box is not ticked.
    ui::testing::escolheNaLista(*frame->ComboBox1, QStringLiteral("Temperatura"));
    EXPECT_TRUE(frame->DBChart3->isHidden());
    EXPECT_FALSE(frame->DBChart1->isHidden());
    EXPECT_TRUE(frame->DBChart2->isHidden());
    EXPECT_EQ(frame->DBChart1->categoryValues(0), QList<double>{36.5});
}

TEST_F(CtrlPaciente, theSecondChartShowsOnlyWhileMaisUmGraficoIsTicked)
{
    EXPECT_FALSE(frame->ComboBox2->isEnabled());
    ui::testing::marcaCaixa(*frame->CheckBox1, true);
    EXPECT_TRUE(frame->ComboBox2->isEnabled());
    EXPECT_FALSE(frame->DBChart2->isHidden());
    // The balance view hides the second chart even though CheckBox1 is still ticked.
    frame->Ultima12horas1Click();
    EXPECT_TRUE(frame->DBChart2->isHidden());
    // Choosing the entry that is already current must work too: the tick is remembered and brings
    // both type charts back.
    ui::testing::escolheNaLista(*frame->ComboBox1, frame->ComboBox1->currentIndex());
    EXPECT_FALSE(frame->DBChart2->isHidden());
    ui::testing::marcaCaixa(*frame->CheckBox1, false);
    EXPECT_TRUE(frame->DBChart2->isHidden());
    // Unticking also closes the second chart's data set, so it does not go on holding a query
    // nobody sees.
    EXPECT_FALSE(frame->Grafico1->active());
    EXPECT_FALSE(frame->ComboBox2->isEnabled());
}

TEST_F(CtrlPaciente, theLastTwelveHoursLeaveOlderEntriesOut)
{
    // Outside the twelve hours; if it were counted, intake would be 600 instead of 100.
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", codigocps}, {"CONTEUDO", "SINAIS VITAIS"},
                                             {"DATAHORA", QDateTime::currentDateTime().addDays(-2)}, {"VO", 500}});
    // IV is intake, while GI and DRENOTORAXD are output: 100 in, 40 + 10 = 50 out, a balance of
    // 50.
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", codigocps}, {"CONTEUDO", "SINAIS VITAIS"},
                                             {"DATAHORA", QDateTime::currentDateTime().addSecs(-3600)}, {"IV", 100},
                                             {"GI", 40}, {"DRENOTORAXD", 10}});
    frame->Ultima12horas1Click();
    EXPECT_EQ(frame->DBChart3->categoryValues(0), (QList<double>{100, 50, 50}));
}

TEST_F(CtrlPaciente, aTitleClickOrdersByThatColumnAlternatingAndKeepsTheTypeFilter)
{
    // Inserted in neither rising nor falling order, so both sorted results must come from the
    // click.
    for (double v : {37.0, 36.0, 38.0})
        support::insertRow(db(), "CPSCONTROLEPAC", {{"CODIGOCPS", codigocps}, {"TIPO", "Temperatura"}, {"VALOR", v},
                                                    {"DATAHORA", QDateTime::currentDateTime()}});
    // A row of another type: if ordering dropped the filter, 99 would turn up in the lists below.
    support::insertRow(db(), "CPSCONTROLEPAC", {{"CODIGOCPS", codigocps}, {"TIPO", "Saturação"}, {"VALOR", 99},
                                                {"DATAHORA", QDateTime::currentDateTime()}});
    ui::testing::escolheNaLista(*frame->ComboBox3, QStringLiteral("Temperatura"));
    // Walks the frame's own data set from its first row, so it sees the order and filter the grid
    // shows.
    const auto valores = [this] {
        QList<double> l;
        for (frame->CPSCONTROLEPAC->first(); !frame->CPSCONTROLEPAC->eof(); frame->CPSCONTROLEPAC->next())
            l << frame->CPSCONTROLEPAC->field("VALOR").asFloat();
        return l;
    };
    frame->DbGrid2TitleClick(QStringLiteral("VALOR"));
    EXPECT_EQ(valores(), (QList<double>{36, 37, 38}));
    frame->DbGrid2TitleClick(QStringLiteral("VALOR"));
    EXPECT_EQ(valores(), (QList<double>{38, 37, 36}));
    // A title that names no column changes nothing: the falling order and the filter of the click
    // before stay.
    frame->DbGrid2TitleClick(QStringLiteral("NAO_EXISTE; DROP TABLE X"));
    EXPECT_EQ(valores(), (QList<double>{38, 37, 36}));
}

}  // namespace WS_UNIDADE
}  // namespace
