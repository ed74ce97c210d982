// The tabs of a tab widget that lies inside a scroll body, kept in sight: the widget's own
// bar is hidden and a bar below the scroll area, between the body and the form's
// commands, shows its tabs, so that a tab is clicked where it is seen wherever the body is
// scrolled to, and never lies under the commands.
#pragma once

class QTabBar;
class QTabWidget;
class QWidget;

namespace ui {

// Adds the bar below the scroll area of scrollBody(form) (before the bars added after it).
// A click on a tab shows its page and scrolls the body to the top of the tab widget.
QTabBar* tabBarBelowScrollBody(QWidget* form, QTabWidget* tabs);

// The bar shows again the tabs' captions, colours and which of them are shown and enabled,
// after the program changed them (no-op for a tab widget without such a bar).
void refreshTabBarBelow(QTabWidget* tabs);

// The current page shown from its top and the focus on the bar, as a click on the page's
// tab does: for the keys that choose a page (no-op without such a bar).
void showCurrentTabBelow(QTabWidget* tabs);

// The body scrolled to the top of the tab widget once the page is laid out, the focus left
// where it is: for a page the program chose (no-op without such a bar). Any other page the
// program chooses brings a control of the body above the tabs that has the focus back into
// sight.
void showTabsTopBelow(QTabWidget* tabs);

}  // namespace ui
