/*
 * Checks a grid whose ATIVO column is drawn as a check box over a stored text value. Each test
 * calls open(), which writes the starting value to ward 1, opens the data set and builds the grid;
 * it then sends mouse and key events and compares the stored value with the one expected. The data
 * set's state is checked as well, since a toggle must be posted at once and leave nothing in edit.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "fixtures/Wards.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/testing/QtPrinters.h"

namespace {

// Wards with their NOME and ATIVO columns; ATIVO is a check-box column.
class CheckGrid : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
    }
    void TearDown() override
    {
        // The grid goes first, while the data source it is attached to still exists.
        grid.reset();
        WardsTest::TearDown();
    }
    // Opens the grid with ATIVO of ward 1 set to `value` (null for an empty QVariant).
    TCheckDBGrid& open(const QVariant& value, const QString& valueChecked = "S")
    {
        // Written before the data set opens, so that the rows it fetches already hold the value.
        db::exec(db(), "UPDATE SETORES SET ATIVO = :A WHERE CODIGO = 1", {{"A", value}});
        ds->open();
        grid = std::make_unique<TCheckDBGrid>();
        grid->addColumn("NOME", "Nome", 200);
        check = &grid->addColumn("ATIVO", "Ativo", 50);
        check->setCheck(true);
        check->setValueChecked(valueChecked);
        grid->setDataSource(source.get());
        grid->resize(400, 200);
        grid->show();
        grid->setFocus();
        return *grid;
    }
    void clickCheck(int row)
    {
        // Column 1 is ATIVO, the second one added. visualRect() answers in viewport coordinates,
        // hence the click on the viewport and not on the grid.
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    QString ativo(int codigo) { return stored("ATIVO", codigo).toString(); }

    std::unique_ptr<TCheckDBGrid> grid;
    // Refers to a column of the grid opened last; open() sets it anew, and it must not be used
    // once the grid is reset.
    TCheckColumn* check = nullptr;
};

}  // namespace

TEST_F(CheckGrid, clickAndSpaceToggleAndPostAtOnce)
{
    struct Case {
        QVariant before;
        QString valueChecked;
        bool drawnChecked;
        QString after;
    };
    const Case cases[] = {
        {"N", "S", false, "S"},
        {"S", "S", true, "N"},
        {QVariant(), "S", false, "S"},   // empty value: becomes checked
        {"Q", "S", false, "S"},          // in neither list: becomes checked
        {"x", "S;X", true, "N"},         // drawn and toggled by the list, case aside
        {"S", "S;X", true, "N"},
    };
    // Traced for "x" with the list "S;X": drawn checked, the click stores "N", then the space bar
    // stores "S", the first entry of the list and not the "X" it began with. "Q" with "S" starts
    // unchecked, so the click stores "S" and the space bar "N".
    for (const Case& c : cases) {
        SCOPED_TRACE((c.before.toString() + " / " + c.valueChecked).toStdString());
        open(c.before, c.valueChecked);
        EXPECT_EQ(grid->isChecked(grid->model()->index(0, 1)), c.drawnChecked);
        clickCheck(0);
        EXPECT_EQ(ds->state(), db::State::Browse);
        EXPECT_EQ(ativo(1), c.after);
        QTest::keyClick(grid.get(), Qt::Key_Space);
        EXPECT_EQ(ativo(1), c.after == "S" ? "N" : "S");
        // Run by hand so that each case gets a fresh fixture; the closing SetUp() leaves one for
        // the framework's own TearDown().
        TearDown();
        SetUp();
    }
}

TEST_F(CheckGrid, clickOnAnotherRowMovesThereAndTogglesThatRow)
{
    open("S");
    // The move must come before the toggle: done the other way round, ward 1 would turn to "N".
    clickCheck(1);   // UTI holds N
    EXPECT_EQ(ds->field("CODIGO").asInteger(), 2);
    EXPECT_EQ(ativo(2), "S");
    EXPECT_EQ(ativo(1), "S");
}

TEST_F(CheckGrid, readOnlyColumnIgnoresClickAndSpace)
{
    open("N");
    check->readOnly = true;
    clickCheck(0);
    QTest::keyClick(grid.get(), Qt::Key_Space);
    EXPECT_EQ(ativo(1), "N");
    EXPECT_EQ(ds->state(), db::State::Browse);

    // With the column writable again, the field's own readOnly is the one that must stop the
    // click.
    check->readOnly = false;
    ds->field("ATIVO").readOnly = true;
    clickCheck(0);
    EXPECT_EQ(ativo(1), "N");
}

TEST_F(CheckGrid, checkColumnsNeverOpenAnEditor)
{
    open("N");
    grid->setCurrentIndex(grid->model()->index(0, 1));
    EXPECT_FALSE(grid->editingEnabled()) << "entering a check-box column switches in-place editing off";
    // A letter and F2 are the usual ways into an editor; neither may create a line edit here.
    QTest::keyClick(grid.get(), Qt::Key_A);
    QTest::keyClick(grid.get(), Qt::Key_F2);
    EXPECT_EQ(grid->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(ativo(1), "N");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_TRUE(grid->editingEnabled()) << "leaving it switches editing back on";
    QTest::keyClick(grid.get(), Qt::Key_F2);
    EXPECT_NE(grid->findChild<QLineEdit*>(), nullptr) << "text columns still edit in place";
}

TEST_F(CheckGrid, downOnTheLastRowLeavesNoNewRow)
{
    open("N");
    EXPECT_FALSE(grid->AllowAppend());
    // From the last row, Down could append a record; both the grid and the table must keep their
    // three.
    ds->last();
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(ds->state(), db::State::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(wardCount(), 3);
}

TEST_F(CheckGrid, valueListsIgnoreBlanksAndCase)
{
    open("N");
    EXPECT_TRUE(grid->ValorNaLista("S; X ;Y", "x"));
    EXPECT_TRUE(grid->ValorNaLista(" s ", "S"));
    EXPECT_FALSE(grid->ValorNaLista("S;X", "N"));
    // Entries are compared whole: "SX" is neither "S" nor "X", though both its letters are in the
    // list.
    EXPECT_FALSE(grid->ValorNaLista("S;X", "SX"));
}
