#include "platform/ui/FlowLayout.h"

#include <QHBoxLayout>
#include <QWidget>
#include <algorithm>

namespace ui {

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing)
{
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
    invalidate();
}

void FlowLayout::insertWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    auto* item = new QWidgetItem(widget);
    items_.insert(index >= 0 && index <= items_.size() ? index : items_.size(), item);
    invalidate();
}

QHBoxLayout* FlowLayout::addGroup()
{
    auto* grupo = new QWidget(parentWidget());
    auto* linha = new QHBoxLayout(grupo);
    linha->setContentsMargins(0, 0, 0, 0);
    addWidget(grupo);
    return linha;
}

int FlowLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // The widest control alone on its row; in height one row: the rows a width needs come
    // from heightForWidth, which the layouts and scroll areas around ask at the width they
    // give (the height at the narrowest width would make a window ask for more than a
    // small screen's area and put its commands out of sight).
    const QMargins m = contentsMargins();
    int width = 0;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty())
            width = std::max(width, minimumItemWidth(*item));
    width += m.left() + m.right();
    return {width, sizeHint().height()};
}

QSize FlowLayout::sizeHint() const
{
    // Everything on one row.
    const QMargins m = contentsMargins();
    int width = 0;
    int height = 0;
    bool first = true;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize s = item->sizeHint();
        width += s.width() + (first ? 0 : horizontalSpacing_);
        height = std::max(height, s.height());
        first = false;
    }
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::minimumItemWidth(const QLayoutItem& item)
{
    // A control keeps its whole caption; a group that wraps itself can narrow down to its own minimum.
    return item.hasHeightForWidth() ? item.minimumSize().width() : item.sizeHint().width();
}

int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    bool rowEmpty = true;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        QSize s = item->sizeHint();
        // A group wider than the whole row takes the row and wraps inside it.
        if (s.width() > area.width() && item->hasHeightForWidth()) {
            s.setWidth(std::max(area.width(), minimumItemWidth(*item)));
            s.setHeight(item->heightForWidth(s.width()));
        }
        // A control that does not fit goes to the next row, unless it is alone on its row.
        if (!rowEmpty && x + s.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + verticalSpacing_;
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + horizontalSpacing_;
        rowHeight = std::max(rowHeight, s.height());
        rowEmpty = false;
    }
    return y + rowHeight - rect.y() + m.bottom();
}

}  // namespace ui
