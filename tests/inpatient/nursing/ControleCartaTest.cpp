// The chart's "Controle" tab: the accumulated balance with the drugs given in solution,
// the drug rows of a vital-sign record, the pain picker and the view buttons.
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <string_view>

#include "CartaFixture.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/scales/xEscalaDor.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"

namespace {

using cartatest::CartaTest;

// Checks the chart's control page against vital-sign records inserted straight into the database.
// A test usually stores its records first, then opens the page with abreControle and reads the
// chart's datasets: Evolucao for the records, DrogasBalanco for the drugs of the current record
// and Balanco for the total of the stay. Tests of typing, focus or visibility show and activate
// the chart themselves, since key and mouse events need a window on screen. What the chart writes
// is confirmed by counting rows with SQL.
class ControleCarta : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    void TearDown() override
    {
        // The chart is released first, then the lookup form, and the base fixture last, so that
        // nothing still open outlives what it was built on.
        carta.reset();
        DestroiConsulta();
        CartaTest::TearDown();
    }
    // Stores a note that the page takes for a vital-sign record: the defaults of `conteudo` and
    // `tipo` are the two marks it goes by, and a test changes one of them to get a note that must
    // be ignored. Returns the record's number, which droga needs.
    int sinais(const QDateTime& quando, const QVariantMap& valores, const QString& conteudo = "SINAIS VITAIS",
               const QString& tipo = "7")
    {
        QVariantMap mais = valores;
        mais.insert("CONTEUDO", conteudo);
        return nota(kUsuario, quando, tipo, mais);
    }
    // NUMERO ties the drug to its vital-sign record, so `evolucao` must be a number returned by
    // sinais.
    void droga(int evolucao, int quantidade)
    {
        support::insertRow(db(), "MEDICAMENTOBALANCO", {{"NUMERO", evolucao}, {"NOME", "SORO"}, {"QUANTIDADE", quantidade}},
                           "INDICE");
    }
    // Selecting the page is what the tests rely on to have its data ready, so the rows to be read
    // are inserted before this call.
    void abreControle()
    {
        criaCarta();
        carta->PageControl1()->setCurrentWidget(carta->Controle());
    }
    int balanco() { return carta->Balanco->field("BALANCO").asInteger(); }
    QDateTime hoje(int h, int m = 0) { return QDateTime(QDate::currentDate(), QTime(h, m)); }
};

TEST_F(ControleCarta, accumulatedBalanceOfTheWorkedExample)
{
    // Gains are 500 + 1000 + 100 + 0 = 1600. Losses are 800 + 100 and the drains, 50 + 30 = 80,
    // which makes 980. The balance is 1600 - 980 = 620.
    sinais(hoje(1), {{"VO", 500}, {"IV", 1000}, {"MED", 100}, {"SANGUE", 0}, {"DIURESE", 800}, {"GI", 100},
                     {"DRENOTORAXD", 50}, {"VAC", 30}});
    abreControle();
    ASSERT_TRUE(carta->Balanco->active());
    EXPECT_EQ(carta->Balanco->field("TOTALDRENO").asInteger(), 80);
    EXPECT_EQ(balanco(), 620);
    EXPECT_EQ(carta->w_Balanco()->text(), "620");
    ASSERT_FALSE(carta->Evolucao->isEmpty());
    // With a single record in the stay, its own drains and balance equal the accumulated ones.
    EXPECT_EQ(carta->Evolucao->field("TOTALDRENO").asInteger(), 80);
    EXPECT_EQ(carta->Evolucao->field("BALANCO").asInteger(), 620);
}

TEST_F(ControleCarta, aDrugRowCountsInTheGainsOfItsRecordAndTheStay)
{
    const int e = sinais(hoje(1), {{"IV", 1000}, {"DIURESE", 400}});
    droga(e, 100);
    abreControle();
    // 1000 intravenous + 100 of the drug - 400 of diuresis = 700.
    EXPECT_EQ(balanco(), 700);
    EXPECT_EQ(carta->Evolucao->field("BALANCO").asInteger(), 700);
    // The stored intravenous volume stays as typed.
    EXPECT_EQ(carta->Evolucao->field("IV").asInteger(), 1000);
    ASSERT_TRUE(carta->DrogasBalanco->active());
    EXPECT_EQ(carta->DrogasBalanco->recordCount(), 1);
}

