/*
 * Paints and tracks a tab bar on behalf of its owner, through callbacks the owner may leave unset.
 * Without desenhaAba the bar looks like a plain QTabBar, and mouse events reach the base class
 * before the callbacks run.
 */
#include "printing/xAbasProntuario.h"

#include <QMouseEvent>
#include <QPainter>

void DesenhaAbaColorida(QPainter& painter, const QRect& area, const QString& texto, bool ativa, bool sobMouse,
                        const QColor& corAtiva, const QColor& corSobMouse)
{
    // The active colour wins when the active tab is also under the mouse.
    painter.fillRect(area, ativa ? corAtiva : sobMouse ? corSobMouse : QColor(Qt::gray));
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, texto);
}

TAbasProntuario::TAbasProntuario(QWidget* parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("AbasProntuario"));
    // Without tracking, Qt sends move events only while a button is pressed, and mouseSobre would
    // miss plain hovering.
    setMouseTracking(true);
    setDrawBase(false);
    setExpanding(false);
}

void TAbasProntuario::paintEvent(QPaintEvent* event)
{
    if (!desenhaAba) {
        QTabBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i))
            desenhaAba(painter, i, tabRect(i), i == currentIndex());
}

void TAbasProntuario::mouseMoveEvent(QMouseEvent* event)
{
    QTabBar::mouseMoveEvent(event);
    if (mouseSobre)
        mouseSobre(tabAt(event->position().toPoint()));
}

void TAbasProntuario::leaveEvent(QEvent* event)
{
    QTabBar::leaveEvent(event);
    if (mouseSaiu)
        mouseSaiu();
}
