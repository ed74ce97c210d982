/*
 * Draws a page by visiting its items in order with a painter object that maps millimetres to
 * device pixels, so later items cover earlier ones. It also translates a page's size and
 * orientation into Qt's page layout. Painter state is saved and restored around a page, leaving
 * the caller's settings as they were.
 */
#include "platform/report/DocumentPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QTextDocument>
#include <deque>
#include <utility>

namespace report {

namespace {

class PagePainter {
public:
    PagePainter(QPainter& p, qreal sx, qreal sy, QPointF origin) : p_(p), sx_(sx), sy_(sy), origin_(origin) {}

    QPointF map(QPointF mm) const { return {origin_.x() + mm.x() * sx_, origin_.y() + mm.y() * sy_}; }
    QRectF map(const QRectF& mm) const { return {map(mm.topLeft()), QSizeF(mm.width() * sx_, mm.height() * sy_)}; }
    // At least one pixel wide, so thin lines don't vanish: 0.2 mm at 4 pixels per mm gives 0.8 and
    // is raised to 1.
    qreal pen(qreal widthMm) const { return std::max<qreal>(widthMm * sx_, 1.0); }

    void operator()(const TextItem& t)
    {
        if (t.text.isEmpty())
            return;
        p_.setFont(t.font);
        p_.setPen(t.color);
        const QFontMetricsF& fm = metricsOf(t.font);
        const QRectF box = map(t.box);
        qreal x = box.left();
        // Left-aligned text skips measuring. With a box from 10 to 110 and text 40 wide, right
        // alignment starts at 70 and centring at 40; text wider than its box runs over the edge.
        if (t.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
            const qreal w = fm.horizontalAdvance(t.text);
            x = (t.alignment & Qt::AlignRight) ? box.right() - w : box.left() + (box.width() - w) / 2;
        }
        // drawText takes the baseline, so the ascent is added to put the top of the line at the
        // top of the box.
        p_.drawText(QPointF(x, box.top() + fm.ascent()), t.text);
    }

    void operator()(const LineItem& l)
    {
        p_.setPen(QPen(l.color, pen(l.width), l.style, Qt::FlatCap));
        p_.drawLine(map(l.from), map(l.to));
    }

    void operator()(const ShapeItem& s)
    {
        if (s.penWidth > 0 && s.penStyle != Qt::NoPen)
            p_.setPen(QPen(s.penColor, pen(s.penWidth), s.penStyle, Qt::SquareCap, Qt::MiterJoin));
        else
            p_.setPen(Qt::NoPen);
        p_.setBrush(s.brush.isValid() ? QBrush(s.brush) : QBrush(Qt::NoBrush));
        const QRectF box = map(s.box);
        switch (s.kind) {
        case ShapeKind::Rectangle: p_.drawRect(box); break;
        case ShapeKind::Ellipse: p_.drawEllipse(box); break;
        case ShapeKind::RoundedRectangle: p_.drawRoundedRect(box, s.radius * sx_, s.radius * sy_); break;
        }
        p_.setBrush(Qt::NoBrush);
    }

    void operator()(const PictureItem& pic) { p_.drawImage(map(pic.box), pic.image, pic.source); }

    void operator()(const BarcodeItem& b)
    {
        const QRectF box = map(b.box);
        // Bars are already in millimetres relative to the box, so they are scaled here but take
        // the page origin only through the box.
        for (const QRectF& bar : b.bars)
            p_.fillRect(QRectF(box.left() + bar.left() * sx_, box.top() + bar.top() * sy_, bar.width() * sx_,
                               bar.height() * sy_),
                        b.color);
    }

    void operator()(const RichTextItem& r)
    {
        if (!r.document)
            return;
        const qreal k = r.docUnitsPerMm;
        const QRectF box = map(r.box);
        // The clip and transforms below apply to this slice only; without the save and restore
        // they would shift and cut the items that follow.
        p_.save();
        p_.translate(box.topLeft());
        // From here on coordinates are in document units, with k of them to a millimetre.
        p_.scale(sx_ / k, sy_ / k);
        const QRectF clip(0, 0, r.box.width() * k, r.box.height() * k);
        p_.setClipRect(clip);
        // Moves the slice's start up to the box's top: with sourceTop 50 and k 4, document
        // position 200 lands there. The clip is set before this move, so it stays on the box.
        p_.translate(0, -r.sourceTop * k);
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout expects the clip in document coordinates, hence the shift back down by the
        // same amount.
        context.clip = clip.translated(0, r.sourceTop * k);
        context.palette.setColor(QPalette::Text, Qt::black);
        r.document->documentLayout()->draw(&p_, context);
        p_.restore();
    }

private:
    // A page's lines share a few fonts: metrics made once per font keep the font resolved
    // for the device, where new ones would look it up again at every line.
    const QFontMetricsF& metricsOf(const QFont& font)
    {
        for (const auto& [f, fm] : metrics_)
            if (f == font)
                return fm;
        // Metrics are made for the paint device, so widths come out in the same pixels as the
        // mapped boxes. A deque keeps references handed out earlier valid when an entry is added.
        return metrics_.emplace_back(font, QFontMetricsF(font, p_.device())).second;
    }

    QPainter& p_;
    qreal sx_;
    qreal sy_;
    QPointF origin_;
    std::deque<std::pair<QFont, QFontMetricsF>> metrics_;
};

}  // namespace

QPageLayout pageLayoutOf(const Page& page, bool exact)
{
    // The page size is given as the page stands; the layout wants it upright.
    const bool landscape = page.orientation == Orientation::Landscape;
    // A landscape page of 297 by 210 becomes 210 by 297 here, and the Landscape flag turns it
    // back; passing the size untransposed would rotate it twice.
    const QSizeF upright = landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(upright, QPageSize::Millimeter, {}, exact ? QPageSize::ExactMatch : QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void paintPage(QPainter& painter, const Page& page, qreal pixelsPerMmX, qreal pixelsPerMmY, QPointF origin)
{
    painter.save();
    // Without antialiasing, bars and rules keep hard edges instead of grey ones; text and scaled
    // pictures are smoothed separately.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // One painter object serves the whole page, so its font metrics are shared by the page's items
    // and dropped at the end.
    PagePainter draw(painter, pixelsPerMmX, pixelsPerMmY, origin);
    for (const Item& item : page.items)
        std::visit(draw, item);
    painter.restore();
}

}  // namespace report
