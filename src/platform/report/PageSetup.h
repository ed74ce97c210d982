// The paper of a report: size in millimetres, orientation, margins and columns.
#pragma once

#include <QSizeF>

namespace report {

enum class Paper { A4, Letter, Legal, Custom };   // A4, "Carta", "Ofício", custom size
enum class Orientation { Portrait, Landscape };

struct Margins {
    qreal left = 10;
    qreal top = 10;
    qreal right = 10;
    qreal bottom = 10;
};

// Portrait size of a standard paper in millimetres (the custom size has none).
QSizeF paperSize(Paper paper);

class PageSetup {
public:
    Paper paper() const { return paper_; }
    // A standard paper; its size replaces the current one.
    void setPaper(Paper paper);
    // A custom paper of width x height millimetres, given as the page stands in portrait.
    void setCustomSize(qreal width, qreal height);

    Orientation orientation = Orientation::Portrait;
    Margins margins;
    int columns = 1;            // detail bands fill one column down, then the next
    qreal columnSpacing = 0;    // between columns

    QSizeF portraitSize() const { return size_; }
    // The page as it prints: width and height swapped in landscape.
    QSizeF size() const;
    qreal width() const { return size().width(); }
    qreal height() const { return size().height(); }
    // Printable width between the margins, and the width of one column.
    qreal contentWidth() const { return width() - margins.left - margins.right; }
    qreal columnWidth() const;

private:
    Paper paper_ = Paper::A4;
    QSizeF size_{210, 297};
};

}  // namespace report
