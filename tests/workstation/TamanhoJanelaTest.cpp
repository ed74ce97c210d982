// The main window fits a 1366x768 screen and keeps the size it was given: a desk larger
// than its area scrolls inside it, and long texts in the header and the status bar do
// not widen it.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "PrincipalFixture.h"
#include "workstation/xPrincipal.h"

namespace principaltest {
namespace {

using TamanhoJanela = PrincipalTest;

constexpr QSize kTela(1366, 768);
// The window manager's title bar and frame around the window.
constexpr int kMoldura = 40;

void cabeNaTela(const QSize& s)
{
    EXPECT_LE(s.width(), kTela.width());
    EXPECT_LE(s.height(), kTela.height() - kMoldura);
}

// The layouts' pending requests, without the rest of the event loop (the login's timer).
void assentaLayouts()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

TEST_F(TamanhoJanela, fitsTheScreenAndDoesNotGrowWithADeskOrLongTexts)
{
    criaPrincipal();
    Principal->resize(kTela.width(), kTela.height() - kMoldura);
    Principal->show();
    assentaLayouts();
    {
        SCOPED_TRACE("aberta");
        cabeNaTela(Principal->minimumSizeHint());
        cabeNaTela(Principal->minimumSize());
    }

    // A desk whose controls need more than the area, maximised in it as the desks open.
    auto* mesa = new QWidget;
    mesa->setMinimumSize(2617, 1400);
    Principal->AreaCentral->setCurrentWidget(Principal->AreaMDI);
    QMdiSubWindow* janela = Principal->AreaMDI->addSubWindow(mesa);
    janela->showMaximized();
    const QString longo = QString(300, QLatin1Char('X'));
    for (QLabel* l : {Principal->NomePaciente, Principal->w_Aviso, Principal->lblStatusSaida, Principal->w_Arquivos,
                      Principal->w_UsuarioNome, Principal->w_Temperatura, Principal->LabelTopo})
        l->setText(longo);
    assentaLayouts();
    {
        SCOPED_TRACE("com a mesa e os textos longos");
        cabeNaTela(Principal->minimumSizeHint());
        cabeNaTela(Principal->minimumSize());
        cabeNaTela(Principal->size());
    }
    // What the desk needs beyond the area is reached by scrolling.
    EXPECT_TRUE(Principal->AreaMDI->horizontalScrollBar()->isVisible());
    EXPECT_GT(Principal->AreaMDI->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(Principal->AreaMDI->verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace principaltest
