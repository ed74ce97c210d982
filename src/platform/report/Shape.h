// Rectangles, rounded rectangles, circles and lines. A horizontal line runs through the
// middle of the control's height, a vertical one through the middle of its width.
#pragma once

#include "platform/report/Control.h"

namespace report {

enum class ShapeType { Rectangle, RoundedRectangle, Circle, HorizontalLine, VerticalLine, TopAndBottom, LeftAndRight };

class Shape : public Control {
public:
    Shape(Band& band, const QRectF& geometry, ShapeType shape = ShapeType::Rectangle)
        : Control(band, geometry), shape(shape)
    {
    }

    ShapeType shape;
    qreal penWidth = px(1);
    QColor penColor = Qt::black;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor brush;          // invalid: not filled
    qreal radius = px(6);  // rounded rectangle

    void layout(RenderContext& context, Piece& piece) override;
};

}  // namespace report
