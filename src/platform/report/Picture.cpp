/*
 * Loads an image and places it in its control, stretched or at natural size. layout() records the
 * control's extent and decoration first, so they remain even when there is no image to draw. It
 * then works out a target rectangle on the band and a source rectangle in image pixels, which
 * travel together in one PictureItem.
 */
#include "platform/report/Picture.h"

#include <algorithm>

namespace report {

bool Picture::load(const QString& fileOrResource)
{
    image = QImage(fileOrResource);
    return !image.isNull();
}

bool Picture::loadFromData(const QByteArray& bytes)
{
    image = QImage::fromData(bytes);
    return !image.isNull();
}

void Picture::layout(RenderContext&, Piece& piece)
{
    const QRectF& g = geometry;
    piece.top = g.top();
    piece.bottom = g.bottom();
    addDecoration(piece, g);
    const QImage img = current();
    if (img.isNull() || g.width() <= 0 || g.height() <= 0)
        return;

    const QSizeF natural(px(img.width()), px(img.height()));
    QRectF target;
    QRectF source(0, 0, img.width(), img.height());
    if (stretch) {
        QSizeF size = g.size();
        // A 100 x 50 image in a 40 x 40 control becomes 40 x 20; without keepRatio it fills the
        // control and centring changes nothing.
        if (keepRatio)
            size = natural.scaled(g.size(), Qt::KeepAspectRatio);
        target = QRectF(g.topLeft(), size);
        if (center)
            target.moveCenter(g.center());
    } else {
        target = QRectF(g.topLeft(), natural);
        if (center)
            target.moveCenter(g.center());
        // What falls outside the control is cut off.
        const QRectF visible = target.intersected(g);
        if (visible.isEmpty())
            return;
        // Image pixels per band unit, used to turn the visible part back into a source rectangle.
        // An image 96 pixels wide covers 25.4 mm; in a control 12.7 mm wide it shows pixels 0 to
        // 48, or 24 to 72 when centred.
        const qreal sx = img.width() / natural.width();
        const qreal sy = img.height() / natural.height();
        source = QRectF((visible.left() - target.left()) * sx, (visible.top() - target.top()) * sy,
                        visible.width() * sx, visible.height() * sy);
        target = visible;
    }
    piece.items.push_back(PictureItem{target, img, source, name});
}

}  // namespace report
