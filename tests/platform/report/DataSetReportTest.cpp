// Reports over datasets of a fresh embedded database: the detail walks the dataset,
// groups follow a field, a sub-detail follows its master (and prints when empty),
// totals stay exact, and the datasets end where they stood.
#include <gtest/gtest.h>

#include "ReportFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaLoader.h"
#include "platform/report/DataRichText.h"
#include "platform/report/DataText.h"
#include "fixtures/DatabaseTest.h"

using namespace report;
using namespace reporttest;

namespace {

// The datasets hold a pointer to the test's database, so they are made after it is set up and
// released before it is torn down. The query for grupos is ready here; each test that uses itens
// gives it its own.
class DataSetReport : public support::DatabaseTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because db() is used right after it.
        support::DatabaseTest::SetUp();
        // The rows carry the edge cases: group 3 has no items, and item 5 has no date.
        db::SchemaLoader(db()).applyText(R"(
            CREATE TABLE GRUPOS (GRUPO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30));
            CREATE TABLE ITENS (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), GRUPO INTEGER,
                                VALOR NUMERIC(15,2), DATA DATE);
            INSERT INTO GRUPOS VALUES (1, 'Frutas');
            INSERT INTO GRUPOS VALUES (2, 'Verduras');
            INSERT INTO GRUPOS VALUES (3, 'Vazio');
            INSERT INTO ITENS VALUES (1, 'Banana', 1, 2.50, '2026-03-09');
            INSERT INTO ITENS VALUES (2, 'Laranja', 1, 3.10, '2026-03-10');
            INSERT INTO ITENS VALUES (3, 'Maçã', 1, 4.05, '2026-03-11');
            INSERT INTO ITENS VALUES (4, 'Alface', 2, 1.99, '2026-03-12');
            INSERT INTO ITENS VALUES (5, 'Couve', 2, 1.50, NULL);
        )");
        grupos = std::make_unique<db::DataSet>(&db());
        grupos->sql() = "SELECT GRUPO, NOME FROM GRUPOS ORDER BY GRUPO";
        itens = std::make_unique<db::DataSet>(&db());
    }
    void TearDown() override
    {
        // Released before the base class takes the database down, since both datasets still point
        // to it.
        itens.reset();
        grupos.reset();
        support::DatabaseTest::TearDown();
    }

    std::unique_ptr<db::DataSet> grupos;
    std::unique_ptr<db::DataSet> itens;
};

// Leaves a body of 80 x 80 mm, starting 10 mm from the top and left edges.
void smallPage(Report& r)
{
    r.page.setCustomSize(100, 100);
    r.page.margins = {10, 10, 10, 10};
}

TEST_F(DataSetReport, groupsOnAFieldWithExactTotalsAndMasks)
{
    // A group breaks when the field's value changes from one row to the next, so the rows must be
    // sorted by GRUPO first; unsorted rows would start the same group more than once.
    itens->sql() = "SELECT I.ID, I.NOME, I.GRUPO, G.NOME AS GRUPONOME, I.VALOR, I.DATA "
                   "FROM ITENS I JOIN GRUPOS G ON G.GRUPO = I.GRUPO ORDER BY I.GRUPO, I.ID";
    Report r;
    smallPage(r);
    r.setDataSet(itens.get());
    GroupBand* g = r.addGroup(8, fieldValue(itens.get(), "GRUPO"));
    g->add<DataText>(QRectF(0, 0, 60, 5), itens.get(), "GRUPONOME");
    Band* d = r.addBand(BandType::Detail, 6);
    d->add<DataText>(QRectF(0, 0, 40, 5), itens.get(), "NOME");
    d->add<DataText>(QRectF(40, 0, 20, 5), itens.get(), "DATA", "dd/mm/yy");
    d->add<DataText>(QRectF(60, 0, 20, 5), itens.get(), "VALOR", "#,##0.00");
    Band* f = g->addFooter(8);
    // Sums VALOR over the detail rows of the group and prints the total in its footer.
    auto* total = f->add<Expression>(QRectF(0, 0, 60, 5), fieldValue(itens.get(), "VALOR"), "#,##0.00");
    total->aggregate = Aggregate::Sum;
    // Without the reset the second footer would carry on from the first and show 9.65 + 3.49 =
    // 13,14.
    total->resetAfterPrint = true;
    // The footer prints while the dataset still stands on its group's last row.
    f->add<DataText>(QRectF(60, 0, 20, 5), itens.get(), "NOME")->name = "ultimo";

    const Document& doc = r.render();
    // Two headers and two footers of 8 mm and five rows of 6 mm make 62 mm, which fits the 80 mm
    // body.
    ASSERT_EQ(doc.pageCount(), 1);
    // The totals are 2.50 + 3.10 + 4.05 = 9.65 and 1.99 + 1.50 = 3.49. Couve has no date, yet its
    // control still prints an empty text, which keeps its place in the list.
    EXPECT_EQ(doc.page(0).texts(),
              (QStringList{"Frutas", "Banana", "09/03/26", "2,50", "Laranja", "10/03/26", "3,10", "Maçã", "11/03/26",
                           "4,05", "9,65", "Maçã", "Verduras", "Alface", "12/03/26", "1,99", "Couve", "", "1,50",
                           "3,49", "Couve"}));
}

