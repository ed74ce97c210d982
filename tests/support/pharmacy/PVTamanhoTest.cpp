// The product request window fits the main window's desk area on a 1366x768 screen: on
// every tab its body needs no sideways scroll, and what is taller than the area scrolls
// inside the window instead of taking the window past the screen.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "PVFixture.h"

namespace farmaciatest {
namespace {

// The main window 1366 wide, less its side panel (215) and the frames of the desk area
// and of the maximised window; the height the area leaves it.
constexpr int kLarguraArea = 1366 - 215 - 20;
constexpr int kAlturaArea = 620;

void assentaLayouts()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The controls wider than the area: named in the failure.
QStringList largos(const QWidget& janela)
{
    QStringList r;
    for (const QWidget* w : janela.findChildren<QWidget*>())
        if (w->isVisibleTo(&janela) && w->minimumSizeHint().width() > kLarguraArea)
            r << QStringLiteral("%1 (%2): %3")
                     .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                     .arg(w->minimumSizeHint().width());
    return r;
}

class PVTamanhoTest : public PVTest {};

TEST_F(PVTamanhoTest, everyTabFitsTheDeskAreaOfA1366Screen)
{
    abre();
    pv->resize(kLarguraArea, kAlturaArea);
    pv->show();
    assentaLayouts();
    auto* rolagem = pv->findChild<QScrollArea*>(QStringLiteral("scrollBody"));
    ASSERT_NE(rolagem, nullptr);
    for (int i = 0; i < pv->PageControl1->count(); ++i) {
        SCOPED_TRACE(pv->PageControl1->tabText(i).toStdString());
        pv->PageControl1->setCurrentIndex(i);
        assentaLayouts();
        EXPECT_LE(pv->minimumSizeHint().width(), kLarguraArea);
        EXPECT_LE(pv->minimumSizeHint().height(), kAlturaArea);
        EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0) << largos(*pv).join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
}  // namespace farmaciatest
