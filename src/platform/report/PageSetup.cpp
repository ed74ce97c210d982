/*
 * Works out paper and column sizes in millimetres, keeping the stored size in portrait and turning
 * it only when size() is asked.
 */
#include "platform/report/PageSetup.h"

#include <algorithm>

namespace report {

QSizeF paperSize(Paper paper)
{
    switch (paper) {
    case Paper::A4: return {210, 297};
    case Paper::Letter: return {215.9, 279.4};
    case Paper::Legal: return {215.9, 355.6};
    case Paper::Custom: break;
    }
    return {};
}

void PageSetup::setPaper(Paper paper)
{
    paper_ = paper;
    // Custom has no size of its own, so the current one stays.
    if (paper != Paper::Custom)
        size_ = paperSize(paper);
}

void PageSetup::setCustomSize(qreal width, qreal height)
{
    paper_ = Paper::Custom;
    size_ = {width, height};
}

QSizeF PageSetup::size() const
{
    return orientation == Orientation::Landscape ? size_.transposed() : size_;
}

qreal PageSetup::columnWidth() const
{
    // At least one column avoids dividing by zero. With 190 mm of content, 3 columns and 5 mm
    // spacing, each gets (190 - 10) / 3 = 60 mm.
    const int n = std::max(1, columns);
    return (contentWidth() - (n - 1) * columnSpacing) / n;
}

}  // namespace report