TEST_F(DataSetReport, subDetailFollowsItsMasterAndPrintsOnceWhenEmpty)
{
    db::DataSource source(grupos.get());
    itens->sql() = "SELECT ID, NOME, VALOR FROM ITENS WHERE GRUPO = :GRUPO ORDER BY ID";
    // Ties itens to the master: the :GRUPO parameter takes its value from the current row of
    // grupos, so the rows change each time the master moves.
    itens->setMasterSource(&source);

    Report r;
    smallPage(r);
    r.page.setCustomSize(100, 200);
    r.setDataSet(grupos.get());
    r.addBand(BandType::Detail, 6)->add<DataText>(QRectF(0, 0, 60, 5), grupos.get(), "NOME");
    SubDetailBand* sub = r.addSubDetail(6);
    sub->setDataSet(itens.get());
    sub->addLabel(QRectF(0, 0, 10, 5), "-");
    sub->add<DataText>(QRectF(10, 0, 50, 5), itens.get(), "NOME");
    grupos->open();

    // Group 3 has no items, but the sub-detail prints once all the same: its label appears and its
    // field is blank.
    EXPECT_EQ(r.render().page(0).texts(), (QStringList{"Frutas", "-", "Banana", "-", "Laranja", "-", "Maçã", "Verduras",
                                                       "-", "Alface", "-", "Couve", "Vazio", "-", ""}));

    sub->printIfEmpty = false;
    // Frutas with three items gives 7 texts and Verduras with two gives 5, so the list from index
    // 12 on holds just the last master row. The same report is rendered a second time and must
    // walk the master from its start again.
    EXPECT_EQ(r.render().page(0).texts().mid(12), (QStringList{"Vazio"}));
}

TEST_F(DataSetReport, theDatasetEndsOnTheRowItStoodOnAndClosedOnesAreOpened)
{
    itens->sql() = "SELECT ID, NOME FROM ITENS ORDER BY ID";
    Report r;
    smallPage(r);
    r.setDataSet(itens.get());
    r.addBand(BandType::Detail, 5)->add<DataText>(QRectF(0, 0, 60, 5), itens.get(), "NOME");

    EXPECT_EQ(r.render().page(0).texts().size(), 5);   // opened by the print
    // Puts the cursor on the third row, neither the first nor the last, so that a print which
    // simply leaves it at either end would be noticed.
    itens->first();
    itens->next();
    itens->next();
    r.render();
    EXPECT_EQ(itens->field("ID").asInteger(), 3);
    // Controls must be enabled again after printing, or whatever follows the dataset on screen
    // would stay frozen.
    EXPECT_FALSE(itens->controlsDisabled());
}

