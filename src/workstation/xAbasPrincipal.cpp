/*
 * Sizes the tabs by their captions and leaves the painting to the desenhaAba callback, or to Qt
 * when none is set.
 */
#include "workstation/xAbasPrincipal.h"

#include <QPainter>

TAbasPrincipal::TAbasPrincipal(QWidget* parent) : QTabBar(parent)
{
    // Move events must arrive with no button pressed for the hover colour to work.
    setMouseTracking(true);
    setDrawBase(false);
    setExpanding(false);
}

QSize TAbasPrincipal::tabSizeHint(int index) const
{
    QSize s = QTabBar::tabSizeHint(index);
    s.setHeight(40);
    s.setWidth(fontMetrics().horizontalAdvance(tabText(index)) + 32);
    return s;
}

void TAbasPrincipal::paintEvent(QPaintEvent* event)
{
    if (!desenhaAba) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    for (int i = 0; i < count(); ++i)
        desenhaAba(painter, i, tabRect(i), i == currentIndex());
}
