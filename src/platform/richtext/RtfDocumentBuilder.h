// Puts what the RTF reader finds into a QTextDocument: runs of text, paragraphs with
// their formats and list membership, table cells and rows, pictures. Everything is
// appended at one position, so that long tables and lists cost in proportion to their length.
#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QTextList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

#include "platform/richtext/RtfDirectInsert.h"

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

// What a paragraph is so far, when its first content comes.
struct RtfParagraphAhead {
    QTextBlockFormat block;
    RtfListItem list;
};

// How a cell of a row joins its neighbours (\clmgf, \clmrg).
enum class RtfCellMerge : char { None, First, Merged };

// Where the next content goes: inside a table row (with the cells' right edges in twips
// and their merging) or in the body.
struct RtfTablePlace {
    bool inTable = false;
    const QList<int>* cellRights = nullptr;
    const QList<RtfCellMerge>* cellMerges = nullptr;
};

// What the reader knows ahead of the builder, asked as the document takes shape.
class RtfContentAhead {
public:
    virtual ~RtfContentAhead() = default;
    // When a table starts: how many rows it will likely have.
    virtual int rowsAhead() = 0;
    // When a row outgrows its columns: how many cells it still has.
    virtual int cellsAhead() = 0;
    // When a paragraph's first content comes: the format and list the paragraph has so
    // far, which its block is made with. Asked for every paragraph, so the answer is the
    // reader's own, kept until the paragraph changes.
    virtual const RtfParagraphAhead& paragraphAhead() = 0;
};

class RtfDocumentBuilder {
public:
    RtfDocumentBuilder(QTextDocument& document, RtfContentAhead& ahead);

    void insertText(const QString& text, const QTextCharFormat& format, RtfTablePlace place);
    // A picture or object kept as its RTF source, shown as the image; size in pixels,
    // empty for the image's own size.
    void insertKept(const QByteArray& source, const QImage& image, QSizeF size, const QTextCharFormat& format,
                    RtfTablePlace place);
    // Adds source to the item inserted last, when nothing came after it; false otherwise.
    // With no source it only tells whether it could.
    bool appendToKept(QByteArrayView source);
    // \par: closes the current paragraph with its format.
    void endParagraph(const QTextBlockFormat& block, const RtfListItem& list,
                      const QTextCharFormat& format, RtfTablePlace place);
    // \cell: closes the current paragraph and moves on to the next cell of the row.
    void endCell(const QTextBlockFormat& block, const RtfListItem& list, const QTextCharFormat& format,
                 RtfTablePlace place);
    // \row: merges the row's cells as its definition says; the next content opens a new row.
    void endRow(RtfTablePlace place);
    // End of input: an open last paragraph gets its format.
    void finish(const QTextBlockFormat& block, const RtfListItem& list, const QTextCharFormat& format);

private:
    void prepare(RtfTablePlace place, const QTextCharFormat& format);
    void startTable(RtfTablePlace place);
    const QTextTableFormat& tableFormat(RtfTablePlace place, int columns);
    void leaveTable();
    void trimTable();
    void enterCell();
    void applyParagraph(const QTextBlockFormat& block, const RtfListItem& list, const QTextCharFormat& format);
    void cutParagraph();
    void knowBlock(const QTextBlockFormat& format);
    bool continuesList(const RtfListItem& list) const;
    const QTextBlockFormat& itemFormat(const QTextBlockFormat& block, const QTextList& list);
    const QTextListFormat& listFormat(const RtfListItem& list);
    QTextListFormat nextPartFormat() const;
    QTextImageFormat imageFormat(const QImage& image, QSizeF size, const QTextCharFormat& format);

    QTextDocument& document_;
    RtfContentAhead& ahead_;
    RtfDirectInsert direct_;         // holds the edit block open until finish()
    int position_ = 0;               // where the next content goes
    bool paragraphClosed_ = false;   // the current block is complete: new content opens a new one
    bool blockHasContent_ = false;
    // What the current block is, when the builder made or set it (blockKnown_).
    bool blockKnown_ = false;
    QTextBlockFormat blockFormat_;
    bool blockInList_ = false;
    // The list the current block was made in, when its first content came: the list before
    // it, or one made for it (blockStartsList_). The block stays there if the paragraph
    // ends as the item it began as: of listItem_, or of blockListItem_ for a list made for it.
    QTextList* blockList_ = nullptr;
    bool blockStartsList_ = false;
    RtfListItem blockListItem_;

    // The list of the paragraph just closed, to continue. Qt deletes a list whose last
    // paragraph leaves it, so the pointer must notice.
    QPointer<QTextList> list_;
    RtfListItem listItem_;
    int listItems_ = 0;              // items of the whole list, over all its parts
    // The format of the items that joined the list: the paragraph's own and the list's.
    QTextBlockFormat listBlock_;
    int listBlockIndex_ = -1;
    QTextBlockFormat listItemBlock_;
    bool listFormatKnown_ = false;
    RtfListItem listFormatItem_;
    QTextListFormat listFormat_;

    bool tableFormatKnown_ = false;
    QList<int> tableRights_;
    QTextTableFormat tableFormat_;
    QTextTable* table_ = nullptr;
    int row_ = 0;
    int column_ = 0;
    int rowsUsed_ = 0;               // rows holding content; the table grows ahead of them
    bool inCell_ = false;            // the cursor stands in cell (row_, column_)
    bool inMergedCell_ = false;      // the cell was merged into the one before it
    int imageCount_ = 0;
    int keptPosition_ = -1;          // document position of the kept item inserted last
};

}  // namespace richtext