TEST_F(DataSetReport, aHookThatThrowsStillPutsTheDatasetBack)
{
    itens->sql() = "SELECT ID, NOME FROM ITENS ORDER BY ID";
    itens->open();
    itens->last();
    Report r;
    r.setDataSet(itens.get());
    Band* d = r.addBand(BandType::Detail, 5);
    // Throws on the second row, in the middle of the walk, when the cursor is away from where it
    // stood.
    d->beforePrint = [this](Band&, bool&) {
        if (itens->field("ID").asInteger() == 2)
            throw std::runtime_error("falhou");
    };
    EXPECT_THROW(r.render(), std::runtime_error);
    // Row 5 is neither where the walk starts nor where the hook threw, so the dataset can only be
    // there if the print put it back on the way out.
    EXPECT_EQ(itens->field("ID").asInteger(), 5);
    EXPECT_FALSE(itens->controlsDisabled());
}

TEST_F(DataSetReport, aHookMayMoveTheCursorToCondenseRows)
{
    itens->sql() = "SELECT ID, NOME, GRUPO FROM ITENS ORDER BY ID";
    Report r;
    smallPage(r);
    r.setDataSet(itens.get());
    Band* d = r.addBand(BandType::Detail, 5);
    auto* nome = d->add<DataText>(QRectF(0, 0, 60, 5), itens.get(), "NOME");
    // One line per group: the hook joins the group's names and stops on its last row.
    d->beforePrint = [this, nome](Band&, bool&) {
        // Starts with the row the report stands on, because the loop moves before it reads.
        QStringList names{itens->field("NOME").asString()};
        const int group = itens->field("GRUPO").asInteger();
        for (;;) {
            itens->next();
            if (itens->eof() || itens->field("GRUPO").asInteger() != group) {
                // Reading one row too far is how the end of a group is found, so the cursor steps
                // back and the report's own move then lands on the next group. From Banana the
                // loop reaches Alface, returns to Maçã, and the report goes on to Alface; without
                // the step back Alface would be skipped. At the end of the data there is no row
                // too many to give back.
                if (!itens->eof())
                    itens->prior();
                break;
            }
            names << itens->field("NOME").asString();
        }
        // The names are captured by value, because the text is printed after this hook has
        // returned. Each run replaces the hook set for the previous group.
        nome->onPrint = [names](TextControl&, QString& text) { text = names.join(", "); };
    };
    EXPECT_EQ(r.render().page(0).texts(), (QStringList{"Banana, Laranja, Maçã", "Alface, Couve"}));
}

TEST_F(DataSetReport, storedRtfAndPlainTextPrintAsRichText)
{
    // Row 1 is RTF with its accented letters written as code page 1252 bytes: e7 is ç and e3 is ã.
    // The doubled quotes are SQL for a single one. Row 2 has no RTF header and must print as it
    // stands.
    db::SchemaLoader(db()).applyText(R"(
        CREATE TABLE NOTAS (ID INTEGER NOT NULL PRIMARY KEY, TEXTO BLOB SUB_TYPE TEXT);
        INSERT INTO NOTAS VALUES (1, '{\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}}\f0\fs20 {\b Evolu\''e7\''e3o} do dia\par}');
        INSERT INTO NOTAS VALUES (2, 'Texto simples');
    )");
    // A local dataset, so it is gone before TearDown reaches the database. It is declared ahead of
    // the report that uses it and so outlives it.
    db::DataSet notas(&db());
    notas.sql() = "SELECT ID, TEXTO FROM NOTAS ORDER BY ID";
    Report r;
    smallPage(r);
    r.setDataSet(&notas);
    r.addBand(BandType::Detail, 10)->add<DataRichText>(QRectF(0, 0, 80, 8), &notas, "TEXTO");
    // The closing paragraph mark of the RTF must not leave a line break at the end of the text.
    EXPECT_EQ(r.render().page(0).texts(), (QStringList{"Evolução do dia", "Texto simples"}));
}

}  // namespace
