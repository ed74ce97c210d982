#include "platform/richtext/RtfDocumentBuilder.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include "platform/richtext/RtfKeptSource.h"
#include "platform/richtext/RtfUnits.h"

namespace richtext {

namespace {
namespace WS_UNIDADE {

// Qt finds an item's number by looking for it among its list's items, and marks every item
// for layout each time one joins the list through its own calls, so a list of n items
// costs n² to lay out and to add paragraphs to; long lists are built in parts of this many
// items, which look and print as one list.
constexpr int kListPart = 128;

// Cells of one row, as Word allows at most. A damaged row whose cells never end would
// otherwise grow the table a column at a time, each growth costing the whole table; its
// further cells go on in the next row, so their text stays.
constexpr int kMaxColumns = 63;

// The width of a cell from its right edge and the one before it, whatever the source says.
int cellWidthTwips(int right, int left)
{
    return int(std::clamp<qint64>(qint64(right) - qint64(left), 1, kMaxCellTwips));
}

bool isNumbered(QTextListFormat::Style style)
{
    return style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle
           && style != QTextListFormat::ListSquare && style != QTextListFormat::ListStyleUndefined;
}

// A numbered list goes on in a new part only where the part can say where its numbers
// start; elsewhere it stays one list, however long.
bool partsKeepNumbers(QTextListFormat::Style style)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    Q_UNUSED(style);
    return true;
#else
    return !isNumbered(style);
#endif
}

}  // namespace WS_UNIDADE
}  // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument& document, RtfContentAhead& ahead)
    : document_(document), ahead_(ahead), direct_(document)
{
    position_ = direct_.endPosition();
    direct_.beginEdit();
}

void RtfDocumentBuilder::prepare(RtfTablePlace place, const QTextCharFormat& format)
{
    if (place.inTable && !table_)
        startTable(place);
    else if (!place.inTable && table_)
        leaveTable();
    if (table_ && !inCell_)
        enterCell();
    if (paragraphClosed_) {
        // The paragraph's format nearly always comes before its text: the block is made
        // with it, and set again at its end only when it changed meanwhile (setting a
        // block's format costs Qt as much as making the block).
        const RtfParagraphAhead& ahead = ahead_.paragraphAhead();
        // A list item is made in its list, as Qt tells a block's list from its format:
        // adding it afterwards would set its format once more. The next item goes in the
        // list before it; the first of a list, or of a list's next part, in the list made
        // for it now.
        blockList_ = nullptr;
        blockStartsList_ = false;
        if (ahead.list.style != QTextListFormat::ListStyleUndefined) {
            blockStartsList_ = !continuesList(ahead.list);
            if (blockStartsList_) {
                blockList_ = direct_.newList(list_ && ahead.list == listItem_ ? nextPartFormat()
                                                                              : listFormat(ahead.list));
                blockListItem_ = ahead.list;
            } else {
                blockList_ = list_;
            }
            direct_.insertItem(position_, itemFormat(ahead.block, *blockList_), *blockList_, format);
        } else {
            direct_.insertBlock(position_, ahead.block, format);
        }
        ++position_;
        knowBlock(ahead.block);
        paragraphClosed_ = false;
        blockHasContent_ = false;
    }
}

void RtfDocumentBuilder::startTable(RtfTablePlace place)
{
    using namespace WS_UNIDADE;
    cutParagraph();
    const int columns = place.cellRights ? std::clamp<int>(place.cellRights->size(), 1, kMaxColumns) : 1;
    paragraphClosed_ = false;   // the table opens after the finished paragraph
    // Made with its rows at once where the source tells them: Qt adds rows to a table
    // slower than it makes them.
    const int rows = std::clamp(ahead_.rowsAhead(), 1, 100000);
    table_ = direct_.insertTable(position_, rows, columns, tableFormat(place, columns));
    ++position_;
    blockKnown_ = false;
    row_ = 0;
    column_ = 0;
    rowsUsed_ = 1;
    inCell_ = true;
    list_ = nullptr;
}

