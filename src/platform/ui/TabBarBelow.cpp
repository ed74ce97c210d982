#include "platform/ui/TabBarBelow.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/ScrollBody.h"

namespace ui {

namespace {

const char* const kBarProperty = "ui.tabBarBelow";

class TabBarBelow : public QTabBar {
public:
    TabBarBelow(QTabWidget* tabs, QWidget* parent) : QTabBar(parent), tabs_(tabs)
    {
        setObjectName(tabs->objectName() + QStringLiteral("Abas"));
        setShape(tabs->tabPosition() == QTabWidget::South ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
        setExpanding(false);
        setUsesScrollButtons(true);
        // A click on a tab takes the focus, as a click on the tab widget's own tabs would:
        // the focus never stays on a control of the page just hidden, nor moves on to one
        // out of sight, and the arrow keys then move between the tabs.
        setFocusPolicy(Qt::StrongFocus);
        refresh();
        connect(this, &QTabBar::currentChanged, this, [this](int i) {
            if (tabs_ && i >= 0 && i != tabs_->currentIndex())
                tabs_->setCurrentIndex(i);
        });
        connect(this, &QTabBar::tabBarClicked, this, [this](int i) {
            if (i >= 0)
                showPageSoon(i);
        });
        connect(tabs, &QTabWidget::currentChanged, this, [this] {
            refresh();
            keepFocusInSight();
        });
    }

    void refresh()
    {
        if (!tabs_)
            return;
        const QSignalBlocker quiet(this);
        while (count() > tabs_->count())
            removeTab(count() - 1);
        while (count() < tabs_->count())
            addTab(QString());
        for (int i = 0; i < count(); ++i) {
            setTabText(i, tabs_->tabText(i));
            setTabToolTip(i, tabs_->tabToolTip(i));
            setTabVisible(i, tabs_->isTabVisible(i));
            setTabEnabled(i, tabs_->isTabEnabled(i));
            setTabTextColor(i, tabs_->tabBar()->tabTextColor(i));
        }
        setCurrentIndex(tabs_->currentIndex());
    }

    // After the page was changed and laid out (the bar tells of a click before it changes
    // the page), while that page is still the one shown: a page chosen meanwhile keeps the
    // body as it chose it.
    void showPageSoon(int pagina)
    {
        QMetaObject::invokeMethod(
            this,
            [this, pagina] {
                if (tabs_ && tabs_->currentIndex() == pagina)
                    showTabsTop();
            },
            Qt::QueuedConnection);
    }

private:
    // A page the program chose leaves the focus where it is: a control of the body above the
    // tabs that has it is brought back into sight, however an earlier page left the body
    // scrolled (a page that asks to be read from its top is scrolled to after this).
    void keepFocusInSight()
    {
        QWidget* foco = QApplication::focusWidget();
        if (!tabs_ || !foco || tabs_->isAncestorOf(foco))
            return;
        for (QWidget* w = tabs_->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget() && area->widget()->isAncestorOf(tabs_)) {
                if (area->widget()->isAncestorOf(foco))
                    area->ensureWidgetVisible(foco, 8, 8);
                return;
            }
    }

    // The page just chosen is read from its top, not from wherever the body was.
    void showTabsTop()
    {
        for (QWidget* w = tabs_ ? tabs_->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget() && area->widget()->isAncestorOf(tabs_)) {
                area->verticalScrollBar()->setValue(tabs_->mapTo(area->widget(), QPoint(0, 0)).y());
                return;
            }
    }

    QPointer<QTabWidget> tabs_;
};

}  // namespace

QTabBar* tabBarBelowScrollBody(QWidget* form, QTabWidget* tabs)
{
    auto* bar = new TabBarBelow(tabs, form);
    tabs->tabBar()->hide();
    tabs->setProperty(kBarProperty, QVariant::fromValue<QObject*>(bar));
    QObject::connect(bar, &QObject::destroyed, tabs, [tabs] { tabs->setProperty(kBarProperty, QVariant()); });
    barBelowScrollBody(form, bar);
    return bar;
}

namespace {

TabBarBelow* barOf(QTabWidget* tabs)
{
    return dynamic_cast<TabBarBelow*>(tabs ? tabs->property(kBarProperty).value<QObject*>() : nullptr);
}

}  // namespace

void refreshTabBarBelow(QTabWidget* tabs)
{
    if (TabBarBelow* bar = barOf(tabs))
        bar->refresh();
}

void showTabsTopBelow(QTabWidget* tabs)
{
    if (TabBarBelow* bar = barOf(tabs))
        bar->showPageSoon(tabs->currentIndex());
}

void showCurrentTabBelow(QTabWidget* tabs)
{
    if (TabBarBelow* bar = barOf(tabs)) {
        bar->refresh();
        bar->setFocus(Qt::TabFocusReason);
        bar->showPageSoon(tabs->currentIndex());
    }
}

}  // namespace ui
