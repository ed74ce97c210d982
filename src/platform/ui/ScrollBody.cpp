#include "platform/ui/ScrollBody.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

// The page of a scroll body. A scroll area gives a page whose rows wrap the height that
// page prefers at the width (tab widgets pass that preferred height on as their least);
// this one asks for its least height, so that a page that fits the area is laid out in
// the area, its commands at its foot in sight, and scrolls only when it needs more.
class ScrollPage : public QWidget {
public:
    int heightForWidth(int width) const override
    {
        if (!layout())
            return QWidget::heightForWidth(width);
        // Rows that wrap, where the page asks it, count at the width they get: their least
        // height there, never the least of a single row, or the rows below are drawn over
        // them.
        if (property(kContaLinhas).toBool() && layout()->hasHeightForWidth())
            return std::max(layout()->totalMinimumSize().height(), layout()->totalMinimumHeightForWidth(width));
        return layout()->totalMinimumSize().height();
    }

    static constexpr char kContaLinhas[] = "ws_contaLinhasQueQuebram";
};

// A page added to a tab widget after sizeToCurrentPage took it in follows the rule as
// well: it asks for no room until it is shown. The first page added becomes the current
// one, and the tab widget's change of page then gives it its room back.
class NewPageAsksNoRoom : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* page = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                page->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Scrolls a control that takes the focus into sight, unless the mouse gave it: what the
// user clicks is in sight already, and a page that moved under the pointer between the
// two clicks of a double click would take the second one elsewhere.
class FocusInSight : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            return false;
        auto* now = qobject_cast<QWidget*>(watched);
        const QRect row = currentRow(now);
        // The innermost area first: the outer ones then bring that area's part into sight.
        for (QWidget* w = now && !now->isWindow() ? now->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget() && area->widget()->isAncestorOf(now)) {
                if (row.isEmpty()) {
                    area->ensureWidgetVisible(now, 8, 8);
                    continue;
                }
                const QPoint at = static_cast<QAbstractItemView*>(now)->viewport()->mapTo(area->widget(), row.topLeft());
                area->ensureVisible(at.x(), at.y() + row.height() / 2, 8, row.height() / 2 + 8);
            }
        return false;
    }

private:
    // A grid that takes the focus is brought into sight at its current row (the row just
    // appended, say), not at its middle: a grid taller than the area would otherwise leave
    // that row out of sight. The row is in the grid's own sight first.
    static QRect currentRow(QWidget* w)
    {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        const QModelIndex index = view ? view->currentIndex() : QModelIndex();
        if (!index.isValid())
            return {};
        auto* table = qobject_cast<QTableView*>(view);
        // A grid refuses to scroll to a cell of a hidden column (a row just appended starts
        // on the key's, say): the row is scrolled to in the column seen at its left edge.
        if (table && table->isColumnHidden(index.column()) && table->columnAt(0) >= 0)
            view->scrollTo(index.siblingAtColumn(table->columnAt(0)));
        else
            view->scrollTo(index);
        if (table)
            return {0, table->rowViewportPosition(index.row()), view->viewport()->width(), table->rowHeight(index.row())};
        return view->visualRect(index);
    }
};

}  // namespace

void keepFocusInSight()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new FocusInSight(qApp));
}

QWidget* scrollBody(QWidget* form)
{
    keepFocusInSight();
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(form);
    area->setObjectName(QStringLiteral("scrollBody"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* page = new ScrollPage;
    area->setWidget(page);
    layout->addWidget(area);
    return page;
}

void sizeToCurrentPage(QTabWidget* tabs)
{
    const auto follow = [tabs] {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            const QSizePolicy::Policy p = i == tabs->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            page->setSizePolicy(p, p);
        }
        tabs->updateGeometry();
    };
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, follow);
    if (auto* pages = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        pages->installEventFilter(new NewPageAsksNoRoom(pages));
    follow();
}

void growWindowToShow(QScrollArea* area)
{
    QWidget* page = area ? area->widget() : nullptr;
    QWidget* window = area ? area->window() : nullptr;
    if (!page || !window->isVisible() || !window->screen())
        return;
    if (QLayout* layout = window->layout())
        layout->activate();
    const QRect screenArea = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QSize chrome = frame.size() - window->size();
    const QSize room = screenArea.size() - chrome;
    // The viewport without scroll bars, and room for the vertical bar beside the page: the
    // area keeps a bar it shows while the page fits only without it.
    const QSize viewport = area->maximumViewportSize();
    const int bar = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : area->verticalScrollBar()->sizeHint().width();
    const int width = std::max(
        window->width(), std::min(room.width(), window->width() + page->sizeHint().width() + bar - viewport.width()));
    const int pageWidth = viewport.width() + width - window->width() - bar;
    const int pageHeight = page->hasHeightForWidth() ? page->heightForWidth(pageWidth) : page->sizeHint().height();
    const int height =
        std::max(window->height(), std::min(room.height(), window->height() + pageHeight - viewport.height()));
    const QSize size(width, height);
    if (size == window->size())
        return;
    // Grown about its centre, then back inside the screen's area where it went past it.
    QRect grown(QPoint(0, 0), size + chrome);
    grown.moveCenter(frame.center());
    grown.moveRight(std::min(grown.right(), screenArea.right()));
    grown.moveBottom(std::min(grown.bottom(), screenArea.bottom()));
    grown.moveLeft(std::max(grown.left(), screenArea.left()));
    grown.moveTop(std::max(grown.top(), screenArea.top()));
    window->resize(size);
    window->move(grown.topLeft());
}

void wrappedRowsKeepTheirHeight(QWidget* page)
{
    if (page) {
        page->setProperty(ScrollPage::kContaLinhas, true);
        page->updateGeometry();
    }
}

void barBelowScrollBody(QWidget* form, QWidget* bar)
{
    auto* layout = qobject_cast<QVBoxLayout*>(form->layout());
    if (!layout || !bar)
        return;
    layout->setSpacing(0);
    layout->addWidget(bar);
}

}  // namespace ui
