// The prescription window fits the width of the main window's desk area on a 1366x768
// screen: on every tab its rows of commands wrap instead of widening it, so that nothing
// of it (the new-medication button beside the grid, the commands of the bottom bar) lies
// right of the area where only a sideways scroll would reach it.
#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "NotaMedFixture.h"
#include "platform/ui/testing/AreaDasMesas.h"

namespace {

using notamedtest::NotaMedTest;

using uitest::assentaLayouts;
constexpr int kLarguraArea = uitest::kLarguraDaAreaDasMesas;
// The height the desk area leaves the window.
constexpr int kAlturaArea = 620;

// The controls of the window that reach past its right edge: named in the failure.
QStringList alemDaBorda(QWidget& janela)
{
    QStringList r;
    for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&janela) || b->text().isEmpty())
            continue;
        const int fim = b->mapTo(&janela, QPoint(b->width(), 0)).x();
        if (fim > janela.width())
            r << QStringLiteral("%1 '%2': %3").arg(b->objectName(), b->text()).arg(fim);
    }
    return r;
}

class NotaMedTamanho : public NotaMedTest {};

TEST_F(NotaMedTamanho, everyTabFitsTheWidthOfTheDeskAreaOfA1366Screen)
{
    const int cps = atendimento(3);
    prescricao(cps);
    TCad_NotaMed& f = abre(cps);
    f.resize(kLarguraArea, kAlturaArea);
    f.show();
    assentaLayouts();
    auto* rolagem = f.findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    ASSERT_NE(rolagem, nullptr);
    for (int i = 0; i < f.PageControl1()->count(); ++i) {
        SCOPED_TRACE(f.PageControl1()->tabText(i).toStdString());
        f.PageControl1()->setCurrentIndex(i);
        assentaLayouts();
        EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0)
            << "a página pede " << rolagem->widget()->minimumSizeHint().width() << " px";
        EXPECT_TRUE(alemDaBorda(f).isEmpty()) << alemDaBorda(f).join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
