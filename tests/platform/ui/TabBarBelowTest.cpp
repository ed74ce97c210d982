// The tabs of a tab widget inside a scroll body, shown on a bar below the body: in sight
// wherever the body is scrolled to, a click on one shows its page from the top, and the
// bar follows the pages the program shows or hides, their captions and colours, and the
// page it changes to.
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/ScrollBody.h"
#include "platform/ui/TabBarBelow.h"

namespace {

struct Formulario {
    QWidget form;
    QTabWidget* abas = nullptr;
    QTabBar* barra = nullptr;
    QPushButton* gravar = nullptr;
    QScrollArea* area = nullptr;

    Formulario()
    {
        auto* corpo = new QVBoxLayout(ui::scrollBody(&form));
        auto* cabecalho = new QPushButton(QStringLiteral("Cabeçalho"));
        cabecalho->setMinimumHeight(700);
        corpo->addWidget(cabecalho);
        abas = new QTabWidget;
        abas->setObjectName(QStringLiteral("PageControl1"));
        abas->setTabPosition(QTabWidget::South);
        for (const char* nome : {"Conta-F7", "Outras Informações-F8", "Internamento-F9"}) {
            auto* pagina = new QPushButton(QString::fromUtf8(nome));
            pagina->setMinimumHeight(300);
            abas->addTab(pagina, QString::fromUtf8(nome));
        }
        corpo->addWidget(abas);
        barra = ui::tabBarBelowScrollBody(&form, abas);
        gravar = new QPushButton(QStringLiteral("Gravar"));
        ui::barBelowScrollBody(&form, gravar);
        form.resize(800, 500);
        form.show();
        QApplication::setActiveWindow(&form);
        area = form.findChild<QScrollArea*>();
    }
};

TEST(TabBarBelow, aClickOnATabWhereItIsSeenShowsItsPageFromTheTop)
{
    Formulario f;
    ASSERT_NE(f.area, nullptr);
    EXPECT_EQ(f.barra->objectName(), QStringLiteral("PageControl1Abas"));
    EXPECT_FALSE(f.abas->tabBar()->isVisible());
    EXPECT_FALSE(f.area->isAncestorOf(f.barra));
    QScrollBar* rolagem = f.area->verticalScrollBar();
    ASSERT_GT(rolagem->maximum(), 0);
    for (const int i : {2, 1, 0}) {
        SCOPED_TRACE(i);
        rolagem->setValue(i == 0 ? rolagem->maximum() : 0);
        const QPoint centro = f.barra->tabRect(i).center();
        EXPECT_EQ(f.form.childAt(f.barra->mapTo(&f.form, centro)), f.barra);
        f.abas->currentWidget()->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(f.barra, Qt::LeftButton, {}, centro);
        QApplication::processEvents();
        EXPECT_EQ(f.abas->currentIndex(), i);
        EXPECT_TRUE(f.barra->hasFocus());
        EXPECT_EQ(rolagem->value(), std::min(rolagem->maximum(), f.abas->mapTo(f.area->widget(), QPoint()).y()));
    }
    // Wherever the body is scrolled, the bar lies above the commands, not under them.
    EXPECT_LE(f.barra->mapTo(&f.form, QPoint(0, f.barra->height())).y(), f.gravar->mapTo(&f.form, QPoint()).y());
}

// A page the program chooses, after one that was read from its top, brings the control
// of the body above the tabs that keeps the focus back into sight.
TEST(TabBarBelow, aPageTheProgramChoosesBringsTheFocusedControlAboveItBackIntoSight)
{
    Formulario f;
    QScrollBar* rolagem = f.area->verticalScrollBar();
    auto* cabecalho = f.area->widget()->findChildren<QPushButton*>().value(0);
    ASSERT_NE(cabecalho, nullptr);
    ASSERT_EQ(cabecalho->text(), QStringLiteral("Cabeçalho"));
    // A short header over tall pages: the page read from its top hides the header.
    cabecalho->setMinimumHeight(40);
    for (int i = 0; i < f.abas->count(); ++i)
        f.abas->widget(i)->setMinimumHeight(900);
    QApplication::processEvents();
    cabecalho->setFocus(Qt::OtherFocusReason);
    rolagem->setValue(0);
    f.abas->setCurrentIndex(1);
    ui::showTabsTopBelow(f.abas);
    QApplication::processEvents();
    ASSERT_EQ(rolagem->value(), std::min(rolagem->maximum(), f.abas->mapTo(f.area->widget(), QPoint()).y()));
    f.abas->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(cabecalho->hasFocus());
    EXPECT_LE(rolagem->value(), cabecalho->mapTo(f.area->widget(), QPoint()).y());
}

TEST(TabBarBelow, theBarFollowsWhatTheProgramChangesOfTheTabs)
{
    Formulario f;
    ASSERT_EQ(f.barra->count(), 3);
    EXPECT_EQ(f.barra->tabText(1), QStringLiteral("Outras Informações-F8"));
    f.abas->setCurrentIndex(2);
    EXPECT_EQ(f.barra->currentIndex(), 2);
    f.abas->setTabVisible(1, false);
    ui::refreshTabBarBelow(f.abas);
    EXPECT_FALSE(f.barra->isTabVisible(1));
    EXPECT_TRUE(f.barra->isTabVisible(2));
    f.abas->setTabVisible(1, true);
    f.abas->setTabText(2, QStringLiteral("Leito - F9"));
    f.abas->tabBar()->setTabTextColor(2, Qt::blue);
    ui::refreshTabBarBelow(f.abas);
    EXPECT_TRUE(f.barra->isTabVisible(1));
    EXPECT_EQ(f.barra->tabText(2), QStringLiteral("Leito - F9"));
    EXPECT_EQ(f.barra->tabTextColor(2), QColor(Qt::blue));
    // A tab widget without such a bar is left alone.
    QTabWidget outras;
    ui::refreshTabBarBelow(&outras);
}

}  // namespace
