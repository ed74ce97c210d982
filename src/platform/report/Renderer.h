// One pass over a report: walks the rows, lays the bands out, breaks pages and
// produces the document. Used by Report::render.
#pragma once

#include <QDateTime>
#include <vector>

#include "platform/report/Document.h"
#include "platform/report/Layout.h"

namespace report {

class Band;
class Control;
class Expression;
class GroupBand;
class Report;
class RowCursor;
class SubDetailBand;

class Renderer {
public:
    // pageCount 0: the counting pass.
    Renderer(Report& report, int pageCount, const QDateTime& now);
    Document run();

    static constexpr int kMaxPages = 50000;

private:
    struct Laid {
        Band* band = nullptr;
        LaidBand layout;
        std::vector<Control*> shown;
        qreal width = 0;
        bool pageDependent = false;   // shows page numbers: laid out again when it moves
        qreal entryHeight = 0;        // the band's height before its hook ran
        bool byEntry = false;         // counted by that height (a footer that keeps it, its children)
    };
    struct Level {
        RowCursor* rows = nullptr;
        Band* detail = nullptr;
        SubDetailBand* sub = nullptr;   // null: the report's own detail
        std::vector<GroupBand*> groups;
        std::vector<SubDetailBand*> subs;
    };

    Level levelOf(Band* detail, RowCursor* rows, SubDetailBand* sub) const;
    void walk(const Level& level);
    bool firstRow(const Level& level, bool& once);
    bool nextRow(const Level& level);
    std::vector<QVariant> groupKeys(const Level& level) const;

    // Bands.
    bool lay(Band& band, Laid& out);
    void relayout(Laid& laid);
    bool printBand(Band& band);       // flows, breaking pages as needed; then its children
    void printFixed(Band& band);      // headers: where the page stands, no break
    void afterPrinted(Band& band, bool printed);
    void place(Laid& laid);
    void emitSlice(const Laid& laid, qreal from, qreal to, qreal pageY, bool last);
    qreal chooseCut(const Laid& laid, qreal from, qreal limit) const;
    void printAnchored(const std::vector<Band*>& bands, bool atBodyBottom);
    void collectWithChildren(Band& band, std::vector<Laid>& out, bool byEntry = false);

    // Pages and columns.
    void startPage(bool finishPrevious = true);
    void finishPage(bool last);
    void breakPage(bool columnBand);
    qreal footerReserve() const;
    qreal bandX(const Band& band) const;
    qreal bandWidth(const Band& band) const;
    bool isColumnBand(const Band& band) const;
    Page& page() { return doc_.pages.back(); }
    void syncState();

    Report& report_;
    RenderContext ctx_;
    Document doc_;
    std::vector<Expression*> aggregates_;
    std::vector<GroupBand*> openGroups_;
    qreal y_ = 0;
    qreal bodyTop_ = 0;
    qreal bodyBottom_ = 0;
    qreal columnTop_ = 0;
    qreal columnsBottom_ = 0;
    int column_ = 0;
    bool pageHasBody_ = false;
    bool inPageFrame_ = false;   // printing headers or footers: no page breaks
};

}  // namespace report
