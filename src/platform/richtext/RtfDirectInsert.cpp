#include "platform/richtext/RtfDirectInsert.h"

#include <QTextCursor>
#include <QTextList>
#include <QTextTable>
#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextformat_p.h>
#include <QtGui/private/qtextobject_p.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace richtext {

namespace {
namespace WS_UNIDADE {

// Runs come in a handful of character formats and paragraphs in fewer; a list item's
// format changes with every list, so only the current list's is worth keeping.
constexpr size_t kKnownCharFormats = 32;
constexpr size_t kKnownBlockFormats = 4;
constexpr size_t kKnownItemFormats = 2;   // the current list's, and the one before it

bool marksBlock(char16_t u)
{
    return (u <= u'\r' || u >= QChar::ParagraphSeparator)
           && (u == u'\n' || u == u'\r' || u == QChar::ParagraphSeparator || u == QTextBeginningOfFrame
               || u == QTextEndOfFrame);
}

// The characters QTextCursor::insertText turns into paragraph and frame marks. Every run
// of the load is looked through: eight characters are passed over at once where none is
// at or below a carriage return or at or above the paragraph separator.
bool marksBlocks(const QString& text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
#ifdef __SSE2__
    const __m128i belowMarks = _mm_set1_epi16(short(u'\r'));
    const __m128i aboveMarks = _mm_set1_epi16(short(QChar::ParagraphSeparator - 1));
    const __m128i zero = _mm_setzero_si128();
    for (; end - p >= 8; p += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // A lane at or below '\r' leaves nothing after subtracting it; one at or above the
        // separator leaves nothing when subtracted from the character before it.
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(eight, belowMarks), zero);
        const __m128i high = _mm_cmpeq_epi16(_mm_subs_epu16(aboveMarks, eight), zero);
        if (_mm_movemask_epi8(_mm_or_si128(low, high)) == 0)
            continue;
        for (int i = 0; i < 8; ++i)
            if (marksBlock(p[i]))
                return true;
    }
#endif
    for (; p < end; ++p)
        if (marksBlock(*p))
            return true;
    return false;
}

}  // namespace WS_UNIDADE
}  // namespace

RtfDirectInsert::RtfDirectInsert(QTextDocument& document)
    : document_(document), private_(QTextDocumentPrivate::get(&document)), chars_{WS_UNIDADE::kKnownCharFormats, {}},
      blocks_{WS_UNIDADE::kKnownBlockFormats, {}}, items_{WS_UNIDADE::kKnownItemFormats, {}}
{
}

void RtfDirectInsert::beginEdit() { private_->beginEditBlock(); }

void RtfDirectInsert::endEdit() { private_->endEditBlock(); }

int RtfDirectInsert::endPosition() const { return private_->length() - 1; }

QTextBlock RtfDirectInsert::blockAt(int position) const { return private_->blocksFind(position); }

int RtfDirectInsert::indexOf(Known& known, const QTextFormat& format, bool dropObject)
{
    // Equal formats have one index in the collection. The object may have changed since
    // it was last here, so the format found for it is compared all the same; most runs
    // share the format object itself with an earlier one, which compares at once.
    for (const Format& entry : known.formats)
        if (entry.foundFor == &format) {
            if (entry.format == format)
                return entry.index;
            break;
        }
    // One format at most remembers an object.
    const auto forgetObject = [&known, &format] {
        for (Format& entry : known.formats)
            if (entry.foundFor == &format)
                entry.foundFor = nullptr;
    };
    for (size_t i = known.formats.size(); i-- > 0;)
        if (known.formats[i].format == format) {
            forgetObject();
            known.formats[i].foundFor = &format;
            return known.formats[i].index;
        }
    QTextFormat stored = format;
    if (dropObject && format.objectIndex() != -1)
        stored.clearProperty(QTextFormat::ObjectIndex);
    const int index = private_->formatCollection()->indexForFormat(stored);
    if (known.formats.size() >= known.capacity)
        known.formats.erase(known.formats.begin());
    forgetObject();
    known.formats.push_back({format, index, &format});
    return index;
}

