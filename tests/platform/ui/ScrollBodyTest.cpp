// A form whose body needs more room than it is given asks for little room itself, and its
// body scrolls into view, every control of it still the form's own.
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>

#include "platform/ui/ScrollBody.h"

namespace {

TEST(ScrollBody, aFormLargerThanItsRoomScrollsInsteadOfGrowing)
{
    QWidget form;
    auto* corpo = new QVBoxLayout(ui::scrollBody(&form));
    auto* largo = new QPushButton(QStringLiteral("Gravar"));
    largo->setMinimumSize(1800, 1200);
    corpo->addWidget(largo);

    EXPECT_TRUE(form.isAncestorOf(largo));
    EXPECT_LT(form.minimumSizeHint().width(), 400);
    EXPECT_LT(form.minimumSizeHint().height(), 400);

    form.resize(1000, 600);
    form.show();
    auto* area = form.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(form.size(), QSize(1000, 600));
    EXPECT_GE(area->horizontalScrollBar()->maximum(), 800);
    EXPECT_GE(area->verticalScrollBar()->maximum(), 600);

    // Scrolled to the far corner, the control's last pixel is in view.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QPoint canto = largo->mapTo(area->viewport(), QPoint(largo->width() - 1, largo->height() - 1));
    EXPECT_TRUE(area->viewport()->rect().contains(canto));
}

TEST(ScrollBody, aBodyThatFitsFillsTheFormWithoutScrollBars)
{
    QWidget form;
    QWidget* pagina = ui::scrollBody(&form);
    auto* corpo = new QVBoxLayout(pagina);
    corpo->addWidget(new QPushButton(QStringLiteral("Gravar")));
    form.resize(800, 500);
    form.show();
    auto* area = form.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(pagina->size(), area->viewport()->size());
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
}

// A tab widget asks for the height of the page shown, whether its pages were added before
// or after it took the rule: a tall page behind its tab takes no room until it is chosen.
TEST(ScrollBody, aTabWidgetAsksForTheRoomOfThePageShownOnly)
{
    for (const bool pagesFirst : {true, false}) {
        SCOPED_TRACE(pagesFirst ? "pages added first" : "pages added after the rule");
        QTabWidget tabs;
        // The tall page's height is its content's, as a form's page is.
        auto* alta = new QWidget;
        auto* conteudo = new QWidget(alta);
        conteudo->setMinimumSize(300, 1200);
        (new QVBoxLayout(alta))->addWidget(conteudo);
        auto* baixa = new QPushButton(QStringLiteral("Incluir"));
        const auto addPages = [&] {
            tabs.addTab(baixa, QStringLiteral("Curta"));
            tabs.addTab(alta, QStringLiteral("Alta"));
        };
        if (pagesFirst)
            addPages();
        ui::sizeToCurrentPage(&tabs);
        if (!pagesFirst)
            addPages();
        EXPECT_LT(tabs.minimumSizeHint().height(), 400);
        tabs.setCurrentWidget(alta);
        EXPECT_GE(tabs.minimumSizeHint().height(), 1200);
        tabs.setCurrentWidget(baixa);
        EXPECT_LT(tabs.minimumSizeHint().height(), 400);
    }
}

// A box the keyboard or the program gives the focus to is scrolled into sight; one the
// user clicks is in sight already, and the page stays where it is, so that the second
// click of a double click meets what the first one did.
TEST(ScrollBody, theFocusScrollsItsControlIntoSightUnlessAClickGaveIt)
{
    QWidget form;
    auto* corpo = new QVBoxLayout(ui::scrollBody(&form));
    auto* alto = new QPushButton(QStringLiteral("Acima"));
    alto->setMinimumHeight(900);
    corpo->addWidget(alto);
    auto* baixo = new QPushButton(QStringLiteral("Gravar"));
    corpo->addWidget(baixo);
    form.resize(600, 400);
    form.show();
    QApplication::setActiveWindow(&form);
    auto* area = form.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QScrollBar* barra = area->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);

