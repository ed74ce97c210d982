// The product request window fits the main window's desk area on a 1366x768 screen: on
// every tab its body needs no sideways scroll, and what is taller than the area scrolls
// inside the window instead of taking the window past the screen.
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "PVFixture.h"
#include "platform/ui/testing/AreaDasMesas.h"

namespace farmaciatest {
namespace {

using uitest::assentaLayouts;
using uitest::largosDemais;
constexpr int kLarguraArea = uitest::kLarguraDaAreaDasMesas;
// The height the desk area leaves the window.
constexpr int kAlturaArea = 620;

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
        EXPECT_EQ(rolagem->horizontalScrollBar()->maximum(), 0) << largosDemais(*pv, true).join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
}  // namespace farmaciatest
