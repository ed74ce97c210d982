// Draws a page of a document on any paint device (printer, PDF writer, preview image).
// Page millimetres map to device pixels by the device's resolution; fonts keep their
// point sizes because every device resolves points against its own resolution.
#pragma once

#include "platform/report/Document.h"

class QPainter;
class QPageLayout;

namespace report {

// `pixelsPerMm`: the device's resolution; `origin`: where the page's corner lies.
void paintPage(QPainter& painter, const Page& page, qreal pixelsPerMmX, qreal pixelsPerMmY,
               QPointF origin = {});

// The page as a device wants it: upright size, orientation, no margins. `exact` keeps
// the size as given (PDF); otherwise the nearest standard paper is named (printers).
QPageLayout pageLayoutOf(const Page& page, bool exact);

}  // namespace report
