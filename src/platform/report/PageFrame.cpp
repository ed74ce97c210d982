/*
 * Adds a page header band whose rectangle is far taller than the band itself and spans the area
 * between the margins.
 */
#include "platform/report/PageFrame.h"

#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/report/Shape.h"

namespace report {

Band* addPageFrame(Report& report)
{
    Band* band = report.addBand(BandType::PageHeader, 0.1);
    band->name = QStringLiteral("PageFrame");
    band->stretch = false;
    const PageSetup& page = report.page;
    // Read once, at the call: set paper, orientation and margins beforehand, or the frame keeps
    // the old size.
    const qreal height = page.height() - page.margins.top - page.margins.bottom;
    band->add<Shape>(QRectF(0, 0, page.contentWidth(), height), ShapeType::Rectangle);
    return band;
}

}  // namespace report
