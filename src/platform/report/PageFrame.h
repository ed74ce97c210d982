// A frame on the four sides of every page of a report, round its printable area.
#pragma once

namespace report {

class Band;
class Report;

// Carried by a page header a tenth of a millimetre high, so that the page keeps its room; add it before
// the report's own page header so the frame is drawn under it.
Band* addPageFrame(Report& report);

}  // namespace report
