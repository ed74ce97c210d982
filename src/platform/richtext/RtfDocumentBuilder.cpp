#include "platform/richtext/RtfDocumentBuilder.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace richtext {

namespace {

constexpr double kTwipsPerPixel = 15.0;   // 1440 twips an inch at 96 pixels an inch

}  // namespace

RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument& document)
    : document_(document), cursor_(&document)
{
    cursor_.movePosition(QTextCursor::End);
    // One edit for the whole load: Qt then lays out nothing until the end.
    cursor_.beginEditBlock();
    editCursor_ = cursor_;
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
        // Paragraphs mostly share their format: the new one starts with the last one's,
        // and keeps it when its own turns out the same.
        cursor_.insertBlock(lastBlockFormat_, format);
        paragraphClosed_ = false;
        blockHasContent_ = false;
    }
}

void RtfDocumentBuilder::startTable(RtfTablePlace place)
{
    const int columns = place.cellRights ? std::max<int>(1, place.cellRights->size()) : 1;
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    if (place.cellRights && !place.cellRights->isEmpty()) {
        QList<QTextLength> widths;
        int left = 0;
        for (int right : *place.cellRights) {
            widths.append(QTextLength(QTextLength::FixedLength, std::max(1, right - left) / kTwipsPerPixel));
            left = right;
        }
        format.setColumnWidthConstraints(widths);
    }
    paragraphClosed_ = false;   // the table opens after the finished paragraph
    table_ = cursor_.insertTable(1, columns, format);
    row_ = 0;
    column_ = 0;
    inCell_ = true;
    list_ = nullptr;
}

void RtfDocumentBuilder::leaveTable()
{
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
    inCell_ = false;
    paragraphClosed_ = false;
    blockHasContent_ = false;
    list_ = nullptr;
}

void RtfDocumentBuilder::enterCell()
{
    if (row_ >= table_->rows())
        table_->appendRows(row_ + 1 - table_->rows());
    if (column_ >= table_->columns())
        table_->appendColumns(column_ + 1 - table_->columns());
    cursor_ = table_->cellAt(row_, column_).firstCursorPosition();
    inCell_ = true;
    paragraphClosed_ = false;
    blockHasContent_ = false;
    list_ = nullptr;
}

void RtfDocumentBuilder::insertText(const QString& text, const QTextCharFormat& format, RtfTablePlace place)
{
    prepare(place, format);
    cursor_.insertText(text, format);
    blockHasContent_ = true;
}

void RtfDocumentBuilder::insertImage(const QImage& image, QSizeF size, const QTextCharFormat& format,
                                     RtfTablePlace place)
{
    prepare(place, format);
    const QString name = QStringLiteral("rtfimage://%1").arg(++imageCount_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat picture;
    picture.merge(format);
    picture.setName(name);
    picture.setWidth(size.isEmpty() ? image.width() : size.width());
    picture.setHeight(size.isEmpty() ? image.height() : size.height());
    cursor_.insertImage(picture);
    blockHasContent_ = true;
}

void RtfDocumentBuilder::applyParagraph(const QTextBlockFormat& block, const RtfListItem& list,
                                        const QTextCharFormat& format)
{
    if (cursor_.blockFormat() != block || cursor_.block().textList()) {
        cursor_.setBlockFormat(block);
    }
    lastBlockFormat_ = block;
    if (!blockHasContent_)
        cursor_.setBlockCharFormat(format);   // an empty line keeps its height
    if (list.style == QTextListFormat::ListStyleUndefined) {
        list_ = nullptr;
        return;
    }
    if (list_ && list == listItem_) {
        list_->add(cursor_.block());
        return;
    }
    QTextListFormat listFormat;
    listFormat.setStyle(list.style);
    listFormat.setIndent(list.indent);
    listFormat.setNumberPrefix(list.prefix);
    listFormat.setNumberSuffix(list.suffix);
    list_ = cursor_.createList(listFormat);
    listItem_ = list;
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

void RtfDocumentBuilder::endRow()
{
    if (!table_)
        return;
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
    editCursor_.endEditBlock();
}

}  // namespace richtext