    struct Caso {
        Qt::FocusReason motivo;
        bool rola;
    };
    for (const Caso c : {Caso{Qt::TabFocusReason, true}, Caso{Qt::OtherFocusReason, true},
                         Caso{Qt::MouseFocusReason, false}}) {
        SCOPED_TRACE(static_cast<int>(c.motivo));
        alto->setFocus(Qt::OtherFocusReason);
        barra->setValue(0);
        baixo->setFocus(c.motivo);
        ASSERT_TRUE(baixo->hasFocus());
        const QRect onde(baixo->mapTo(area->viewport(), QPoint(0, 0)), baixo->size());
        EXPECT_EQ(area->viewport()->rect().contains(onde), c.rola);
        EXPECT_EQ(barra->value() > 0, c.rola);
    }
}

// A form whose scrolled body holds a button and, under it, a grid of 40 rows, shown and
// active: `ajusta` sizes the grid before the form is laid out.
struct CorpoComGrade {
    explicit CorpoComGrade(const std::function<void(QTableView&)>& ajusta)
    {
        auto* corpo = new QVBoxLayout(ui::scrollBody(&form));
        antes = new QPushButton(QStringLiteral("Incluir Item"));
        corpo->addWidget(antes);
        grade = new QTableView;
        grade->setModel(&linhas);
        ajusta(*grade);
        corpo->addWidget(grade);
        form.resize(600, 400);
        form.show();
        QApplication::setActiveWindow(&form);
        area = form.findChild<QScrollArea*>();
    }

    // The focus given to the grid on that row and column, from the button above it;
    // `entao` runs once the button has the focus.
    void focoNaGrade(int linha, int coluna, const std::function<void()>& entao = {})
    {
        antes->setFocus(Qt::OtherFocusReason);
        if (entao)
            entao();
        grade->setCurrentIndex(linhas.index(linha, coluna));
        grade->setFocus(Qt::OtherFocusReason);
    }

    QWidget form;
    QStandardItemModel linhas{40, 3};
    QPushButton* antes = nullptr;
    QTableView* grade = nullptr;
    QScrollArea* area = nullptr;
};

// A grid taller than the area that takes the focus is scrolled to its current row, the
// last one (just appended) or the first, not to its middle.
TEST(ScrollBody, aGridTakingTheFocusIsScrolledToItsCurrentRow)
{
    CorpoComGrade f([](QTableView& g) {
        g.setMinimumHeight(g.verticalHeader()->length() + g.horizontalHeader()->height() + 4);
    });
    ASSERT_NE(f.area, nullptr);
    ASSERT_GT(f.area->verticalScrollBar()->maximum(), 600);
    for (const int linha : {39, 0, 20}) {
        SCOPED_TRACE(linha);
        f.focoNaGrade(linha, 1, [&] {
            f.area->verticalScrollBar()->setValue(linha == 0 ? f.area->verticalScrollBar()->maximum() : 0);
        });
        const QRect celula = f.grade->visualRect(f.linhas.index(linha, 1));
        const QRect onde(f.grade->viewport()->mapTo(f.area->viewport(), celula.topLeft()), celula.size());
        EXPECT_TRUE(f.area->viewport()->rect().contains(onde)) << onde.y();
    }
}

// A grid shorter than its rows scrolls itself to the current row first, even when that
// row's current cell lies in a hidden column (a grid's key column, say).
TEST(ScrollBody, aShortGridShowsItsCurrentRowWhoseCellIsInAHiddenColumn)
{
    CorpoComGrade f([](QTableView& g) {
        g.setColumnHidden(0, true);
        g.setFixedHeight(150);
    });
    ASSERT_NE(f.area, nullptr);
    f.focoNaGrade(39, 0);
    const QRect linha(0, f.grade->rowViewportPosition(39), f.grade->viewport()->width(), f.grade->rowHeight(39));
    EXPECT_TRUE(f.grade->viewport()->rect().contains(linha)) << linha.y();
    const QRect onde(f.grade->viewport()->mapTo(f.area->viewport(), linha.topLeft()), linha.size());
    EXPECT_TRUE(f.area->viewport()->rect().contains(onde)) << onde.y();
}

}  // namespace
