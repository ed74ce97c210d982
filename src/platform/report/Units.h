// Report geometry is in millimetres. The print forms were laid out in screen pixels
// (96 per inch) and fonts come in points; these turn both into millimetres.
#pragma once

#include <QtGlobal>

namespace report {

constexpr qreal kMmPerInch = 25.4;

// Design pixels of the report layouts, at 96 per inch.
constexpr qreal px(qreal pixels) { return pixels * kMmPerInch / 96.0; }
// Typographic points, 72 per inch.
constexpr qreal pt(qreal points) { return points * kMmPerInch / 72.0; }

}  // namespace report
