/*
 * Turns the row on each page change, and once at the call; bottom to top puts its last part
 * uppermost.
 */
#include "platform/ui/StackWhilePageShows.h"

#include <QBoxLayout>
#include <QTabWidget>

namespace ui {

void stackWhilePageShows(QBoxLayout* row, QTabWidget* tabs, QWidget* page)
{
    const auto follow = [row, tabs, page] {
        row->setDirection(tabs->currentWidget() == page ? QBoxLayout::BottomToTop : QBoxLayout::LeftToRight);
    };
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, follow);
    follow();
}

}  // namespace ui
