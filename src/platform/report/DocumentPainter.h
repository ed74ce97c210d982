// Draws a page of a document on any paint device (printer, PDF writer, preview image).
// Page millimetres map to device pixels by the device's resolution; fonts keep their
// point sizes because every device resolves points against its own resolution.
#pragma once

#include "platform/report/Document.h"

class QPainter;

namespace report {

// `pixelsPerMm`: the device's resolution; `origin`: where the page's corner lies.
void paintPage(QPainter& painter, const Page& page, qreal pixelsPerMmX, qreal pixelsPerMmY,
               QPointF origin = {});

}  // namespace report
