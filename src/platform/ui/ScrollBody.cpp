#include "platform/ui/ScrollBody.h"

#include <QApplication>
#include <QFrame>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ui {

void keepFocusInSight()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        // The innermost area first: the outer ones then bring that area's part into sight.
        for (QWidget* w = now ? now->parentWidget() : nullptr; w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w); area && area->widget() && area->widget()->isAncestorOf(now))
                area->ensureWidgetVisible(now, 8, 8);
    });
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
    auto* page = new QWidget;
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
    follow();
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
