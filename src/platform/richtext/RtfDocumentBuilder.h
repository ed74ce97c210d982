// Puts what the RTF reader finds into a QTextDocument: runs of text, paragraphs with
// their formats and list membership, table cells and rows, pictures.
#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QTextList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

class QTextDocument;
class QTextTable;

namespace richtext {

// The list a paragraph belongs to; style 0 (undefined) for none.
struct RtfListItem {
    QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
    int indent = 1;
    QString prefix;
    QString suffix;
    bool operator==(const RtfListItem&) const = default;
};

// Where the next content goes: inside a table row (with the cells' right edges in twips)
// or in the body.
struct RtfTablePlace {
    bool inTable = false;
    const QList<int>* cellRights = nullptr;
};

class RtfDocumentBuilder {
public:
    explicit RtfDocumentBuilder(QTextDocument& document);

    void insertText(const QString& text, const QTextCharFormat& format, RtfTablePlace place);
    // size in pixels; empty for the picture's own size
    void insertImage(const QImage& image, QSizeF size, const QTextCharFormat& format, RtfTablePlace place);
    // \par: closes the current paragraph with its format.
    void endParagraph(const QTextBlockFormat& block, const RtfListItem& list,
                      const QTextCharFormat& format, RtfTablePlace place);
    // \cell: closes the current paragraph and moves on to the next cell of the row.
    void endCell(const QTextBlockFormat& block, const RtfListItem& list, const QTextCharFormat& format,
                 RtfTablePlace place);
    // \row: the next content opens a new row.
    void endRow();
    // End of input: an open last paragraph gets its format.
    void finish(const QTextBlockFormat& block, const RtfListItem& list, const QTextCharFormat& format);

private:
    void prepare(RtfTablePlace place, const QTextCharFormat& format);
    void startTable(RtfTablePlace place);
    void leaveTable();
    void enterCell();
    void applyParagraph(const QTextBlockFormat& block, const RtfListItem& list, const QTextCharFormat& format);

    QTextDocument& document_;
    QTextCursor cursor_;
    QTextCursor editCursor_;         // holds the edit block open until finish()
    bool paragraphClosed_ = false;   // the current block is complete: new content opens a new one
    bool blockHasContent_ = false;
    QTextBlockFormat lastBlockFormat_;

    // The list of the paragraph just closed, to continue. Qt deletes a list whose last
    // paragraph leaves it, so the pointer must notice.
    QPointer<QTextList> list_;
    RtfListItem listItem_;

    QTextTable* table_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    bool inCell_ = false;            // the cursor stands in cell (row_, column_)
    int imageCount_ = 0;
};

}  // namespace richtext
