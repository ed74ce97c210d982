/*
 * Encodes the control's value and turns the symbol into a drawable item scaled to the box, placed
 * after the background and frame so that it paints over them. Bars are stored relative to the
 * bars' own box. When encoding fails, the item is still added, with the error and no bars.
 */
#include "platform/report/Barcode.h"

#include <algorithm>

#include "platform/report/BarcodeEncoder.h"
#include "platform/report/TextMeasure.h"

namespace report {

void Barcode::layout(RenderContext& context, Piece& piece)
{
    const QRectF& g = geometry;
    piece.top = g.top();
    piece.bottom = g.bottom();
    addDecoration(piece, g);

    const QString data = value();
    const EncodedSymbol symbol = encodeSymbol(symbology, data, qrLevel);
    QRectF barsBox = g;
    if (showText && symbology != Symbology::QrCode) {
        const qreal h = context.measure.lineHeight(font);
        // The clamp stops a line taller than the control from giving the bars a negative height.
        barsBox.setHeight(std::max<qreal>(0, g.height() - h));
        piece.items.push_back(
            TextItem{QRectF(g.left(), barsBox.bottom(), g.width(), h), data, font, color, Qt::AlignHCenter, name});
    }

    BarcodeItem item{barsBox, symbology, data, {}, color, symbol.error, name};
    if (symbol.ok() && symbol.size.width() > 0 && symbol.size.height() > 0) {
        qreal sx = barsBox.width() / symbol.size.width();
        qreal sy = barsBox.height() / symbol.size.height();
        QPointF origin(0, 0);
        if (symbology == Symbology::QrCode) {
            // One scale for both axes keeps modules square: 25 by 25 in a 40 by 30 box scales by
            // 1.2 and starts at x 5, y 0.
            sx = sy = std::min(sx, sy);
            origin = QPointF((barsBox.width() - symbol.size.width() * sx) / 2,
                             (barsBox.height() - symbol.size.height() * sy) / 2);
        }
        item.bars.reserve(symbol.bars.size());
        for (const QRectF& r : symbol.bars)
            item.bars.emplace_back(origin.x() + r.x() * sx, origin.y() + r.y() * sy, r.width() * sx, r.height() * sy);
    }
    piece.items.push_back(std::move(item));
}

}  // namespace report