TEST_F(ControleCarta, recordsOutsideTheStayOrOfAnotherKindAreOutsideTheBalance)
{
    sinais(hoje(1), {{"VO", 300}});
    // Each of the three notes from here on fails one condition alone: this one is dated the day
    // before admission, the next has another CONTEUDO, the last another TIPO. If all counted, the
    // balance would be 1420 instead of 300.
    sinais(QDateTime(admissao().addDays(-1), QTime(10, 0)), {{"VO", 1000}});
    sinais(hoje(2), {{"VO", 50}}, "ANOTACAO");
    sinais(hoje(3), {{"VO", 70}}, "SINAIS VITAIS", "1");
    abreControle();
    EXPECT_EQ(balanco(), 300);
}

TEST_F(ControleCarta, withoutRecordsTheBalanceIsZero)
{
    abreControle();
    // The sum has no record to add up here and must still read as a number.
    EXPECT_EQ(balanco(), 0);
}

TEST_F(ControleCarta, drugRowIsStampedAndNamedFromItsSolution)
{
    support::insertRow(db(), "SOLUCOES", {{"INDICE", 3}, {"NOME", "SORO FISIOLOGICO 0,9%"}});
    const int e = sinais(hoje(1), {{"IV", 500}});
    abreControle();
    db::DataSet& d = *carta->DrogasBalanco;
    d.append();
    // The message comes up inside setValue, so it has to be expected beforehand. Code 99 has no
    // row in SOLUCOES: the assignment is aborted, but the new drug row stays open and takes code 3
    // next.
    dialogs.expect(ui::Information, "Produto não Cadastrado!");
    EXPECT_THROW(d.field("CODIGOMM").setValue(99), db::Abort);
    d.field("CODIGOMM").setValue(3);
    EXPECT_EQ(d.field("NOME").asString(), "SORO FISIOLOGICO 0,9%");
    d.field("QUANTIDADE").setValue(250);
    d.post();
    // The test fills in neither USER1 nor IP1, so finding them in the stored row shows that they
    // were stamped on the way.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM MEDICAMENTOBALANCO M WHERE M.NUMERO IN "
                     "(SELECT EVOLUCAO FROM EVOLUCAOENF WHERE CODIGOCPS = :C) AND M.USER1 = 7 AND M.IP1 = '10.1.2.3'"),
              1);
    // NUMERO was not typed either: the drug row takes it from the record that was current when it
    // was appended.
    EXPECT_EQ(db::scalar(db(), "SELECT NUMERO FROM MEDICAMENTOBALANCO").toInt(), e);
    // Storing the drug brings the total up to date without reopening the page: 500 + 250 = 750.
    // The record list must also still stand on the same record.
    EXPECT_EQ(balanco(), 750);
    EXPECT_EQ(carta->Evolucao->field("EVOLUCAO").asInteger(), e);
}

TEST_F(ControleCarta, theSolutionLookupFillsTheDrugRow)
{
    support::insertRow(db(), "SOLUCOES", {{"INDICE", 4}, {"NOME", "RINGER LACTATO"}});
    sinais(hoje(1), {{"IV", 500}});
    abreControle();
    // The answer moves the lookup's own dataset to the wanted row, and 1, the value of
    // QDialog::Accepted, confirms the choice.
    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_TRUE(c.DataSource->dataSet()->locate("INDICE", 4));
        return 1;
    });
    carta->EscolheSolucao();
    // The lookup opens a new drug row and fills it but does not store it; the row still waits for
    // its quantity.
    EXPECT_EQ(carta->DrogasBalanco->state(), db::State::Insert);
    EXPECT_EQ(carta->DrogasBalanco->field("NOME").asString(), "RINGER LACTATO");
}

