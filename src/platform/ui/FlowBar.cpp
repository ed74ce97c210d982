#include "platform/ui/FlowBar.h"

#include <QResizeEvent>
#include <algorithm>

#include "platform/ui/FlowLayout.h"

namespace ui {

FlowBar::FlowBar(QWidget* parent) : QFrame(parent), flow_(new FlowLayout(this))
{
    flow_->setContentsMargins(2, 2, 2, 2);
}

int FlowBar::rowsHeight(int width) const
{
    return flow_->heightForWidth(std::max(width, flow_->minimumSize().width()));
}

int FlowBar::measuredWidth() const
{
    // Before it is shown the bar has not been given its width yet: the window's width
    // stands for it, so that the first layout does not ask for the rows of a narrow bar
    // (it asks again once the bar has its own width).
    return isVisible() ? width() : std::max(width(), window()->width());
}

QSize FlowBar::minimumSizeHint() const
{
    return {flow_->minimumSize().width(), rowsHeight(measuredWidth())};
}

QSize FlowBar::sizeHint() const
{
    return {flow_->sizeHint().width(), rowsHeight(measuredWidth())};
}

void FlowBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Another width may take another number of rows: the layout around asks again.
    if (rowsHeight(event->size().width()) != rowsHeight(event->oldSize().width()))
        updateGeometry();
}

}  // namespace ui
