/*
 * Turns a shape into draw items for its piece: the closed shapes give one ShapeItem with brush and
 * radius, the others one or two LineItems that use the pen alone. The piece spans exactly the
 * control's height and gets no breaks.
 */
#include "platform/report/Shape.h"

namespace report {

void Shape::layout(RenderContext&, Piece& piece)
{
    const QRectF& g = geometry;
    piece.top = g.top();
    piece.bottom = g.bottom();
    auto line = [&](QPointF a, QPointF b) {
        piece.items.push_back(LineItem{a, b, penWidth, penColor, penStyle, name});
    };
    switch (shape) {
    case ShapeType::Rectangle:
    case ShapeType::RoundedRectangle:
    case ShapeType::Circle: {
        const ShapeKind kind = shape == ShapeType::Circle             ? ShapeKind::Ellipse
                               : shape == ShapeType::RoundedRectangle ? ShapeKind::RoundedRectangle
                                                                      : ShapeKind::Rectangle;
        piece.items.push_back(ShapeItem{g, kind, penWidth, penColor, penStyle, brush, radius, name});
        break;
    }
    case ShapeType::HorizontalLine:
        // In a box from 10 to 14 mm down, the line runs at 12.
        line({g.left(), g.center().y()}, {g.right(), g.center().y()});
        break;
    case ShapeType::VerticalLine:
        line({g.center().x(), g.top()}, {g.center().x(), g.bottom()});
        break;
    // Two separate lines, so the left and right sides stay open and the brush is not used.
    case ShapeType::TopAndBottom:
        line(g.topLeft(), g.topRight());
        line(g.bottomLeft(), g.bottomRight());
        break;
    case ShapeType::LeftAndRight:
        line(g.topLeft(), g.bottomLeft());
        line(g.topRight(), g.bottomRight());
        break;
    }
}

}  // namespace report