// The format of a table of these cells; the tables of a note nearly always share theirs.
const QTextTableFormat& RtfDocumentBuilder::tableFormat(RtfTablePlace place, int columns)
{
    using namespace WS_UNIDADE;
    const QList<int> rights =
        place.cellRights && !place.cellRights->isEmpty() ? place.cellRights->first(columns) : QList<int>();
    if (tableFormatKnown_ && rights == tableRights_)
        return tableFormat_;
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    if (!rights.isEmpty()) {
        QList<QTextLength> widths;
        int left = 0;
        for (int right : rights) {
            widths.append(QTextLength(QTextLength::FixedLength, cellWidthTwips(right, left) / kTwipsPerPixel));
            left = right;
        }
        format.setColumnWidthConstraints(widths);
    }
    format.setColumns(columns);
    tableFormat_ = format;
    tableRights_ = rights;
    tableFormatKnown_ = true;
    return tableFormat_;
}

// The table grows ahead of its rows (Qt redoes its cell grid at every growth); the rows
// it did not need go when it ends.
void RtfDocumentBuilder::trimTable()
{
    if (table_ && table_->rows() > rowsUsed_)
        table_->removeRows(rowsUsed_, table_->rows() - rowsUsed_);
}

void RtfDocumentBuilder::leaveTable()
{
    cutParagraph();
    trimTable();
    const QTextBlock after = direct_.blockAt(table_->lastPosition()).next();
    position_ = after.isValid() ? after.position() : table_->lastPosition();
    blockKnown_ = false;
    table_ = nullptr;
    inCell_ = false;
    paragraphClosed_ = false;
    blockHasContent_ = false;
    list_ = nullptr;
}

void RtfDocumentBuilder::enterCell()
{
    using WS_UNIDADE::kMaxColumns;
    cutParagraph();
    if (column_ >= kMaxColumns) {
        ++row_;
        column_ = 0;
        // The rows the rest of the row needs, at once: growing ahead and trimming after
        // would cost Qt the square of the cells it removes.
        if (row_ >= table_->rows()) {
            const int cells = 1 + std::max(0, ahead_.cellsAhead());   // this one and those after it
            table_->appendRows(row_ + (cells + kMaxColumns - 1) / kMaxColumns - table_->rows());
        }
    }
    if (row_ >= table_->rows())
        table_->appendRows(std::max(row_ + 1 - table_->rows(), table_->rows() / 2));
    if (column_ >= table_->columns())
        table_->appendColumns(column_ + 1 - table_->columns());
    rowsUsed_ = std::max(rowsUsed_, row_ + 1);
    position_ = table_->cellAt(row_, column_).firstPosition();
    blockKnown_ = false;
    inCell_ = true;
    paragraphClosed_ = false;
    blockHasContent_ = false;
    list_ = nullptr;
}

void RtfDocumentBuilder::insertText(const QString& text, const QTextCharFormat& format, RtfTablePlace place)
{
    prepare(place, format);
    position_ = direct_.insertText(position_, text, format);
    blockHasContent_ = true;
}