TEST_F(ControleCarta, enteringTheDrugGridStoresTheRecordBeingTyped)
{
    abreControle();
    carta->Evolucao->append();
    carta->Evolucao->field("VO").setValue(200);
    // A drug row needs the number of its record, so the record being typed is stored before the
    // drugs can be entered.
    carta->EntraNasDrogas();
    EXPECT_EQ(carta->Evolucao->state(), db::State::Browse);
    // Just VO was typed: TIPO was filled in by the chart. The check after it makes sure the cursor
    // did not move to another record.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPO = '7' AND VO = 200"), 1);
    EXPECT_EQ(carta->Evolucao->field("VO").asInteger(), 200);
}

// The tab hides the bottom bar: Ctrl+N includes a record and leaves the nurse in its
// temperature cell, the signs are typed into the row, Tab to each next column, and
// Ctrl+G stores them.
TEST_F(ControleCarta, aNewRecordIsTypedInItsRowFromTheTemperature)
{
    criaCarta();
    carta->resize(1151, 634);
    carta->show();
    QApplication::setActiveWindow(carta.get());
    QCoreApplication::processEvents();   // the activation of the shown window
    carta->PageControl1()->setCurrentWidget(carta->Controle());
    // The focus is put on the tabs, away from the grid, so that the grid can have it below just by
    // the action's doing.
    carta->PageControl1()->setFocus();
    carta->ActIncluir()->trigger();
    ASSERT_EQ(carta->Evolucao->state(), db::State::Insert);
    ui::DBGrid& g = *carta->DBGrid14();
    EXPECT_TRUE(g.hasFocus());
    ASSERT_NE(g.selectedField(), nullptr);
    EXPECT_EQ(g.selectedField()->fieldName(), "TEMPERATURA");
    // The values follow the grid's columns from the temperature on: 37.8, FR 22, FC 96, PAS 118
    // and PAD 76, with one Tab after each.
    for (const char* valor : {"37.8", "22", "96", "118", "76"}) {
        for (const char c : std::string_view(valor)) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            // The receiver is looked up again for each key, because typing in a cell can hand the
            // focus to an editor inside the grid.
            QTest::keyClick(QApplication::focusWidget(), c);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    carta->ActGravar()->trigger();
    EXPECT_EQ(carta->Evolucao->state(), db::State::Browse);
    // Each value is tied to its column in the condition, so a Tab that skipped or repeated a
    // column gives a count of 0.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPO = '7' AND CONTEUDO = 'SINAIS VITAIS' "
                     "AND TEMPERATURA = 37.8 AND FR = 22 AND FC = 96 AND PAS = 118 AND PAD = 76"),
              1);
}

// Insert on the grid starts a new vital-sign record as "Incluir" does, typed in its row
// and stored by "Confirmar"; the row is read back from the test's own attachment.
TEST_F(ControleCarta, insertOnTheGridStartsARecordThatConfirmStores)
{
    // The grid already has a row when Insert is pressed; its FC of 80 keeps it out of the final
    // count, which asks for 72.
    sinais(hoje(1), {{"FC", 80}});
    criaCarta();
    carta->resize(1151, 634);
    carta->show();
    QApplication::setActiveWindow(carta.get());
    QCoreApplication::processEvents();
    carta->PageControl1()->setCurrentWidget(carta->Controle());
    ui::DBGrid& g = *carta->DBGrid14();
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Insert);
    ASSERT_EQ(carta->Evolucao->state(), db::State::Insert);
    ASSERT_NE(g.selectedField(), nullptr);
    EXPECT_EQ(g.selectedField()->fieldName(), "TEMPERATURA");
    for (const char* valor : {"36.4", "18", "72"}) {
        for (const char c : std::string_view(valor)) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), c);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Tabbing from cell to cell must not store the row by itself, or "Confirmar" would have
    // nothing left to do.
    ASSERT_EQ(carta->Evolucao->state(), db::State::Insert);
    // Qt ignores a click on a disabled button, so this is asserted first to make a failure point
    // at the button.
    ASSERT_TRUE(carta->Confirmar()->isEnabled());
    QTest::mouseClick(carta->Confirmar(), Qt::LeftButton);
    EXPECT_EQ(carta->Evolucao->state(), db::State::Browse);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPO = '7' AND CONTEUDO = 'SINAIS VITAIS' "
                     "AND TEMPERATURA = 36.4 AND FR = 18 AND FC = 72"),
              1);
}

