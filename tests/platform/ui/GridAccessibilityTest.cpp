// A data grid as the accessibility layer tells it: the column titles and the rows in view
// (with the current row wherever it is), not every cell of every row; the table's counts
// are the whole list's; the current cell, reached by the keyboard, is the child the focus
// event names (the grid's own numbering of its children), with its value, its column's
// title and its row's; scrolling brings the other rows in.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <algorithm>

#include "fixtures/Wards.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridAccessibility.h"

namespace {

constexpr int kMaisSetores = 60;

class GridAccessibility : public support::WardsTest {
protected:
    void SetUp() override
    {
        WardsTest::SetUp();
        for (int i = 0; i < kMaisSetores; ++i)
            db::exec(db(), "INSERT INTO SETORES (CODIGO, NOME) VALUES (:C, :N)",
                     {{"C", 100 + i}, {"N", QStringLiteral("Setor %1").arg(100 + i)}});
        db().defaultTransaction().commit();
        ds->open();
        grid = std::make_unique<ui::DBGrid>(source.get());
        grid->resize(600, 260);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        grid->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        grid.reset();
        WardsTest::TearDown();
    }

    QAccessibleInterface* tabela() const { return QAccessible::queryAccessibleInterface(grid.get()); }
    int colunas() const { return grid->model()->columnCount(); }
    int linhasAVista() const
    {
        int n = 0;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->visualRect(grid->model()->index(r, 0)).intersects(grid->viewport()->rect()))
                ++n;
        return n;
    }
    // The texts of the cells the grid's accessible hands out, in its order.
    QStringList celulas() const
    {
        QStringList saida;
        QAccessibleInterface* t = tabela();
        for (int i = 0; i < t->childCount(); ++i)
            if (QAccessibleInterface* c = t->child(i); c && c->role() == QAccessible::Cell)
                saida << c->text(QAccessible::Name);
        return saida;
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid.get(), k, m); }

    std::unique_ptr<ui::DBGrid> grid;
};

}  // namespace

TEST_F(GridAccessibility, theGridTellsItsTitlesAndTheRowsInViewAndCountsTheWholeList)
{
    QAccessibleInterface* t = tabela();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->tableInterface(), nullptr);
    const int total = grid->model()->rowCount();
    ASSERT_EQ(total, 3 + kMaisSetores);
    EXPECT_EQ(t->tableInterface()->rowCount(), total);
    EXPECT_EQ(t->tableInterface()->columnCount(), colunas());
    const int vistas = linhasAVista();
    ASSERT_GT(vistas, 2);
    ASSERT_LT(vistas, total);
    EXPECT_EQ(t->childCount(), colunas() + vistas * (colunas() + 1));
    // The titles first, then each row's title and cells; every child of a column in view is
    // showing (those scrolled out sideways are not).
    EXPECT_EQ(t->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(t->child(1)->text(QAccessible::Name), "NOME");
    EXPECT_EQ(t->child(colunas())->role(), QAccessible::RowHeader);
    EXPECT_EQ(t->child(colunas() + 1 + 1)->text(QAccessible::Name), "Enfermaria");
    for (int i = 0; i < t->childCount(); ++i) {
        QAccessibleInterface* c = t->child(i);
        ASSERT_NE(c, nullptr) << i;
        const bool aVista = QRect(grid->mapToGlobal(QPoint(0, 0)), grid->size()).intersects(c->rect());
        EXPECT_EQ(c->state().invisible, !aVista) << i;
        if (c->role() != QAccessible::ColumnHeader && c->tableCellInterface() && c->tableCellInterface()->columnIndex() < 2) {
            EXPECT_TRUE(aVista) << i;
        }
        EXPECT_EQ(c->parent(), t);
        EXPECT_EQ(t->indexOfChild(c), i);
        EXPECT_EQ(t->child(i), c) << "the same child asked twice is the same object";
    }
    EXPECT_EQ(t->child(t->childCount()), nullptr);
    // A cell out of view is still reached through the table, told not showing and not a child.
    QAccessibleInterface* ultima = t->tableInterface()->cellAt(total - 1, 1);
    ASSERT_NE(ultima, nullptr);
    EXPECT_EQ(ultima->text(QAccessible::Name), QStringLiteral("Setor %1").arg(99 + kMaisSetores));
    EXPECT_TRUE(ultima->state().invisible);
    EXPECT_EQ(t->indexOfChild(ultima), -1);
    // A column the grid hides is not told either.
    grid->setColumnHidden(2, true);
    EXPECT_EQ(t->childCount(), colunas() - 1 + vistas * colunas());
    for (int i = 0; i < t->childCount(); ++i) {
        QAccessibleInterface* c = t->child(i);
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(t->indexOfChild(c), i);
        if (QAccessibleTableCellInterface* celula = c->tableCellInterface()) {
            EXPECT_NE(celula->columnIndex(), 2);
        }
    }
    EXPECT_EQ(t->indexOfChild(t->tableInterface()->cellAt(0, 2)), -1);
}