QTextImageFormat RtfDocumentBuilder::imageFormat(const QImage& image, QSizeF size, const QTextCharFormat& format)
{
    const QString name = QStringLiteral("rtfimage://%1").arg(++imageCount_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat picture;
    picture.merge(format);
    picture.setName(name);
    picture.setWidth(size.isEmpty() ? image.width() : size.width());
    picture.setHeight(size.isEmpty() ? image.height() : size.height());
    return picture;
}

void RtfDocumentBuilder::insertKept(const QByteArray& source, const QImage& image, QSizeF size,
                                    const QTextCharFormat& format, RtfTablePlace place)
{
    prepare(place, format);
    QTextImageFormat picture = imageFormat(image, size, format);
    picture.setProperty(kRtfSourceProperty, source);
    position_ = direct_.insertText(position_, QString(QChar::ObjectReplacementCharacter), picture);
    keptPosition_ = position_ - 1;
    blockHasContent_ = true;
}

bool RtfDocumentBuilder::appendToKept(QByteArrayView source)
{
    if (keptPosition_ < 0 || keptPosition_ != position_ - 1)
        return false;
    QTextCursor item(&document_);
    item.setPosition(keptPosition_);
    item.setPosition(keptPosition_ + 1, QTextCursor::KeepAnchor);
    QTextCharFormat format = item.charFormat();
    if (!format.hasProperty(kRtfSourceProperty))
        return false;
    if (source.isEmpty())
        return true;
    format.setProperty(kRtfSourceProperty, keptRtfSource(format) + source.toByteArray());
    item.setCharFormat(format);
    return true;
}

void RtfDocumentBuilder::applyParagraph(const QTextBlockFormat& block, const RtfListItem& list,
                                        const QTextCharFormat& format)
{
    using namespace WS_UNIDADE;
    const bool differs = blockKnown_ ? blockFormat_ != block || blockInList_
                                     : direct_.blockAt(position_).blockFormat() != block
                                           || direct_.blockAt(position_).textList();
    QTextList* const madeIn = blockList_;
    const bool started = blockStartsList_;
    blockList_ = nullptr;
    blockStartsList_ = false;
    // A list made for the paragraph whose kind changed before its end becomes the list it
    // ends in, where that is a new one too.
    if (started && list != blockListItem_ && list.style != QTextListFormat::ListStyleUndefined
        && !(list_ && list == listItem_)) {
        madeIn->setFormat(listFormat(list));
        blockListItem_ = list;
    }
    // A block made in its list stays there with the format it ends with. One that left it
    // before its end gets the paragraph's own format, out of any list (Qt deletes a list
    // made for it, left empty).
    const bool staysInList = madeIn && list == (started ? blockListItem_ : listItem_);
    if (differs || (madeIn && !staysInList))
        direct_.setBlockFormat(position_, staysInList ? itemFormat(block, *madeIn) : block);
    knowBlock(block);
    if (!blockHasContent_)
        direct_.setBlockCharFormat(position_, format);   // an empty line keeps its height
    if (staysInList) {
        if (started) {
            if (!(list_ && list == listItem_)) {
                listItem_ = list;
                listItems_ = 0;
            }
            list_ = madeIn;
        }
        ++listItems_;
        blockInList_ = true;
        return;
    }
    if (list.style == QTextListFormat::ListStyleUndefined) {
        list_ = nullptr;
        return;
    }
    if (list_ && list == listItem_) {
        blockInList_ = true;
        if (list_->count() < kListPart || !partsKeepNumbers(list.style)) {
            ++listItems_;
            list_->add(direct_.blockAt(position_));
            return;
        }
        const QTextListFormat part = nextPartFormat();
        ++listItems_;
        list_ = direct_.createList(position_, part);
        return;
    }
    list_ = direct_.createList(position_, listFormat(list));
    blockInList_ = true;
    listItem_ = list;
    listItems_ = 1;
}

// A paragraph cut off before its mark, by a table or by the end of the input, keeps the
// format it was made with. It never said it ends in a list: a list made for it goes (one
// it went on in keeps it).
void RtfDocumentBuilder::cutParagraph()
{
    if (blockStartsList_)
        direct_.setBlockFormat(position_, blockFormat_);
    blockList_ = nullptr;
    blockStartsList_ = false;
}

// The format of a list of this kind; the lists of a note are nearly all of one kind.
const QTextListFormat& RtfDocumentBuilder::listFormat(const RtfListItem& list)
{
    if (!listFormatKnown_ || !(listFormatItem_ == list)) {
        listFormat_ = QTextListFormat();
        listFormat_.setStyle(list.style);
        listFormat_.setIndent(list.indent);
        listFormat_.setNumberPrefix(list.prefix);
        listFormat_.setNumberSuffix(list.suffix);
        listFormatItem_ = list;
        listFormatKnown_ = true;
    }
    return listFormat_;
}

// The format of the next part of the current list, numbered on from its items so far.
QTextListFormat RtfDocumentBuilder::nextPartFormat() const
{
    QTextListFormat part = list_->format();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    part.setStart(listItems_ + 1);
#endif
    return part;
}

// The format of the items of list in paragraphs of this format. The items of a list share
// one: made once, Qt finds its index at once.
const QTextBlockFormat& RtfDocumentBuilder::itemFormat(const QTextBlockFormat& block, const QTextList& list)
{
    if (!(listBlock_ == block) || listBlockIndex_ != list.objectIndex()) {
        listBlock_ = block;
        listBlockIndex_ = list.objectIndex();
        listItemBlock_ = block;
        listItemBlock_.setObjectIndex(listBlockIndex_);
    }
    return listItemBlock_;
}

// The paragraph's list goes on in the list of the paragraph before it, in its current part.
bool RtfDocumentBuilder::continuesList(const RtfListItem& list) const
{
    using namespace WS_UNIDADE;
    return list.style != QTextListFormat::ListStyleUndefined && list_ && list == listItem_
           && (list_->count() < kListPart || !partsKeepNumbers(list.style));
}

// The block the cursor stands in has this format and belongs to no list: asking Qt, which
// finds the block from the cursor's position, costs more than the paragraph's text.
void RtfDocumentBuilder::knowBlock(const QTextBlockFormat& format)
{
    blockFormat_ = format;
    blockKnown_ = true;
    blockInList_ = false;
}

void RtfDocumentBuilder::endParagraph(const QTextBlockFormat& block, const RtfListItem& list,
                                      const QTextCharFormat& format, RtfTablePlace place)
{
    prepare(place, format);
    applyParagraph(block, list, format);
    paragraphClosed_ = true;
}

void RtfDocumentBuilder::endCell(const QTextBlockFormat& block, const RtfListItem& list,
                                 const QTextCharFormat& format, RtfTablePlace place)
{
    place.inTable = true;   // a cell mark is table content even where \intbl was left out
    // "text\par\cell" ends the cell with an empty paragraph: the mark always closes one.
    prepare(place, format);
    applyParagraph(block, list, format);
    ++column_;
    inCell_ = false;
    paragraphClosed_ = false;
    blockHasContent_ = false;   // the cell's paragraph has its format: nothing is left open
}

void RtfDocumentBuilder::endRow(RtfTablePlace place)
{
    if (!table_)
        return;
    if (place.cellMerges) {
        const QList<RtfCellMerge>& merges = *place.cellMerges;
        for (int c = 0; c < merges.size(); ++c) {
            if (merges[c] != RtfCellMerge::First)
                continue;
            int span = 1;
            while (c + span < merges.size() && merges[c + span] == RtfCellMerge::Merged)
                ++span;
            span = std::min(span, WS_UNIDADE::kMaxColumns - c);
            if (span <= 1)
                continue;
            if (c + span > table_->columns())
                table_->appendColumns(c + span - table_->columns());
            if (row_ < table_->rows())
                table_->mergeCells(row_, c, 1, span);
            c += span - 1;
        }
    }
    ++row_;
    column_ = 0;
    inCell_ = false;
    paragraphClosed_ = false;
}

void RtfDocumentBuilder::finish(const QTextBlockFormat& block, const RtfListItem& list,
                                const QTextCharFormat& format)
{
    // Nothing after the last mark: the trailing \par of the rich-edit form adds no line.
    if (!paragraphClosed_ && blockHasContent_)
        applyParagraph(block, list, format);
    else
        cutParagraph();
    trimTable();
    direct_.endEdit();
}

}  // namespace richtext
