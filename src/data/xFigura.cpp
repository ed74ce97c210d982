/*
 * Keeps a QImage and paints it in a plain widget. The setters store their value and ask for a new
 * layout and a repaint, and paintEvent works out the target rectangle afresh each time. The public
 * members Proporcional, alinhamento and fundo are read only while painting, so changing one shows
 * nothing until the next repaint.
 */
#include "data/xFigura.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include "platform/ui/ExceptionGuard.h"

Figura::Figura(QWidget* parent) : QWidget(parent) {}

void Figura::setPicture(const QImage& picture)
{
    picture_ = picture;
    updateGeometry();
    update();
}

void Figura::setStretch(bool stretch)
{
    if (stretch_ == stretch)
        return;
    stretch_ = stretch;
    updateGeometry();
    update();
}

QSize Figura::sizeHint() const
{
    if (!stretch_ && !picture_.isNull())
        return picture_.size();
    return QWidget::sizeHint();
}

void Figura::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (fundo.isValid())
        p.fillRect(rect(), fundo);
    if (picture_.isNull())
        return;
    QSize tamanho = picture_.size();
    // A 200x100 picture in a 100x100 control becomes 100x50 with the proportions kept, 100x100
    // without.
    if (stretch_)
        tamanho = tamanho.scaled(size(), Proporcional ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    const QRect alvo = QStyle::alignedRect(layoutDirection(), alinhamento, tamanho, rect());
    p.setRenderHint(QPainter::SmoothPixmapTransform, stretch_);
    p.drawImage(alvo, picture_);
}

void Figura::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (onDblClick)
        ui::guarded(onDblClick);
}
