// Edits a QTextDocument below its cursor, through Qt's private document API, for the RTF
// reader's load. A load makes thousands of runs in a handful of formats; the public
// cursor copies and hashes the format of every run and looks its block up again each
// time, and while any cursor exists Qt walks its whole table of cursors at every edit:
// together they cost the reader more than the text itself. Here each distinct format is
// looked up in Qt's collection once, positions are the caller's own, and the document
// gets what the cursor calls named beside each function would have given it.
#pragma once

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <QTextTableFormat>
#include <vector>

class QTextDocument;
class QTextDocumentPrivate;
class QTextList;
class QTextTable;

namespace richtext {

class RtfDirectInsert {
public:
    explicit RtfDirectInsert(QTextDocument& document);

    // One edit for the whole load: Qt lays out nothing until it ends.
    void beginEdit();
    void endEdit();
    int endPosition() const;   // QTextCursor::End
    QTextBlock blockAt(int position) const;

    // QTextCursor::insertText at position; returns the position after the text.
    int insertText(int position, const QString& text, const QTextCharFormat& format);
    // QTextCursor::insertBlock at position.
    void insertBlock(int position, const QTextBlockFormat& block, const QTextCharFormat& chars);
    // The same for a block of list after all its items so far: block holds the list's
    // object index. Every list has formats of its own, looked up apart from the
    // paragraphs' few, which they would push out.
    void insertItem(int position, const QTextBlockFormat& block, QTextList& list, const QTextCharFormat& chars);
    // QTextCursor::insertTable at position; the first cell starts after position.
    QTextTable* insertTable(int position, int rows, int columns, const QTextTableFormat& format);
    // QTextCursor::setBlockFormat and setBlockCharFormat of the block at position.
    void setBlockFormat(int position, const QTextBlockFormat& format);
    void setBlockCharFormat(int position, const QTextCharFormat& format);
    // QTextCursor::createList for the block at position.
    QTextList* createList(int position, const QTextListFormat& format);
    // A list with no items yet, for insertItem to make them.
    QTextList* newList(const QTextListFormat& format);

private:
    // The formats met so far and the index in the document's collection of each, less
    // its object index where the cursor drops it; a load uses a handful. The caller
    // hands over the same few format objects again and again: each format remembers the
    // object it was last found for, which is tried first.
    struct Format {
        QTextFormat format;
        int index;
        const QTextFormat* foundFor;
    };
    struct Known {
        size_t capacity;
        std::vector<Format> formats;
    };
    int indexOf(Known& known, const QTextFormat& format, bool dropObject);
    void insertBlockAt(int position, int blockIndex, int charIndex);

    QTextDocument& document_;
    QTextDocumentPrivate* private_;
    Known chars_;
    Known blocks_;
    Known items_;
    int plainBlockIndex_ = -1;   // a format of no list, for an item to be made in
};

}  // namespace richtext
