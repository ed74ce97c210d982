/*
 * Lays out formatted text as one item that carries the whole laid-out QTextDocument, plus the line
 * tops at which the piece may be cut. loadRichContent turns stored bytes into the control's
 * document; layout() then works on the copy that content() returns, so the font, margin and width
 * set for a print leave that document as it was. Qt lays out in device units, and dividing by k
 * brings the results back to millimetres.
 */
#include "platform/report/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "platform/report/TextMeasure.h"
#include "platform/richtext/RtfReader.h"

namespace report {

void loadRichContent(QTextDocument& doc, const QByteArray& content)
{
    if (content.startsWith("{\\rtf")) {
        richtext::readRtf(content, doc);
        return;
    }
    const QString text = QString::fromUtf8(content);
    if (Qt::mightBeRichText(text))
        doc.setHtml(text);
    else
        doc.setPlainText(text);
}

RichText::RichText(Band& band, const QRectF& geometry)
    : Control(band, geometry), document_(std::make_unique<QTextDocument>())
{
}

RichText::~RichText() = default;

void RichText::setHtml(const QString& html) { document_->setHtml(html); }

void RichText::setPlainText(const QString& text) { document_->setPlainText(text); }

void RichText::setContent(const QByteArray& content) { loadRichContent(*document_, content); }

std::shared_ptr<QTextDocument> RichText::content() const
{
    return std::shared_ptr<QTextDocument>(document_->clone());
}

void RichText::layout(RenderContext&, Piece& piece)
{
    constexpr qreal k = TextMeasure::unitsPerMm();
    std::shared_ptr<QTextDocument> doc = content();
    // Laid out on the measuring device so that its size is the same on every output.
    doc->documentLayout()->setPaintDevice(TextMeasure::device());
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    // The width goes in as device units: 100 mm at 1200 units per inch is about 4724. It has to be
    // set before size() is read, since the height depends on where the lines wrap.
    doc->setTextWidth(geometry.width() * k);

    const qreal needed = doc->size().height() / k;
    const qreal height = autoStretch ? std::max(geometry.height(), needed) : geometry.height();
    const QRectF box(geometry.left(), geometry.top(), geometry.width(), height);
    piece.top = box.top();
    piece.bottom = box.bottom();
    addDecoration(piece, box);

    int lines = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        const qreal blockTop = doc->documentLayout()->blockBoundingRect(b).top();
        for (int i = 0; l && i < l->lineCount(); ++i) {
            const qreal top = (blockTop + l->lineAt(i).y()) / k;
            if (lines++ > 0 && top > 0)
                piece.breaks.push_back(box.top() + top);
        }
    }
    piece.splittable = autoStretch && lines > 1;
    // Taken before the next statement moves doc into the item, after which the pointer is empty.
    const QString text = richTextBetween(*doc, 0, height, k);
    piece.items.push_back(RichTextItem{box, std::move(doc), 0, k, text, name});
}

QString richTextBetween(const QTextDocument& doc, qreal from, qreal to, qreal unitsPerMm)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        const qreal blockTop = doc.documentLayout()->blockBoundingRect(b).top();
        for (int i = 0; l && i < l->lineCount(); ++i) {
            const QTextLine line = l->lineAt(i);
            const qreal top = (blockTop + line.y()) / unitsPerMm;
            const qreal bottom = top + line.height() / unitsPerMm;
            // A line counts when it lies wholly in the range, with 0.01 mm allowed for rounding;
            // one that straddles either end is left out.
            if (top >= from - 0.01 && bottom <= to + 0.01)
                out << b.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    return out.join(u'\n');
}

}  // namespace report
