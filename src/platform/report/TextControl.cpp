/*
 * Fetches the text, splits it into lines and gives the piece one TextItem for each line that
 * prints, with the top of every printed line after the first as a possible cut.
 */
#include "platform/report/TextControl.h"

#include <algorithm>

#include "platform/report/TextMeasure.h"

namespace report {

TextControl::TextControl(Band& band, const QRectF& geometry) : Control(band, geometry) {}

void TextControl::layout(RenderContext& context, Piece& piece)
{
    QString text = value(context);
    // The hook runs before measuring, so the wrapping and the stretched height follow the changed
    // text.
    if (onPrint)
        onPrint(*this, text);

    TextMeasure& m = context.measure;
    const QStringList lines = m.lines(font, text, geometry.width(), wordWrap);
    const qreal lineHeight = m.lineHeight(font);
    const qreal needed = lines.size() * lineHeight;
    const qreal height = autoStretch ? std::max(geometry.height(), needed) : geometry.height();
    const QRectF box(geometry.left(), geometry.top(), geometry.width(), height);

    piece.top = box.top();
    piece.bottom = box.bottom();
    addDecoration(piece, box);
    for (int i = 0; i < lines.size(); ++i) {
        // With 4 mm lines in a fixed 10 mm box, the lines at 0 and 4 print; the third would end at
        // 12 and stops the loop.
        const qreal top = box.top() + i * lineHeight;
        // A fixed box shows the lines that fit; the first always prints.
        if (i > 0 && top + lineHeight > box.bottom() + 0.01)
            break;
        piece.items.push_back(TextItem{QRectF(box.left(), top, box.width(), lineHeight), lines[i], font, color,
                                       alignment, name});
        if (i > 0)
            piece.breaks.push_back(top);
    }
    piece.splittable = autoStretch && lines.size() > 1;
}

}  // namespace report
