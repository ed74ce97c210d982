// Formatted text (a QTextDocument). With autoStretch it grows with its content and may
// continue on the next pages, cut between lines.
#pragma once

#include <QByteArray>
#include <QFont>
#include <memory>

#include "platform/report/Control.h"
#include "platform/report/Fonts.h"

class QTextDocument;

namespace report {

class RichText : public Control {
public:
    RichText(Band& band, const QRectF& geometry);
    ~RichText() override;

    // The content; hooks may change it before each print.
    QTextDocument& document() { return *document_; }
    void setHtml(const QString& html);
    void setPlainText(const QString& text);
    // Stored content: RTF, HTML, or plain text.
    void setContent(const QByteArray& content);

    QFont font = report::font();   // for text without a font of its own
    bool autoStretch = false;

    void layout(RenderContext& context, Piece& piece) override;

protected:
    // A copy of this print's content (the data-bound one reads its field).
    virtual std::shared_ptr<QTextDocument> content() const;

private:
    std::unique_ptr<QTextDocument> document_;
};

// Reads stored content into a document: RTF ("{\rtf", as the rich editors store it),
// HTML when it looks like HTML, else plain text.
void loadRichContent(QTextDocument& doc, const QByteArray& content);

// Plain text of the lines of `doc` between `from` and `to` (layout millimetres).
QString richTextBetween(const QTextDocument& doc, qreal from, qreal to, qreal unitsPerMm);

}  // namespace report
