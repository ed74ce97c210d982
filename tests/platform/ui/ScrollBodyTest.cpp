// A form whose body needs more room than it is given asks for little room itself, and its
// body scrolls into view, every control of it still the form's own.
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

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

}  // namespace