TEST_F(GridAccessibility, theCurrentCellReachedByTheKeyboardIsTheFocusedChildWithItsTitles)
{
    tecla(Qt::Key_Right);
    for (int i = 0; i < 40; ++i)
        tecla(Qt::Key_Down);
    QApplication::processEvents();
    QAccessibleInterface* t = tabela();
    const QModelIndex atual = grid->currentIndex();
    ASSERT_EQ(atual.row(), 40);
    ASSERT_EQ(atual.column(), 1);
    QAccessibleInterface* foco = t->focusChild();
    ASSERT_NE(foco, nullptr);
    EXPECT_EQ(foco->text(QAccessible::Name), "Setor 137");
    EXPECT_TRUE(foco->state().focused);
    EXPECT_FALSE(foco->state().invisible);
    QAccessibleTableCellInterface* celula = foco->tableCellInterface();
    ASSERT_NE(celula, nullptr);
    EXPECT_EQ(celula->rowIndex(), 40);
    EXPECT_EQ(celula->columnIndex(), 1);
    ASSERT_EQ(celula->columnHeaderCells().size(), 1);
    EXPECT_EQ(celula->columnHeaderCells()[0]->text(QAccessible::Name), "NOME");
    ASSERT_EQ(celula->rowHeaderCells().size(), 1);
    EXPECT_EQ(celula->table(), t);
    const int indice = t->indexOfChild(foco);
    ASSERT_GE(indice, 0);
    EXPECT_EQ(t->child(indice), foco);
    EXPECT_EQ(ui::accessibleChildOfCell(*grid, atual), indice);
}

TEST_F(GridAccessibility, scrollingBringsTheOtherRowsInAndKeepsTheCurrentOne)
{
    const QStringList antes = celulas();
    ASSERT_TRUE(antes.contains("Enfermaria"));
    // The current row (the first) scrolled out of view by the bar, as the mouse does.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QStringList depois = celulas();
    EXPECT_TRUE(depois.contains(QStringLiteral("Setor %1").arg(99 + kMaisSetores)));
    EXPECT_TRUE(depois.contains("Enfermaria")) << "the current row stays a child";
    EXPECT_FALSE(depois.contains("UTI"));
    QAccessibleInterface* t = tabela();
    EXPECT_TRUE(t->focusChild()->state().invisible);
    EXPECT_GE(t->indexOfChild(t->focusChild()), 0);
    EXPECT_EQ(t->childCount(), colunas() + (linhasAVista() + 1) * (colunas() + 1));
}

TEST_F(GridAccessibility, aCellFollowsItsRowWhenRowsAreReadAgainAndGoesWithIt)
{
    QAccessibleInterface* t = tabela();
    QAccessibleInterface* uti = t->tableInterface()->cellAt(1, 1);
    ASSERT_EQ(uti->text(QAccessible::Name), "UTI");
    db::exec(db(), "DELETE FROM SETORES WHERE CODIGO = 1");
    db().defaultTransaction().commit();
    ds->close();
    ds->open();
    QApplication::processEvents();
    // Read again, the grid's cells are new ones, each telling its own row's value.
    for (int i = 0; i < t->childCount(); ++i) {
        QAccessibleInterface* c = t->child(i);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->isValid());
        if (c->role() == QAccessible::Cell) {
            EXPECT_EQ(c->text(QAccessible::Name),
                      grid->model()->index(c->tableCellInterface()->rowIndex(), c->tableCellInterface()->columnIndex()).data().toString());
        }
    }
    EXPECT_EQ(t->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), "UTI");
}