TEST_F(ControleCarta, thePainPickerWritesTheLevel)
{
    sinais(hoje(1), {{"FC", 80}});
    abreControle();
    modal.answer<TEscalaDor>([](TEscalaDor& d) {
        // The button's index is the pain level it stands for: index 6 writes DOR = 6.
        d.Botoes.at(6)->click();
        return QDialog::Accepted;
    });
    carta->EscolheDor();
    // The picker changes the current record but does not store it; the record is left in edition.
    EXPECT_EQ(carta->Evolucao->state(), db::State::Edit);
    EXPECT_EQ(carta->Evolucao->field("DOR").asInteger(), 6);
}

TEST_F(ControleCarta, vitalSignsViewHidesExactlyTheBalanceBlock)
{
    abreControle();
    ui::DBGrid& g = *carta->DBGrid14();
    // Collects the hidden columns from left to right. The comparison below depends on that order
    // too, so moving a column of the block in the grid also means changing the expected list.
    auto ocultas = [&] {
        QStringList nomes;
        for (int c = 0; c < int(g.columns().size()); ++c)
            if (g.isColumnHidden(c))
                nomes << g.columns().at(c)->fieldName;
        return nomes;
    };
    carta->BtnSoSinaisVitais()->click();
    EXPECT_EQ(ocultas(), QStringList({"DOR", "VO", "IV", "MED", "SANGUE", "DIURESE", "HEMODIALISE", "GI", "TOTALDRENO",
                                      "BALANCO", "DEJECAO", "NECESSITAO2"}));
    // The chart is not shown in this test, and isVisible would be false for any widget in it;
    // isHidden reads the widget's own state.
    EXPECT_TRUE(carta->DBGrid13()->isHidden());
    carta->BtnTodos()->click();
    EXPECT_TRUE(ocultas().isEmpty());
    EXPECT_FALSE(carta->DBGrid13()->isHidden());
}

// Clicked on the shown chart, the view stays as chosen when the list is read again.
TEST_F(ControleCarta, theVitalSignsViewClickedOnTheShownChartOutlivesARefresh)
{
    sinais(hoje(1), {{"FC", 80}});
    criaCarta();
    carta->resize(1366, 740);
    carta->show();
    QApplication::setActiveWindow(carta.get());
    QCoreApplication::processEvents();
    carta->PageControl1()->setCurrentWidget(carta->Controle());
    QCoreApplication::processEvents();
    ui::DBGrid& g = *carta->DBGrid14();
    // Finds the column by its field name, so the test does not depend on its position. A grid
    // without it gives -1, which the assertion below stops before it is used as a column number.
    const int dor = [&] {
        for (int c = 0; c < int(g.columns().size()); ++c)
            if (g.columns().at(c)->fieldName == "DOR")
                return c;
        return -1;
    }();
    ASSERT_GE(dor, 0);
    ASSERT_TRUE(carta->BtnSoSinaisVitais()->isVisible());
    QTest::mouseClick(carta->BtnSoSinaisVitais(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.isColumnHidden(dor));
    EXPECT_FALSE(carta->DBGrid13()->isVisible());
    // Reading the records again must not rebuild the grid with all its columns back in view.
    carta->Evolucao->refresh();
    QCoreApplication::processEvents();
    EXPECT_TRUE(g.isColumnHidden(dor));
    QTest::mouseClick(carta->BtnTodos(), Qt::LeftButton);
    EXPECT_FALSE(g.isColumnHidden(dor));
    EXPECT_TRUE(carta->DBGrid13()->isVisible());
}

TEST_F(ControleCarta, enteringAColumnSetsItsHint)
{
    sinais(hoje(1), {{"FC", 80}});
    abreControle();
    ui::DBGrid& g = *carta->DBGrid14();
    // The column with a hint comes first, so the next one has to clear it; with the order
    // reversed, a hint left behind would go unnoticed.
    for (const auto& [coluna, dica] : {std::pair{13, "Via intravenoso"}, std::pair{16, ""}, std::pair{6, ""}}) {
        g.setSelectedIndex(coluna);
        carta->DicaColunaControle();
        EXPECT_EQ(g.toolTip(), QString::fromUtf8(dica)) << coluna;
    }
}

}  // namespace
