/*
 * Turns a report and its rows into a list of pages holding positioned items. The run starts a
 * page, prints the title, walks the rows of the detail with its groups and nested levels, prints
 * the summary and closes the last page. A flowing band is laid out first, which runs its hooks and
 * counts its totals, then placed, which cuts it or breaks the page, and last emitted as items
 * shifted to page coordinates. These steps share the current height, the column, the body limits
 * and a flag telling whether the page or column already holds body content. That flag keeps breaks
 * from repeating on an empty page.
 */
#include "platform/report/Renderer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/report/Band.h"
#include "platform/report/Expression.h"
#include "platform/report/Report.h"
#include "platform/report/RichText.h"
#include "platform/report/RowCursor.h"
#include "platform/report/SystemData.h"
#include "platform/report/TextMeasure.h"

namespace report {

namespace {

// Slack for comparing positions, so that rounding in sums of heights neither causes a page break
// nor leaves a sliver of a band for the next page.
constexpr qreal kEps = 0.01;
constexpr qreal kInfinity = std::numeric_limits<qreal>::max();

void translate(Item& item, qreal dx, qreal dy)
{
    std::visit(
        [&](auto& i) {
            using T = std::decay_t<decltype(i)>;
            if constexpr (std::is_same_v<T, LineItem>) {
                i.from += QPointF(dx, dy);
                i.to += QPointF(dx, dy);
            } else {
                i.box.translate(dx, dy);
            }
        },
        item);
}

// The part of an item of a stretching control that falls in [from, to).
std::optional<Item> slice(const Item& item, qreal from, qreal to)
{
    // Both ends lean back by kEps, so an item lands in exactly one of two adjoining slices. With a
    // cut at 100, a top of 99.995 is refused by the slice that ends there and taken by the one
    // that starts there.
    auto startsInside = [&](qreal top) { return top >= from - kEps && top < to - kEps; };
    if (auto* t = std::get_if<TextItem>(&item))
        return startsInside(t->box.top()) ? std::optional<Item>(item) : std::nullopt;
    // Rich text is cut inside its box. The source offset moves on by what earlier slices showed: a
    // box starting at 20 and cut at 50 continues with sourceTop raised by 30.
    if (auto* r = std::get_if<RichTextItem>(&item)) {
        const qreal top = std::max(r->box.top(), from);
        const qreal bottom = std::min(r->box.bottom(), to);
        if (bottom - top <= kEps)
            return std::nullopt;
        RichTextItem part = *r;
        part.sourceTop = r->sourceTop + (top - r->box.top());
        part.box = QRectF(r->box.left(), top, r->box.width(), bottom - top);
        part.text = richTextBetween(*r->document, part.sourceTop, part.sourceTop + part.box.height(), r->docUnitsPerMm);
        return part;
    }
    if (auto* l = std::get_if<LineItem>(&item)) {
        // A horizontal line has no height to divide, so it goes whole to the slice holding its y.
        // Tested as a range it would be dropped as empty.
        if (qAbs(l->from.y() - l->to.y()) < kEps)
            return startsInside(l->from.y()) ? std::optional<Item>(item) : std::nullopt;
        LineItem part = *l;
        const qreal top = std::max(std::min(l->from.y(), l->to.y()), from);
        const qreal bottom = std::min(std::max(l->from.y(), l->to.y()), to);
        if (bottom - top <= kEps)
            return std::nullopt;
        part.from.setY(top);
        part.to.setY(bottom);
        return part;
    }
    if (auto* s = std::get_if<ShapeItem>(&item)) {
        const qreal top = std::max(s->box.top(), from);
        const qreal bottom = std::min(s->box.bottom(), to);
        if (bottom - top <= kEps)
            return std::nullopt;
        ShapeItem part = *s;
        part.box = QRectF(s->box.left(), top, s->box.width(), bottom - top);
        return part;
    }
    return startsInside(boundsOf(item).top()) ? std::optional<Item>(item) : std::nullopt;
}

// A band of fixed height shows the lines of its stretching texts that fit in it.
void clipToBand(Piece& piece, qreal height)
{
    // The line at the top of the piece stays even when it is taller than the band, so some text
    // shows. In a band of 10 with lines of 4 at 0, 4 and 8, the third ends at 12 and is removed.
    auto outside = [&](const Item& item) {
        const auto* t = std::get_if<TextItem>(&item);
        return t && t->box.top() > piece.top + kEps && t->box.bottom() > height + kEps;
    };
    piece.items.erase(std::remove_if(piece.items.begin(), piece.items.end(), outside), piece.items.end());
    piece.bottom = std::min(piece.bottom, height);
    // With the breaks gone, emitSlice prints the piece whole and chooseCut moves it whole.
    piece.splittable = false;
    piece.breaks.clear();
}

// A child band counts as the type of its outermost parent, so the children of a detail flow in
// columns as the detail does.
bool rootTypeIs(const Band& band, BandType type)
{
    const Band* b = &band;
    while (b->parent())
        b = b->parent();
    return b->type() == type;
}

// Closes the row sources at the end of a pass, also when a hook threw.
class CursorGuard {
public:
    ~CursorGuard()
    {
        for (auto it = begun_.rbegin(); it != begun_.rend(); ++it) {
            try {
                (*it)->end();
            } catch (...) {
                // The pass already failed or finished; the position is best effort.
            }
        }
    }
    void begin(RowCursor* cursor)
    {
        // Recorded only after begin() returned, so a cursor whose begin() threw is not ended.
        cursor->begin();
        begun_.push_back(cursor);
    }

private:
    std::vector<RowCursor*> begun_;
};

}  // namespace

Renderer::Renderer(Report& report, int pageCount, const QDateTime& now)
    : report_(report), ctx_{report, TextMeasure::instance(), now, 0, pageCount, 0}
{
}

void Renderer::syncState()
{
    report_.run_.page = ctx_.pageNumber;
    report_.run_.pageCount = ctx_.pageCount;
    report_.run_.detail = ctx_.detailNumber;
}

Document Renderer::run()
{
    // Aggregates live in the report's controls and outlast a pass. Without this reset, the totals
    // of the counting pass would be added to those of the final one.
    for (const auto& band : report_.bands())
        for (const auto& control : band->controls())
            if (auto* e = dynamic_cast<Expression*>(control.get()); e && e->aggregate != Aggregate::None) {
                e->reset();
                aggregates_.push_back(e);
            }
    syncState();

    bool print = true;
    if (report_.beforePrint)
        report_.beforePrint(report_, print);
    if (!print)
        return {};

    // Opened after the report's beforePrint hook, so rows set by that hook are the ones used. The
    // guard closes them when run() returns or throws, in reverse order of opening.
    CursorGuard cursors;
    if (report_.rows())
        cursors.begin(report_.rows());
    for (const auto& band : report_.bands())
        if (auto* sub = dynamic_cast<SubDetailBand*>(band.get()); sub && sub->rows())
            cursors.begin(sub->rows());

    RowCursor* rows = report_.rows();
    // Returns before a page exists, so the document has zero pages. Only a cursor can be tested
    // like this; a needData source is first asked in walk().
    if (rows && rows->isEmpty() && !report_.printIfEmpty)
        return {};

    startPage();
    for (const auto& band : report_.bands())
        if (band->type() == BandType::Title)
            printBand(*band);
    // A title that ran onto a second page has already had the column headers printed there by
    // startPage().
    if (doc_.pageCount() == 1) {
        // On the first page the column header follows the title.
        inPageFrame_ = true;
        for (const auto& band : report_.bands())
            if (band->type() == BandType::ColumnHeader)
                printFixed(*band);
        inPageFrame_ = false;
        // The title is body: a band that fits under the headers alone fits a fresh page.
        columnTop_ = columnsBottom_ = y_;
    }

    if (Band* detail = report_.detail())
        walk(levelOf(detail, rows, nullptr));

    for (const auto& band : report_.bands())
        if (band->type() == BandType::Summary) {
            if (band->alignToBottom)
                printAnchored({band.get()}, true);
            else
                printBand(*band);
        }
    // The last page has no following startPage() to close it. Pages added by morePages are closed
    // here too, hence startPage(false): otherwise the footers of the page before would print
    // twice.
    finishPage(true);
    while (report_.morePages && report_.morePages(report_)) {
        startPage(false);
        finishPage(true);
    }
    return std::move(doc_);
}

// ---- rows -------------------------------------------------------------------------

Renderer::Level Renderer::levelOf(Band* detail, RowCursor* rows, SubDetailBand* sub) const
{
    // Bands without a master belong to the report's own detail. Groups keep the order in which
    // they were added, and walk() takes the first as the outermost.
    Level level;
    level.rows = rows;
    level.detail = detail;
    level.sub = sub;
    const bool main = sub == nullptr;
    for (const auto& band : report_.bands()) {
        if (auto* g = dynamic_cast<GroupBand*>(band.get()); g && (g->master == detail || (main && !g->master)))
            level.groups.push_back(g);
        if (auto* s = dynamic_cast<SubDetailBand*>(band.get()); s && (s->master == detail || (main && !s->master)))
            level.subs.push_back(s);
    }
    return level;
}

bool Renderer::firstRow(const Level& level, bool& once)
{
    // Finds the first row of a level. A cursor takes precedence over the needData hook, and the
    // hook's first call already prepares a row, so walk() must print before it asks for the next.
    once = false;
    if (level.rows) {
        level.rows->first();
        return !level.rows->isEmpty();
    }
    if (level.sub && level.sub->needData)
        return level.sub->needData(*level.sub);
    if (!level.sub && report_.needData)
        return report_.needData(report_);
    // No source at all: the band prints once (blank forms).
    once = true;
    return true;
}

bool Renderer::nextRow(const Level& level)
{
    if (level.rows) {
        level.rows->next();
        return !level.rows->eof();
    }
    if (level.sub && level.sub->needData)
        return level.sub->needData(*level.sub);
    if (!level.sub && report_.needData)
        return report_.needData(report_);
    return false;
}

std::vector<QVariant> Renderer::groupKeys(const Level& level) const
{
    std::vector<QVariant> keys;
    keys.reserve(level.groups.size());
    // A group without an expression gets a null key on each row. Such keys compare equal, so the
    // group opens once and closes with the level.
    for (GroupBand* g : level.groups)
        keys.push_back(g->expression ? g->expression() : QVariant());
    return keys;
}

// Prints the rows of one level and, after each row, calls itself for the levels nested under it.
// Group headers open before the first row and footers close after the last.
void Renderer::walk(const Level& level)
{
    bool once = false;
    if (!firstRow(level, once)) {
        // An empty nested level that asks for it still prints header, detail and footer once, with
        // no row behind them. The report's own detail prints nothing here.
        if (level.sub && level.sub->printIfEmpty) {
            if (Band* h = level.sub->header())
                printBand(*h);
            printBand(*level.detail);
            if (Band* f = level.sub->footer())
                printBand(*f);
        }
        return;
    }
    if (level.sub && level.sub->header())
        printBand(*level.sub->header());

    std::vector<QVariant> keys = groupKeys(level);
    auto open = [&](size_t from) {
        for (size_t i = from; i < level.groups.size(); ++i) {
            GroupBand* g = level.groups[i];
            // The group joins openGroups_ only after its header printed. If that header itself
            // causes a page break, startPage() does not reprint it just above the original.
            printBand(*g);
            openGroups_.push_back(g);
        }
    };
    auto close = [&](size_t downTo) {
        // Counts down from the innermost group. With three groups and downTo 1 it closes 2, then
        // 1, and leaves 0 open.
        for (size_t i = level.groups.size(); i-- > downTo;) {
            GroupBand* g = level.groups[i];
            if (Band* f = g->footer())
                printBand(*f);
            // Removed after the footer, so a footer that moves to a new page still gets its
            // group's header reprinted above it.
            openGroups_.erase(std::remove(openGroups_.begin(), openGroups_.end(), g), openGroups_.end());
        }
    };
    open(0);

    for (;;) {
        // Only rows of the report's own detail are numbered; rows of nested levels leave the
        // number as it is.
        if (!level.sub) {
            ++ctx_.detailNumber;
            syncState();
        }
        printBand(*level.detail);
        for (SubDetailBand* s : level.subs)
            walk(levelOf(s, s->rows(), s));
        if (once || !nextRow(level))
            break;

        std::vector<QVariant> next = groupKeys(level);
        // The outermost changed key decides. If key 0 of three changes, all three groups close and
        // reopen, even when keys 1 and 2 kept their values.
        size_t changed = level.groups.size();
        for (size_t i = 0; i < keys.size(); ++i)
            if (next[i] != keys[i]) {
                changed = i;
                break;
            }
        if (changed < level.groups.size()) {
            // Footers print while the dataset still stands on the group's last row.
            if (level.rows)
                level.rows->prior();
            close(changed);
            // Back to the row that starts the new group, before its headers print. A needData
            // source has no such step back: its next row is already prepared when the footers
            // print.
            if (level.rows)
                level.rows->next();
            open(changed);
            keys = std::move(next);
        }
    }
    close(0);
    if (level.sub && level.sub->footer())
        printBand(*level.sub->footer());
}

// ---- bands ------------------------------------------------------------------------

bool Renderer::lay(Band& band, Laid& out)
{
    // Runs the band's hooks and measures it, without drawing. A false result means hidden, and the
    // caller then reports it through afterPrinted(). Call it once per print, because it also adds
    // to the totals; relayout() repeats the measuring alone.
    out = Laid{};
    out.band = &band;
    out.width = bandWidth(band);
    if (!band.enabled)
        return false;
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    // The hook can hide the band through the flag or by disabling it, so enabled is tested a
    // second time.
    if (!print || !band.enabled)
        return false;

    // Totals over this band count this print before anything shows them.
    for (Expression* e : aggregates_)
        if (e->master == &band || (!e->master && &band == report_.detail()))
            e->accumulate();

    // Such a band still counts as printed: its hook ran, its totals were added and its children
    // follow.
    if (band.height <= 0)
        return true;   // takes no room
    for (const auto& c : band.controls()) {
        if (!c->enabled)
            continue;
        bool show = true;
        if (c->beforePrint)
            c->beforePrint(*c, show);
        if (!show || !c->enabled)
            continue;
        out.shown.push_back(c.get());
        if (dynamic_cast<SystemData*>(c.get()))
            out.pageDependent = true;
    }
    relayout(out);
    return true;
}

void Renderer::relayout(Laid& laid)
{
    const Band& band = *laid.band;
    laid.layout.pieces.clear();
    qreal height = std::max<qreal>(0, band.height);
    if (height > 0) {
        for (Control* c : laid.shown) {
            Piece piece;
            c->layout(ctx_, piece);
            // The band grows by the largest growth among its controls, which keeps the space below
            // them. In a band of 20, a control ending at 15 whose content ends at 40 grows by 25,
            // so the band becomes 45 high.
            const qreal growth = piece.bottom - c->geometry.bottom();
            if (band.stretch && growth > 0)
                height = std::max(height, band.height + growth);
            else if (!band.stretch && growth > 0)
                clipToBand(piece, band.height);
            laid.layout.pieces.push_back(std::move(piece));
        }
    }
    laid.layout.height = height;
}

void Renderer::afterPrinted(Band& band, bool printed)
{
    // Totals reset before the band's afterPrint hook, so that hook reads them already cleared.
    if (printed)
        for (const auto& c : band.controls())
            if (auto* e = dynamic_cast<Expression*>(c.get());
                e && e->aggregate != Aggregate::None && e->resetAfterPrint)
                e->reset();
    if (band.afterPrint)
        band.afterPrint(band, printed);
}

bool Renderer::printBand(Band& band)
{
    if (!band.enabled)
        return false;
    auto requestedBreak = [&] {
        if (report_.run_.newPageRequested) {
            // Cleared even when the page has no body yet. The request then counts as met, and no
            // blank page comes out.
            report_.run_.newPageRequested = false;
            if (pageHasBody_)
                startPage();
        }
    };
    requestedBreak();
    if (band.forceNewPage && pageHasBody_)
        startPage();

    Laid laid;
    if (!lay(band, laid)) {
        afterPrinted(band, false);
        return false;
    }
    // Asked again because the band's own hook, run by lay(), may have called newPage().
    requestedBreak();
    place(laid);
    afterPrinted(band, true);
    for (Band* child : band.children())
        printBand(*child);
    return true;
}

void Renderer::printFixed(Band& band)
{
    Laid laid;
    if (!lay(band, laid)) {
        afterPrinted(band, false);
        return;
    }
    // Emitted at the current height with no check of the room left. startPage() calls this while
    // it builds the page, so a break here would start pages within pages.
    emitSlice(laid, 0, laid.layout.height, y_, true);
    y_ += laid.layout.height;
    afterPrinted(band, true);
    for (Band* child : band.children())
        printFixed(*child);
}

void Renderer::place(Laid& laid)
{
    const bool columnBand = isColumnBand(*laid.band);
    // A full-width band after columns starts below the tallest of them. Starting at y_ alone could
    // print it over a longer column to its left.
    if (!columnBand && report_.page.columns > 1 && column_ > 0) {
        y_ = std::max(y_, columnsBottom_);
        column_ = 0;
    }
    auto advance = [&](qreal h) {
        y_ += h;
        // Bands without height do not count as body, so a page holding only those is still treated
        // as empty.
        if (h > 0)
            pageHasBody_ = true;
        columnsBottom_ = std::max(columnsBottom_, y_);
    };

    qreal from = 0;
    for (;;) {
        const qreal rest = laid.layout.height - from;
        const qreal avail = bodyBottom_ - y_;
        // Also prints when the headers left no room on an empty page. Another page would be just
        // as full, and the loop would not end.
        if (rest <= avail + kEps || inPageFrame_ || (!pageHasBody_ && avail <= kEps)) {
            emitSlice(laid, from, laid.layout.height, y_, true);
            advance(rest);
            return;
        }
        const bool fitsFresh = rest <= bodyBottom_ - bodyTop_ + kEps;
        const bool splittable = laid.layout.splittable();
        // Moving on is preferred to cutting whenever the rest fits a fresh page. With a body of
        // 200 and 50 left, a band of 120 moves whole, while a splittable one of 300 starts here.
        if (pageHasBody_ && (fitsFresh || !splittable)) {
            breakPage(columnBand);
            // The page number has changed, so texts showing it are measured again. Once a part is
            // out the layout must stay, since the cut positions refer to it.
            if (from == 0 && laid.pageDependent)
                relayout(laid);
            continue;
        }
        if (!splittable) {
            // Taller than a page and not divisible: it prints as far as the page goes.
            emitSlice(laid, from, laid.layout.height, y_, true);
            advance(rest);
            return;
        }
        qreal cut = chooseCut(laid, from, from + avail);
        // No break fits in the room left. On a used page the band moves on; on an empty one it is
        // cut at the limit, so that each round makes progress.
        if (cut <= from + kEps) {
            if (pageHasBody_) {
                breakPage(columnBand);
                continue;
            }
            cut = from + avail;
        }
        emitSlice(laid, from, cut, y_, false);
        advance(cut - from);
        from = cut;
        breakPage(columnBand);
    }
}

qreal Renderer::chooseCut(const Laid& laid, qreal from, qreal limit) const
{
    // Lowering the cut for one piece can make it cross another, so the pieces are checked until it
    // settles. With a limit of 50, text breaking every 4 gives 48, a whole control from 45 to 49
    // lowers that to 45, and the text then gives 44.
    qreal cut = limit;
    for (int round = 0; round < 16; ++round) {
        const qreal before = cut;
        for (const Piece& p : laid.layout.pieces) {
            if (p.top >= cut - kEps || p.bottom <= cut + kEps)
                continue;   // does not cross the cut
            if (p.splittable) {
                // When no break fits, the cut falls back to the start of the slice, which place()
                // reads as no progress.
                qreal best = from;
                for (qreal b : p.breaks)
                    if (b > from + kEps && b <= cut + kEps)
                        best = std::max(best, b);
                cut = std::min(cut, best);
            } else if (p.top > from + kEps) {
                cut = std::min(cut, p.top);   // a whole control goes on with the rest
            }
        }
        if (cut == before)
            break;
    }
    return cut;
}

void Renderer::emitSlice(const Laid& laid, qreal from, qreal to, qreal pageY, bool last)
{
    const Band& band = *laid.band;
    const qreal x = bandX(band);
    // Shift from band to page coordinates. An item at 120 in a slice starting at 100 and printed
    // at page height 15 lands at 35.
    const qreal dy = pageY - from;
    const qreal end = last ? laid.layout.height : to;
    auto& items = page().items;

    if (end - from > kEps) {
        const QRectF box(x, pageY, laid.width, end - from);
        if (band.color.isValid() && band.color.alpha() > 0)
            items.push_back(ShapeItem{box, ShapeKind::Rectangle, 0, {}, Qt::NoPen, band.color, 0, band.name});
        const Frame& f = band.frame;
        auto line = [&](QPointF a, QPointF b) {
            items.push_back(LineItem{a, b, f.width, f.color, f.style, band.name});
        };
        // A divided band has its top line on the first slice and its bottom line on the last, with
        // the sides drawn on each.
        if (f.top && from <= kEps)
            line(box.topLeft(), box.topRight());
        if (f.bottom && last)
            line(box.bottomLeft(), box.bottomRight());
        if (f.left)
            line(box.topLeft(), box.bottomLeft());
        if (f.right)
            line(box.topRight(), box.bottomRight());
    }

    // The last slice has no lower limit, so items reaching below the band's height are not lost.
    const qreal sliceEnd = last ? kInfinity : to;
    for (const Piece& piece : laid.layout.pieces) {
        if (!piece.splittable) {
            // An undivided piece belongs to the slice where its top falls. The first slice also
            // takes pieces starting above the band's top edge, which no slice would claim
            // otherwise.
            const bool mine = (piece.top >= from - kEps || from <= kEps) && piece.top < sliceEnd - kEps;
            if (!mine)
                continue;
            for (Item item : piece.items) {
                translate(item, x, dy);
                items.push_back(std::move(item));
            }
            continue;
        }
        for (const Item& item : piece.items)
            if (auto part = slice(item, from, sliceEnd)) {
                translate(*part, x, dy);
                items.push_back(std::move(*part));
            }
    }
}

void Renderer::collectWithChildren(Band& band, std::vector<Laid>& out, bool byEntry)
{
    // Read before lay(), whose hook may change the height.
    const qreal entry = band.enabled ? std::max<qreal>(0, band.height) : 0;
    byEntry = byEntry || band.keepsEntryHeight;
    Laid laid;
    if (!lay(band, laid)) {
        afterPrinted(band, false);
        return;
    }
    laid.entryHeight = entry;
    laid.byEntry = byEntry;
    out.push_back(std::move(laid));
    for (Band* child : band.children())
        collectWithChildren(*child, out, byEntry);
}

void Renderer::printAnchored(const std::vector<Band*>& bands, bool atBodyBottom)
{
    const bool frame = !atBodyBottom;
    // Prints bands stacked upwards from a fixed bottom edge: page footers on the bottom margin, or
    // a summary at the end of the body. Everything is laid out first, because the top position
    // depends on the total height.
    inPageFrame_ = frame;
    std::vector<Laid> laid;
    for (Band* b : bands)
        if (b->enabled)
            collectWithChildren(*b, laid);
    qreal total = 0;
    // A band counted by its entry height keeps its starting place whatever its hook does. One of
    // 20 cut to 12 still starts 20 above the edge.
    for (const Laid& l : laid)
        total += l.byEntry ? l.entryHeight : l.layout.height;

    const auto& m = report_.page.margins;
    qreal y = atBodyBottom ? bodyBottom_ - total : report_.page.height() - m.bottom - total;
    if (atBodyBottom) {
        y_ = std::max(y_, columnsBottom_);
        // The summary would overlap the body, so it moves to a new page. If it does not fit there
        // either, it starts right under the headers.
        if (y < y_ - kEps && pageHasBody_) {
            startPage();
            for (Laid& l : laid)
                if (l.pageDependent)
                    relayout(l);
            y = bodyBottom_ - total;
        }
        y = std::max(y, y_);
    }
    for (Laid& l : laid) {
        const qreal saved = y_;
        emitSlice(l, 0, l.layout.height, y, true);
        y += l.layout.height;
        y_ = atBodyBottom ? y : saved;
        if (atBodyBottom && l.layout.height > 0)
            pageHasBody_ = true;
        afterPrinted(*l.band, true);
    }
    inPageFrame_ = false;
}

// ---- pages ------------------------------------------------------------------------

qreal Renderer::footerReserve() const
{
    // Uses the heights the footers have now, before their own hooks run. A disabled footer takes
    // its children's room away with it. The type is std::function because the lambda calls itself.
    std::function<qreal(const Band&)> height = [&](const Band& b) -> qreal {
        if (!b.enabled)
            return 0;
        qreal h = std::max<qreal>(0, b.height);
        for (const Band* c : b.children())
            h += height(*c);
        return h;
    };
    qreal total = 0;
    for (const auto& band : report_.bands())
        if (band->type() == BandType::PageFooter)
            total += height(*band);
    return total;
}

void Renderer::startPage(bool finishPrevious)
{
    // Must come before the new page is added: footers are emitted to the last page in the document
    // and show the current page number.
    if (finishPrevious && !doc_.pages.empty())
        finishPage(false);
    // Stops a report that would keep adding pages without end, such as one whose morePages hook
    // stays true.
    if (doc_.pageCount() >= kMaxPages)
        throw std::runtime_error("O relatório passou de 50000 páginas; a impressão foi interrompida.");
    Page p;
    p.size = report_.page.size();
    p.orientation = report_.page.orientation;
    doc_.pages.push_back(std::move(p));
    ctx_.pageNumber = doc_.pageCount();
    syncState();

    const auto& m = report_.page.margins;
    y_ = m.top;
    column_ = 0;
    pageHasBody_ = false;
    if (report_.onStartPage)
        report_.onStartPage(report_);

    inPageFrame_ = true;
    if (ctx_.pageNumber > 1 || report_.headerOnFirstPage)
        for (const auto& band : report_.bands())
            if (band->type() == BandType::PageHeader)
                printFixed(*band);
    // On page one run() prints the column headers itself, below the title. Open groups then
    // reprint from the outermost inwards.
    if (ctx_.pageNumber > 1) {
        for (const auto& band : report_.bands())
            if (band->type() == BandType::ColumnHeader)
                printFixed(*band);
        for (GroupBand* g : openGroups_)
            if (g->reprintOnNewPage)
                printFixed(*g);
    }
    inPageFrame_ = false;
    // After the headers: a header's hook may size the footers of its page.
    bodyBottom_ = report_.page.height() - m.bottom - footerReserve();
    bodyTop_ = columnTop_ = columnsBottom_ = y_;
}

void Renderer::finishPage(bool last)
{
    // The page-end hook below runs even when the last page leaves its footers out.
    if (!last || report_.footerOnLastPage) {
        std::vector<Band*> footers;
        for (const auto& band : report_.bands())
            if (band->type() == BandType::PageFooter)
                footers.push_back(band.get());
        if (!footers.empty())
            printAnchored(footers, false);
    }
    if (report_.onEndPage)
        report_.onEndPage(report_);
}

void Renderer::breakPage(bool columnBand)
{
    // With three columns a column band goes through 0, 1 and 2 before a new page starts. A new
    // column begins at columnTop_ and gets no headers again; clearing the flag marks it as empty.
    if (columnBand && report_.page.columns > 1 && column_ + 1 < report_.page.columns) {
        ++column_;
        y_ = columnTop_;
        pageHasBody_ = false;
        return;
    }
    startPage();
}

bool Renderer::isColumnBand(const Band& band) const
{
    if (report_.page.columns <= 1)
        return false;
    for (BandType t : {BandType::Detail, BandType::SubDetail, BandType::GroupHeader, BandType::GroupFooter,
                       BandType::DetailHeader, BandType::DetailFooter})
        if (rootTypeIs(band, t))
            return true;
    return false;
}

qreal Renderer::bandX(const Band& band) const
{
    const PageSetup& p = report_.page;
    qreal x = p.margins.left;
    // With columns 90 wide and 5 apart, column 1 starts 95 to the right of the margin.
    if (isColumnBand(band))
        x += column_ * (p.columnWidth() + p.columnSpacing);
    return x;
}

qreal Renderer::bandWidth(const Band& band) const
{
    return isColumnBand(band) ? report_.page.columnWidth() : report_.page.contentWidth();
}

}  // namespace report
