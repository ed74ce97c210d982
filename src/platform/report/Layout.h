// What a control hands the engine when its band prints: its items relative to the
// band's top-left corner, and where a stretching text may be cut between pages.
#pragma once

#include <QDateTime>
#include <vector>

#include "platform/report/Document.h"

namespace report {

class Report;
class TextMeasure;

// The state of the run that controls read while they lay out.
struct RenderContext {
    Report& report;
    TextMeasure& measure;
    QDateTime now;          // fixed for the whole run, so both passes print the same
    int pageNumber = 0;
    int pageCount = 0;      // 0 while counting
    int detailNumber = 0;   // rows of the main detail printed so far, this one included
};

struct Piece {
    qreal top = 0;
    qreal bottom = 0;
    std::vector<Item> items;
    bool splittable = false;     // a stretching text that may continue on the next page
    std::vector<qreal> breaks;   // band-relative positions where it may be cut
};

struct LaidBand {
    qreal height = 0;
    std::vector<Piece> pieces;
    bool splittable() const
    {
        for (const Piece& p : pieces)
            if (p.splittable)
                return true;
        return false;
    }
};

}  // namespace report