int RtfDirectInsert::insertText(int position, const QString& text, const QTextCharFormat& format)
{
    if (text.isEmpty())
        return position;
    if (WS_UNIDADE::marksBlocks(text)) {
        // Rare: the cursor itself makes the paragraphs.
        QTextCursor cursor(&document_);
        cursor.setPosition(position);
        cursor.insertText(text, format);
        return cursor.position();
    }
    private_->insert(position, text, indexOf(chars_, format, true));
    return position + int(text.size());
}

void RtfDirectInsert::insertBlock(int position, const QTextBlockFormat& block, const QTextCharFormat& chars)
{
    const int charIndex = indexOf(chars_, chars, true);
    insertBlockAt(position, indexOf(blocks_, block, false), charIndex);
}

// Qt puts a block made in a list's format in its place among the list's items, asking
// each item it passes for its position, and marks every item for layout again: over a
// long list, the square of its length. An item after all the others goes at the end of
// the list's items, and the load is laid out whole when it ends: the block is made in a
// format of no list and given the item's format after.
void RtfDirectInsert::insertItem(int position, const QTextBlockFormat& block, QTextList& list,
                                 const QTextCharFormat& chars)
{
    const int charIndex = indexOf(chars_, chars, true);
    const int itemIndex = indexOf(items_, block, false);
    if (plainBlockIndex_ < 0)
        plainBlockIndex_ = private_->formatCollection()->indexForFormat(QTextBlockFormat());
    insertBlockAt(position, plainBlockIndex_, charIndex);
    const QTextBlock item = blockAt(position + 1);
    private_->blockMap().fragment(item.fragmentIndex())->format = itemIndex;
    auto* items = static_cast<QTextBlockGroupPrivate*>(QObjectPrivate::get(&list));
    Q_ASSERT(items->blocks.isEmpty() || items->blocks.constLast().position() < item.position());
    items->blocks.append(item);
}

void RtfDirectInsert::insertBlockAt(int position, int blockIndex, int charIndex)
{
    private_->beginEditBlock();
    private_->insertBlock(position, blockIndex, charIndex);
    private_->endEditBlock();
}

// As Qt makes a table: a cell mark for every cell and the frame's end mark, in the
// table's own character format; the table learns its cells as their marks come.
QTextTable* RtfDirectInsert::insertTable(int position, int rows, int columns, const QTextTableFormat& format)
{
    QTextTableFormat tableFormat = format;
    if (tableFormat.columns() != columns)
        tableFormat.setColumns(columns);
    auto* table = qobject_cast<QTextTable*>(private_->createObject(tableFormat));
    QTextCharFormat cellChars;
    cellChars.setObjectIndex(table->objectIndex());
    cellChars.setObjectType(QTextFormat::TableCellObject);
    QTextFormatCollection* formats = private_->formatCollection();
    const int charIndex = formats->indexForFormat(cellChars);
    const int cellIndex = formats->indexForFormat(QTextBlockFormat());
    private_->beginEditBlock();
    for (int cell = 0; cell < rows * columns; ++cell)
        private_->insertBlock(QTextBeginningOfFrame, position++, cellIndex, charIndex);
    private_->insertBlock(QTextEndOfFrame, position, cellIndex, charIndex);
    private_->endEditBlock();
    return table;
}

void RtfDirectInsert::setBlockFormat(int position, const QTextBlockFormat& format)
{
    const QTextBlock block = blockAt(position);
    private_->setBlockFormat(block, block, format, QTextDocumentPrivate::SetFormat);
}

void RtfDirectInsert::setBlockCharFormat(int position, const QTextCharFormat& format)
{
    QTextCharFormat chars = format;
    chars.clearProperty(QTextFormat::ObjectIndex);
    private_->beginEditBlock();
    private_->setCharFormat(blockAt(position).position() - 1, 1, chars,
                            QTextDocumentPrivate::SetFormatAndPreserveObjectIndices);
    private_->endEditBlock();
}

QTextList* RtfDirectInsert::newList(const QTextListFormat& format)
{
    return static_cast<QTextList*>(private_->createObject(format));
}

QTextList* RtfDirectInsert::createList(int position, const QTextListFormat& format)
{
    QTextList* list = newList(format);
    QTextBlockFormat modifier;
    modifier.setObjectIndex(list->objectIndex());
    const QTextBlock block = blockAt(position);
    private_->setBlockFormat(block, block, modifier, QTextDocumentPrivate::MergeFormat);
    return list;
}

}  // namespace richtext
