/*
 * Holds what controls share: their place in a band, and the background and frame that a layout
 * adds to its piece.
 */
#include "platform/report/Control.h"

namespace report {

Control::Control(Band& band, const QRectF& geometry) : geometry(geometry), band_(&band) {}

Control::~Control() = default;

void Control::addDecoration(Piece& piece, const QRectF& box) const
{
    // The fill goes in before the frame lines, because items paint in order and it would otherwise
    // cover them.
    if (background.isValid() && background.alpha() > 0)
        piece.items.push_back(ShapeItem{box, ShapeKind::Rectangle, 0, {}, Qt::NoPen, background, 0, name});
    if (!frame.any())
        return;
    auto line = [&](QPointF a, QPointF b) {
        piece.items.push_back(LineItem{a, b, frame.width, frame.color, frame.style, name});
    };
    if (frame.top)
        line(box.topLeft(), box.topRight());
    if (frame.bottom)
        line(box.bottomLeft(), box.bottomRight());
    if (frame.left)
        line(box.topLeft(), box.bottomLeft());
    if (frame.right)
        line(box.topRight(), box.bottomRight());
}

}  // namespace report
