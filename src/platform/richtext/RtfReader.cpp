#include "platform/richtext/RtfReader.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <QTextOption>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/richtext/RtfCodePage.h"
#include "platform/richtext/RtfControlWords.h"
#include "platform/richtext/RtfDocumentBuilder.h"
#include "platform/richtext/RtfField.h"
#include "platform/richtext/RtfPicture.h"
#include "platform/richtext/RtfSymbolFonts.h"
#include "platform/richtext/RtfTokenizer.h"
#include "platform/richtext/RtfUnits.h"

namespace richtext {

namespace {
namespace WS_UNIDADE {

constexpr size_t kFormatCacheSize = 32;
constexpr size_t kBlockFormatCacheSize = 4;

// Control characters other than the tab have no place in the text: a stray byte of the
// source (or an escape of one) would become an invisible character the writer drops.
inline bool isStrayControl(QChar c) { return c.unicode() < 0x20 && c != u'\t'; }

// Whether bytes of a page that keeps ASCII's controls where they are (Windows-1252) hold
// one that is not the tab, eight bytes at a time: text is most of a note, and it seldom
// holds any control at all.
bool holdsControl(QByteArrayView bytes)
{
    constexpr quint64 kOnes = 0x0101010101010101ull;
    constexpr quint64 kHighBits = 0x8080808080808080ull;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, sizeof word);
        // A byte below 0x20 sets its high bit here (bytes of 0x80 and above never do).
        if ((word - kOnes * 0x20) & ~word & kHighBits)
            break;   // a control, or only a tab: the bytes tell one by one
    }
    for (; p < end; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 && *p != '\t')
            return true;
    return false;
}

enum class Destination {
    Text,            // the document's text
    Skip,            // a group whose content we do not use
    Kept,            // a picture or object kept as its source: only its pictures are read
    FontTable,
    ColorTable,
    Picture,
    ListNumbering,   // {\*\pn ...}: the list a paragraph belongs to
    ListTextBefore,  // {\pntxtb ...}
    ListTextAfter,   // {\pntxta ...}
    ListText,        // {\pntext ...} or {\listtext ...}: the number as typed, not text
    FieldInstruction,
};

// Compared for every piece of text read, so it compares as its bytes: the members leave
// no padding between them.
struct CharState {
    int font = -1;          // -1: the document's default font
    int halfPoints = 24;
    int foreground = 0;     // colour table index; 0 is automatic
    int background = 0;
    int vertical = 0;       // 1 superscript, -1 subscript
    int link = -1;          // the hyperlink target the text belongs to
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    bool unused[3] = {};
    bool operator==(const CharState& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};
static_assert(std::has_unique_object_representations_v<CharState>);

// Paragraph properties last until \pard or the end of the group that set them.
struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0, right = 0, firstLine = 0, before = 0, after = 0;   // twips
    int lineSpacing = 0;
    bool lineMultiple = false;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTab = QTextOption::LeftTab;
    bool inTable = false;
    QTextListFormat::Style listStyle = QTextListFormat::ListStyleUndefined;
    int listLevel = 0;          // 0: from the left indent
    int listOverride = 0;       // \lsN of the newer list form
    QString listPrefix, listSuffix;
    bool operator==(const ParagraphState&) const = default;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharState chars;
    ParagraphState paragraph;
    int unicodeFallback = 1;   // \ucN
    bool ownsDestination = false;
    bool ignorable = false;    // the group began with \*
    qsizetype keptFrom = 0;    // kept groups: offset of the word that made them kept
    bool keptIgnorable = false;   // ... which followed \*
    int field = -1;            // the field the group belongs to
    bool ownsField = false;
    bool fieldResult = false;  // inside the field's {\fldrslt}
    bool keeps = false;        // the group is a picture or object kept as its source
    bool appendsToKept = false;   // {\nonshppict} of the picture just kept
    // The reader's count of paragraph edits when the group opened: when it is the same
    // at the group's end, the group left the paragraph as it found it.
    quint64 paragraphEditsAtOpen = 0;
};

struct FontEntry {
    QString name;
    int charset = 0;
};

struct Field {
    QString instruction;
    bool resultHasText = false;
};

class RtfReader : private RtfContentAhead {
public:
    RtfReader(QByteArrayView rtf, QTextDocument& document) : source_(rtf), tokenizer_(rtf), builder_(document, *this)
    {
        groups_.push_back({});
    }

    void run();

private:
    int rowsAhead() override { return tokenizer_.rowsAhead(); }
    int cellsAhead() override { return tokenizer_.cellsAhead(); }
    const RtfParagraphAhead& paragraphAhead() override;

    GroupState& state() { return groups_.back(); }
    const GroupState& state() const { return groups_.back(); }
    const ParagraphState& paragraph() const { return groups_.back().paragraph; }
    // The paragraph's state to change, or what its format is made from (the number
    // written before it, the document's code page): its answer is made again.
    ParagraphState& editParagraph()
    {
        paragraphEdited();
        return groups_.back().paragraph;
    }
    void paragraphEdited() { ++paragraphEdits_; }
    void setDocumentCodePage(int page)
    {
        documentCodePage_ = page;
        paragraphEdited();   // the number written before a paragraph reads in it
    }
    void openGroup();
    void closeGroup();
    void controlWord(const RtfToken& token);
    void controlSymbol(char symbol);
    void destinationWord(RtfWord word);
    bool keepingWord(RtfWord word);
    void textWord(RtfWordInfo info, int value, bool hasValue);
    void text(const RtfToken& token);
    void bytes(QByteArrayView data, bool escaped);
    void documentText(QByteArrayView data, bool escaped, int page);
    void character(char32_t c);
    bool skipFallback(qsizetype& count);
    void setDestination(Destination destination);
    bool showsText() const;

    void fontTableWord(std::string_view word, int value);
    void fontTableText(QByteArrayView data);
    void commitFont();
    void colorTableWord(std::string_view word, int value);
    void colorTableText(QByteArrayView data);
    void finishPicture();
    QImage placeholder(QSizeF size);
    void startKept(bool ignorable);
    QByteArray keptSource(const GroupState& group) const;
    void finishKept(const GroupState& closed);
    void listNumberingWord(std::string_view word, int value);
    void finishListText(Destination destination);
    void startFieldResult();
    void finishField(const GroupState& closed);

    int codePage(int font) const;
    QString familyOf(int font) const;
    // The format stays valid until the next call: each caller hands it on at once.
    const QTextCharFormat& charFormat(const CharState& chars);
    QTextBlockFormat blockFormat() const;
    RtfListItem listItem() const;
    RtfTablePlace place() const { return {paragraph().inTable, &cellRights_, &cellMerges_}; }
    void flush();
    void appendDecoded();
    void endParagraph();
    void endCell();

    QByteArrayView source_;
    RtfTokenizer tokenizer_;
    qsizetype tokenStart_ = 0;
    RtfDocumentBuilder builder_;
    std::vector<GroupState> groups_;
    QList<int> cellRights_;
    QList<RtfCellMerge> cellMerges_;
    RtfCellMerge nextCellMerge_ = RtfCellMerge::None;

    int documentCodePage_ = kWindowsWestern;
    int defaultFont_ = 0;
    QHash<int, FontEntry> fonts_;
    int fontsChanged_ = 0;
    struct CodePageAnswer {
        int font, defaultFont, documentPage, fontsChanged, page;
    };
    mutable CodePageAnswer lastCodePage_{-2, -2, -2, -1, 0};
    int pendingFontNumber_ = -1;
    FontEntry pendingFont_;
    QByteArray pendingFontBytes_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;
    RtfPicture picture_;
    qint64 picturePixelsLeft_ = kPicturePixelsPerDocument;
    // The placeholders made so far, by size: the pictures past the bounds share them.
    QHash<quint64, QImage> placeholders_;
    QByteArray listText_;
    int fallbackToSkip_ = 0;
    std::vector<Field> fields_;
    std::vector<QString> links_;

    // The picture or object being kept: the depth of its group, what to show for it.
    size_t keptDepth_ = 0;
    QImage keptImage_;
    QSizeF keptSize_;
    QSizeF objectSize_;
    // A drawing shape being kept ({\shp} or {\shpgrp}) and its box in twips, the first
    // given (a group's own box comes before its shapes').
    bool keptShape_ = false;
    std::optional<int> shapeLeft_, shapeTop_, shapeRight_, shapeBottom_;

    // Text not yet handed to the builder, all in the format of pendingChars_.
    QByteArray run_;   // a run of text and escapes read at once
    QByteArray pendingBytes_;
    bool pendingEscaped_ = false;
    int pendingCodePage_ = kWindowsWestern;
    QString pendingText_;
    CharState pendingChars_;
    std::vector<std::pair<CharState, QTextCharFormat>> formats_;
    // The block formats last built and what they were built from: asked when a paragraph
    // starts and again when it ends, for the few kinds of paragraph a note repeats
    // (heading, body, list item). The same format object each time also lets the
    // document find its index at once.
    struct BlockAnswer {
        ParagraphState paragraph;
        QByteArray listText;
        int documentPage = 0;
        QTextBlockFormat format;
    };
    mutable std::vector<BlockAnswer> lastBlocks_;
    // The current paragraph's format and list, and the count of paragraph edits they
    // were made at.
    quint64 paragraphEdits_ = 0;
    quint64 paragraphAnswered_ = ~quint64(0);
    RtfParagraphAhead paragraphAnswer_;
};

void RtfReader::run()
{
    for (;;) {
        tokenStart_ = tokenizer_.position();
        const RtfToken token = tokenizer_.next();
        switch (token.kind) {
        case RtfToken::End:
            flush();
            builder_.finish(paragraphAhead().block, paragraphAhead().list, charFormat(state().chars));
            return;
        case RtfToken::GroupStart:
            openGroup();
            break;
        case RtfToken::GroupEnd:
            closeGroup();
            break;
        case RtfToken::ControlWord:
            controlWord(token);
            break;
        case RtfToken::ControlSymbol:
            controlSymbol(token.symbol);
            break;
        case RtfToken::HexByte:
        case RtfToken::Text:
            text(token);
            break;
        case RtfToken::Binary:
            if (state().destination == Destination::Picture)
                picture_.binary.append(token.word);
            break;
        }
    }
}

void RtfReader::text(const RtfToken& token)
{
    const bool escaped = token.kind == RtfToken::HexByte;
    const char byte = char(token.byte);
    QByteArrayView data = escaped ? QByteArrayView(&byte, 1) : token.word;
    qsizetype count = data.size();
    if (skipFallback(count))
        return;
    data = data.last(count);
    if (state().destination != Destination::Text) {
        bytes(data, escaped);
        return;
    }
    // Where a byte is a character, an escaped byte and a written one are the same: the
    // text and escapes after this token join it, and the run goes in at once.
    const int page = codePage(state().chars.font);
    if (!isMultiByteCodePage(page))
        data = tokenizer_.extendTextRun(data, run_);
    documentText(data, escaped, page);
}

// The characters after \uN stand in for it in older readers: drop as many as \uc says.
// Returns true when nothing of the token is left.
bool RtfReader::skipFallback(qsizetype& count)
{
    if (fallbackToSkip_ <= 0)
        return false;
    const qsizetype dropped = std::min<qsizetype>(fallbackToSkip_, count);
    fallbackToSkip_ -= int(dropped);
    count -= dropped;
    return count == 0;
}

void RtfReader::openGroup()
{
    fallbackToSkip_ = 0;
    groups_.push_back(groups_.back());
    GroupState& inner = groups_.back();
    inner.paragraphEditsAtOpen = paragraphEdits_;
    inner.ownsDestination = false;
    inner.ignorable = false;
    inner.ownsField = false;
    inner.keeps = false;
    inner.appendsToKept = false;
}

void RtfReader::closeGroup()
{
    fallbackToSkip_ = 0;
    if (groups_.size() <= 1)
        return;   // a closing brace too many: the text around it still counts
    const size_t depth = groups_.size();
    if (state().paragraph.inTable != groups_[depth - 2].paragraph.inTable)
        flush();   // the text read so far belongs where the group put it
    const GroupState closed = std::move(groups_.back());
    groups_.pop_back();
    if (closed.paragraphEditsAtOpen != paragraphEdits_)
        paragraphEdited();   // the paragraph may be as it was before the group changed it
    if (closed.destination == Destination::FontTable)
        commitFont();
    if (closed.ownsDestination) {
        switch (closed.destination) {
        case Destination::Picture: finishPicture(); break;
        case Destination::ListTextBefore:
        case Destination::ListTextAfter:
        case Destination::ListText: finishListText(closed.destination); break;
        case Destination::ListNumbering: {
            // The list the {\*\pn} group described is the paragraph's.
            ParagraphState& outer = editParagraph();
            outer.listStyle = closed.paragraph.listStyle;
            outer.listLevel = closed.paragraph.listLevel;
            outer.listPrefix = closed.paragraph.listPrefix;
            outer.listSuffix = closed.paragraph.listSuffix;
            break;
        }
        default: break;
        }
    }
    if (closed.keeps && depth == keptDepth_)
        finishKept(closed);
    if (closed.appendsToKept)
        builder_.appendToKept(keptSource(closed));
    if (closed.ownsField)
        finishField(closed);
}

void RtfReader::setDestination(Destination destination)
{
    flush();
    state().destination = destination;
    state().ownsDestination = true;
}

bool RtfReader::showsText() const
{
    return state().destination == Destination::Text && !state().chars.hidden;
}

void RtfReader::controlSymbol(char symbol)
{
    if (symbol == '*') {
        state().ignorable = true;
        return;
    }
    qsizetype one = 1;
    if (skipFallback(one))
        return;
    const Destination destination = state().destination;
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
        const char c = symbol;
        bytes(QByteArrayView(&c, 1), false);
        return;
    }
    if (destination != Destination::Text)
        return;
    switch (symbol) {
    case '~': character(0x00A0); break;
    case '_': character(0x2011); break;
    case '\n': endParagraph(); break;
    default: break;   // \- optional hyphen, \| \: index marks
    }
}

// Destinations are recognised wherever their word stands in the group, as readers of
// the format commonly do.
void RtfReader::destinationWord(RtfWord word)
{
    if (state().destination == Destination::Skip)
        return;
    const bool ignorable = state().ignorable;
    state().ignorable = false;
    Destination destination = Destination::Skip;
    switch (word) {
    case RtfWord::FontTable: destination = Destination::FontTable; break;
    case RtfWord::ColorTable: destination = Destination::ColorTable; break;
    case RtfWord::Picture:
        destination = Destination::Picture;
        picture_ = {};
        if (keptDepth_ == 0)
            startKept(ignorable);
        break;
    case RtfWord::ListNumbering: {
        destination = Destination::ListNumbering;
        ParagraphState& para = editParagraph();
        para.listStyle = QTextListFormat::ListDisc;
        para.listPrefix.clear();
        para.listSuffix.clear();
        break;
    }
    case RtfWord::ListTextBefore: destination = Destination::ListTextBefore; break;
    case RtfWord::ListTextAfter: destination = Destination::ListTextAfter; break;
    case RtfWord::ListText: destination = Destination::ListText; break;
    case RtfWord::FieldInstruction:
        destination = state().field >= 0 ? Destination::FieldInstruction : Destination::Skip;
        break;
    default: break;
    }
    if (destination == Destination::ListTextBefore || destination == Destination::ListTextAfter
        || destination == Destination::ListText) {
        listText_.truncate(0);   // its room serves the next list number
        paragraphEdited();
    }
    setDestination(destination);
}

// The words that make a group a kept picture or object. Returns false for the others.
bool RtfReader::keepingWord(RtfWord word)
{
    GroupState& group = state();
    const bool ignorable = group.ignorable;
    switch (word) {
    case RtfWord::ShapePicture:
    case RtfWord::Object:
    case RtfWord::Shape:
        // An object, a picture of a shape and a drawing shape (a text box, a floating
        // picture, a group of them) are kept whole, as written; a shape shows as the first
        // picture inside it: the editor cannot lay it out, and saving the note must not
        // lose it.
        group.ignorable = false;
        if (group.destination != Destination::Text && group.destination != Destination::Kept) {
            setDestination(Destination::Skip);
            return true;
        }
        if (keptDepth_ == 0) {
            startKept(ignorable);
            objectSize_ = {};
            keptShape_ = word == RtfWord::Shape;
        }
        setDestination(Destination::Kept);
        return true;
    case RtfWord::NonShapePicture:
        // The older form of the picture just kept goes with it; alone, it is the picture.
        group.ignorable = false;
        flush();
        if (group.destination == Destination::Text && keptDepth_ == 0 && builder_.appendToKept({})) {
            group.appendsToKept = true;
            group.keptFrom = tokenStart_;
            group.keptIgnorable = ignorable;
            setDestination(Destination::Skip);
        } else if (group.destination == Destination::Text && keptDepth_ == 0) {
            startKept(ignorable);
            setDestination(Destination::Kept);
        } else {
            setDestination(Destination::Skip);
        }
        return true;
    default:
        return false;
    }
}

// The kept source runs from the word that made the group a picture or object to the
// group's end: text read before that word in the same group is the document's already.
void RtfReader::startKept(bool ignorable)
{
    flush();
    state().keeps = true;
    state().keptFrom = tokenStart_;
    state().keptIgnorable = ignorable;
    keptDepth_ = groups_.size();
    keptImage_ = {};
    keptSize_ = {};
}

QByteArray RtfReader::keptSource(const GroupState& group) const
{
    const qsizetype from = std::min(group.keptFrom, tokenizer_.position());
    QByteArray source = group.keptIgnorable ? QByteArray("{\\*") : QByteArray("{");
    source += source_.sliced(from, tokenizer_.position() - from);
    return source;
}

void RtfReader::finishKept(const GroupState& closed)
{
    keptDepth_ = 0;
    const bool shape = std::exchange(keptShape_, false);
    QSizeF box;
    if (shape && shapeLeft_ && shapeTop_ && shapeRight_ && shapeBottom_)
        box = QSizeF((qint64(*shapeRight_) - *shapeLeft_) / kTwipsPerPixel,
                     (qint64(*shapeBottom_) - *shapeTop_) / kTwipsPerPixel);
    shapeLeft_ = shapeTop_ = shapeRight_ = shapeBottom_ = std::nullopt;
    if (!showsText())
        return;   // a picture inside a group we do not show is not the document's
    // A shape is framed by its own box, which holds its pictures and text.
    QSizeF size = !box.isEmpty() ? box : keptSize_.isEmpty() ? objectSize_ : keptSize_;
    // A size beyond any page is a damaged source: the frame keeps its shape, not its size.
    constexpr double kLargest = 4000;
    if (size.width() > kLargest || size.height() > kLargest)
        size.scale(kLargest, kLargest, Qt::KeepAspectRatio);
    const QImage image = keptImage_.isNull() ? placeholder(size) : keptImage_;
    const QByteArray source = keptSource(closed);
    flush();
    builder_.insertKept(source, image, size, charFormat(state().chars), place());
    keptImage_ = {};
}

void RtfReader::controlWord(const RtfToken& token)
{
    const QByteArrayView name = token.word;
    // The tables' own words are told apart by comparisons with literals, which a string
    // view makes without measuring the literal each time.
    const std::string_view letters(name.data(), std::size_t(name.size()));
    const int value = token.parameter;
    const RtfWordInfo info = lookUpRtfWord(name);
    if (isDestination(info.word)) {
        destinationWord(info.word);
        return;
    }
    if (state().destination == Destination::Skip)
        return;
    if (keepingWord(info.word))
        return;
    GroupState& group = state();
    if (group.ignorable) {
        group.ignorable = false;
        // Inside a kept shape its parts ({\*\shpinst}, {\*\do} ...) stay kept, so that
        // its box and its pictures are found; elsewhere an ignorable destination we do not
        // know holds no text.
        if (group.destination == Destination::Kept && keptShape_)
            return;
        setDestination(Destination::Skip);
        return;
    }
    switch (group.destination) {
    case Destination::Skip:
    case Destination::ListTextBefore:
    case Destination::ListTextAfter:
    case Destination::ListText:
        return;
    case Destination::FieldInstruction:
        if (info.word == RtfWord::Unicode && token.hasParameter && group.field >= 0) {
            const char32_t code = char32_t(value < 0 ? value + 65536 : value);
            if (code >= 0x20 && code <= 0x10FFFF)
                fields_[group.field].instruction += QString::fromUcs4(&code, 1);
            fallbackToSkip_ = group.unicodeFallback;
        }
        return;
    case Destination::Kept:
        if (info.word == RtfWord::ObjectWidth)
            objectSize_.setWidth(value / kTwipsPerPixel);
        else if (info.word == RtfWord::ObjectHeight)
            objectSize_.setHeight(value / kTwipsPerPixel);
        else if (keptShape_) {
            const auto first = [value](std::optional<int>& edge) {
                if (!edge)
                    edge = value;
            };
            switch (info.word) {
            case RtfWord::ShapeLeft: first(shapeLeft_); break;
            case RtfWord::ShapeTop: first(shapeTop_); break;
            case RtfWord::ShapeRight: first(shapeRight_); break;
            case RtfWord::ShapeBottom: first(shapeBottom_); break;
            default: break;
            }
        }
        return;
    case Destination::FontTable:
        fontTableWord(letters, value);
        return;
    case Destination::ColorTable:
        colorTableWord(letters, value);
        return;
    case Destination::Picture:
        picture_.word(name, value);
        return;
    case Destination::ListNumbering:
        listNumberingWord(letters, value);
        return;
    case Destination::Text:
        break;
    }
    qsizetype one = 1;
    if (info.word != RtfWord::Unicode && skipFallback(one))
        return;
    textWord(info, value, token.hasParameter);
}

void RtfReader::textWord(RtfWordInfo info, int value, bool hasValue)
{
    CharState& chars = state().chars;
    // Only the paragraph's own words change its answer.
    const auto para = [this]() -> ParagraphState& { return editParagraph(); };
    const bool on = !hasValue || value != 0;
    switch (info.word) {
    case RtfWord::Paragraph: endParagraph(); break;
    case RtfWord::LineBreak: character(QChar::LineSeparator); break;
    case RtfWord::Tab: character(u'\t'); break;
    case RtfWord::Character: character(info.character); break;
    case RtfWord::Unicode:
        if (hasValue) {
            // A negative number is the 16-bit value written signed; some writers give
            // characters beyond 65535 whole.
            const char32_t code = char32_t(value < 0 ? value + 65536 : value);
            if (code >= 0x20 && code <= 0x10FFFF && !(code >= 0xFFFE && code <= 0xFFFF))
                character(code);
            fallbackToSkip_ = state().unicodeFallback;
        }
        break;
    case RtfWord::UnicodeFallback: state().unicodeFallback = std::max(0, value); break;

    case RtfWord::Bold: chars.bold = on; break;
    case RtfWord::Italic: chars.italic = on; break;
    case RtfWord::Underline: chars.underline = on; break;
    case RtfWord::UnderlineNone: chars.underline = false; break;
    case RtfWord::Strike: chars.strike = on; break;
    case RtfWord::Hidden: chars.hidden = on; break;
    case RtfWord::FontSize: chars.halfPoints = hasValue && value > 0 ? std::min(value, 3276) : 24; break;
    case RtfWord::Font: chars.font = value; break;
    case RtfWord::Foreground: chars.foreground = value; break;
    case RtfWord::Background: chars.background = value; break;
    case RtfWord::Superscript: chars.vertical = on ? 1 : 0; break;
    case RtfWord::Subscript: chars.vertical = on ? -1 : 0; break;
    case RtfWord::NoSuperSub: chars.vertical = 0; break;
    case RtfWord::Plain: {
        const int link = chars.link;   // a link's text stays the link's
        chars = CharState{};
        chars.link = link;
        break;
    }

    case RtfWord::ParagraphDefaults:
        flush();
        para() = ParagraphState{};
        break;
    case RtfWord::AlignLeft: para().alignment = Qt::AlignLeft; break;
    case RtfWord::AlignRight: para().alignment = Qt::AlignRight; break;
    case RtfWord::AlignCenter: para().alignment = Qt::AlignHCenter; break;
    case RtfWord::AlignJustify: para().alignment = Qt::AlignJustify; break;
    case RtfWord::LeftIndent: para().left = value; break;
    case RtfWord::RightIndent: para().right = value; break;
    case RtfWord::FirstLineIndent: para().firstLine = value; break;
    case RtfWord::SpaceBefore: para().before = value; break;
    case RtfWord::SpaceAfter: para().after = value; break;
    case RtfWord::LineSpacing: para().lineSpacing = value; break;
    case RtfWord::LineMultiple: para().lineMultiple = on; break;
    case RtfWord::TabRight: para().nextTab = QTextOption::RightTab; break;
    case RtfWord::TabCenter: para().nextTab = QTextOption::CenterTab; break;
    case RtfWord::TabDecimal: para().nextTab = QTextOption::DelimiterTab; break;
    case RtfWord::TabStop:
        para().tabs.append(QTextOption::Tab(value / kTwipsPerPixel, para().nextTab,
                                          para().nextTab == QTextOption::DelimiterTab ? QChar(u',') : QChar()));
        para().nextTab = QTextOption::LeftTab;
        break;
    case RtfWord::ListOverride: para().listOverride = value; break;
    case RtfWord::ListLevel: para().listLevel = std::clamp(value, 0, 8) + 1; break;

    case RtfWord::InTable:
        flush();
        para().inTable = true;
        break;
    case RtfWord::RowDefaults:
        cellRights_.clear();
        cellMerges_.clear();
        nextCellMerge_ = RtfCellMerge::None;
        break;
    case RtfWord::CellMergeFirst: nextCellMerge_ = RtfCellMerge::First; break;
    case RtfWord::CellMerged: nextCellMerge_ = RtfCellMerge::Merged; break;
    case RtfWord::CellRight:
        cellRights_.append(value);
        cellMerges_.append(nextCellMerge_);
        nextCellMerge_ = RtfCellMerge::None;
        break;
    case RtfWord::Cell: endCell(); break;
    case RtfWord::Row:
        flush();
        builder_.endRow(place());
        break;

    case RtfWord::Field:
        flush();
        state().field = int(fields_.size());
        state().ownsField = true;
        state().fieldResult = false;
        fields_.push_back({});
        break;
    case RtfWord::FieldResult: startFieldResult(); break;

    case RtfWord::AnsiCodePage: setDocumentCodePage(value > 0 ? value : kWindowsWestern); break;
    case RtfWord::Ansi: setDocumentCodePage(kWindowsWestern); break;
    case RtfWord::Mac: setDocumentCodePage(10000); break;
    case RtfWord::Pc: setDocumentCodePage(437); break;
    case RtfWord::Pca: setDocumentCodePage(850); break;
    case RtfWord::DefaultFont: defaultFont_ = value; break;
    default: break;   // every other word changes nothing we show
    }
}

void RtfReader::bytes(QByteArrayView data, bool escaped)
{
    switch (state().destination) {
    case Destination::Text:
        break;
    case Destination::FontTable:
        fontTableText(data);
        return;
    case Destination::ColorTable:
        colorTableText(data);
        return;
    case Destination::Picture:
        picture_.hex.append(data);
        return;
    case Destination::ListTextBefore:
    case Destination::ListTextAfter:
    case Destination::ListText:
        listText_.append(data);
        paragraphEdited();
        return;
    case Destination::FieldInstruction:
        if (state().field >= 0)
            fields_[state().field].instruction += decodeCodePage(data, codePage(state().chars.font));
        return;
    case Destination::Skip:
    case Destination::Kept:
    case Destination::ListNumbering:
        return;
    }
    documentText(data, escaped, codePage(state().chars.font));
}

void RtfReader::documentText(QByteArrayView data, bool escaped, int page)
{
    const CharState& chars = state().chars;
    if (chars.hidden)
        return;
    if (state().fieldResult)
        fields_[state().field].resultHasText = true;
    if ((!pendingBytes_.isEmpty() || !pendingText_.isEmpty()) && !(chars == pendingChars_))
        flush();
    // Two-byte pages: escaped bytes make characters among themselves; a lead byte
    // without its second byte never takes the letter written after it.
    if (!pendingBytes_.isEmpty()
        && (page != pendingCodePage_ || (escaped != pendingEscaped_ && isMultiByteCodePage(page)))) {
        appendDecoded();
        pendingBytes_.truncate(0);
    }
    pendingChars_ = chars;
    pendingCodePage_ = page;
    pendingEscaped_ = escaped;
    if (page != kWindowsWestern) {
        pendingBytes_.append(data.data(), data.size());
        return;
    }
    // One byte a character: decoded at once, as the bytes held for the run would be.
    // Windows-1252 keeps the controls where ASCII has them: the bytes show a stray one.
    const qsizetype from = pendingText_.size();
    appendWindowsWestern(pendingText_, data);
    if (holdsControl(data)) {
        const auto kept = std::remove_if(pendingText_.begin() + from, pendingText_.end(), isStrayControl);
        pendingText_.truncate(kept - pendingText_.begin());
    }
}

void RtfReader::character(char32_t c)
{
    if (!showsText())
        return;
    const CharState& chars = state().chars;
    if (state().fieldResult)
        fields_[state().field].resultHasText = true;
    if ((!pendingBytes_.isEmpty() || !pendingText_.isEmpty()) && !(chars == pendingChars_))
        flush();
    if (!pendingBytes_.isEmpty()) {
        appendDecoded();
        pendingBytes_.truncate(0);
    }
    pendingChars_ = chars;
    if (codePage(chars.font) == kSymbolCodePage)
        c = symbolFontCharacter(c, familyOf(chars.font));
    if (c <= 0xFFFF)
        pendingText_ += QChar(char16_t(c));
    else
        pendingText_ += QString::fromUcs4(&c, 1);
}

void RtfReader::appendDecoded()
{
    QString text = pendingCodePage_ == kSymbolCodePage ? decodeSymbolFont(pendingBytes_, familyOf(pendingChars_.font))
                                                       : decodeCodePage(pendingBytes_, pendingCodePage_);
    if (std::any_of(text.cbegin(), text.cend(), isStrayControl))
        text.removeIf(isStrayControl);
    pendingText_ += text;
}

void RtfReader::flush()
{
    if (!pendingBytes_.isEmpty()) {
        appendDecoded();
        pendingBytes_.truncate(0);
    }
    if (pendingText_.isEmpty())
        return;
    builder_.insertText(pendingText_, charFormat(pendingChars_), place());
    pendingText_.truncate(0);   // the document copied it: the buffer serves the next run
}

void RtfReader::endParagraph()
{
    flush();
    const RtfParagraphAhead& ended = paragraphAhead();
    builder_.endParagraph(ended.block, ended.list, charFormat(state().chars), place());
    listText_.truncate(0);
    paragraphEdited();
}

void RtfReader::endCell()
{
    flush();
    const RtfParagraphAhead& ended = paragraphAhead();
    builder_.endCell(ended.block, ended.list, charFormat(state().chars), place());
    listText_.truncate(0);
    paragraphEdited();
}

int RtfReader::codePage(int font) const
{
    // Asked for every run of text, nearly always for the font of the run before.
    const CodePageAnswer key{font, defaultFont_, documentCodePage_, fontsChanged_, 0};
    if (key.font == lastCodePage_.font && key.defaultFont == lastCodePage_.defaultFont
        && key.documentPage == lastCodePage_.documentPage && key.fontsChanged == lastCodePage_.fontsChanged)
        return lastCodePage_.page;
    const auto it = fonts_.constFind(font < 0 ? defaultFont_ : font);
    lastCodePage_ = key;
    lastCodePage_.page = it == fonts_.cend() ? documentCodePage_ : codePageOfCharset(it->charset, documentCodePage_);
    return lastCodePage_.page;
}

QString RtfReader::familyOf(int font) const
{
    const auto it = fonts_.constFind(font < 0 ? defaultFont_ : font);
    return it == fonts_.cend() ? QString() : it->name;
}

const QTextCharFormat& RtfReader::charFormat(const CharState& chars)
{
    // A document uses a handful of formats over and over: build each once.
    for (const auto& [known, format] : formats_)
        if (known == chars)
            return format;
    QTextCharFormat format;
    const auto font = fonts_.constFind(chars.font < 0 ? defaultFont_ : chars.font);
    if (font != fonts_.cend() && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    format.setFontPointSize(chars.halfPoints / 2.0);
    if (chars.bold)
        format.setFontWeight(QFont::Bold);
    if (chars.italic)
        format.setFontItalic(true);
    if (chars.underline)
        format.setFontUnderline(true);
    if (chars.strike)
        format.setFontStrikeOut(true);
    const auto color = [this](int index) {
        return index > 0 && index < int(colors_.size()) ? colors_[index] : QColor();
    };
    if (color(chars.foreground).isValid())
        format.setForeground(color(chars.foreground));
    if (color(chars.background).isValid())
        format.setBackground(color(chars.background));
    if (chars.vertical > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chars.vertical < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (chars.link >= 0 && chars.link < int(links_.size())) {
        format.setAnchor(true);
        format.setAnchorHref(links_[chars.link]);
    }
    if (formats_.size() >= kFormatCacheSize)
        formats_.erase(formats_.begin());
    formats_.emplace_back(chars, format);
    return formats_.back().second;
}

const RtfParagraphAhead& RtfReader::paragraphAhead()
{
    if (paragraphAnswered_ != paragraphEdits_) {
        paragraphAnswer_.block = blockFormat();
        paragraphAnswer_.list = listItem();
        paragraphAnswered_ = paragraphEdits_;
    }
    return paragraphAnswer_;
}

QTextBlockFormat RtfReader::blockFormat() const
{
    const ParagraphState& para = paragraph();
    // The number written before the paragraph counts only for the newer list form.
    for (const BlockAnswer& known : lastBlocks_)
        if (known.paragraph == para && known.documentPage == documentCodePage_
            && (para.listOverride <= 0 || known.listText == listText_))
            return known.format;
    QTextBlockFormat block;
    block.setAlignment(para.alignment);
    if (listItem().style == QTextListFormat::ListStyleUndefined) {
        // In a list the indents are the list's own hanging indent.
        if (para.left)
            block.setLeftMargin(para.left / kTwipsPerPixel);
        if (para.firstLine)
            block.setTextIndent(para.firstLine / kTwipsPerPixel);
    }
    if (para.right)
        block.setRightMargin(para.right / kTwipsPerPixel);
    if (para.before)
        block.setTopMargin(para.before / kTwipsPerPixel);
    if (para.after)
        block.setBottomMargin(para.after / kTwipsPerPixel);
    if (para.lineSpacing != 0) {
        if (para.lineMultiple && para.lineSpacing > 0)
            block.setLineHeight(para.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (para.lineSpacing > 0)
            block.setLineHeight(para.lineSpacing / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
        else
            block.setLineHeight(-para.lineSpacing / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    }
    if (!para.tabs.isEmpty())
        block.setTabPositions(para.tabs);
    if (lastBlocks_.size() >= kBlockFormatCacheSize)
        lastBlocks_.erase(lastBlocks_.begin());
    // A copy of its own, so that the number being read keeps its room.
    lastBlocks_.push_back(BlockAnswer{para, QByteArray(listText_.constData(), listText_.size()), documentCodePage_, block});
    return block;
}

RtfListItem RtfReader::listItem() const
{
    const ParagraphState& para = paragraph();
    RtfListItem item;
    item.style = para.listStyle;
    item.prefix = para.listPrefix;
    item.suffix = para.listSuffix;
    if (item.style == QTextListFormat::ListStyleUndefined && para.listOverride > 0) {
        // The newer list form keeps its numbering in a table we skip; the number as
        // written before the paragraph tells its kind.
        const QString number = decodeCodePage(listText_, documentCodePage_).trimmed();
        const QChar first = number.isEmpty() ? QChar() : number.front();
        if (first.isDigit())
            item.style = QTextListFormat::ListDecimal;
        else if (first.isLetter() && first.isLower() && number.size() > 1)
            item.style = QTextListFormat::ListLowerAlpha;
        else if (first.isLetter() && first.isUpper() && number.size() > 1)
            item.style = QTextListFormat::ListUpperAlpha;
        else
            item.style = QTextListFormat::ListDisc;
        if (item.style != QTextListFormat::ListDisc && number.size() > 1 && !number.back().isLetterOrNumber())
            item.suffix = number.back();
    }
    if (item.style == QTextListFormat::ListStyleUndefined)
        return item;
    item.indent = para.listLevel > 0 ? para.listLevel : std::max(1, int(std::lround(para.left / 720.0)));
    return item;
}

void RtfReader::fontTableWord(std::string_view word, int value)
{
    if (word == "f") {
        commitFont();
        pendingFontNumber_ = value;
        pendingFont_ = {};
        pendingFontBytes_.clear();
    } else if (word == "fcharset") {
        pendingFont_.charset = value;
    } else if (word == "u" && pendingFontNumber_ >= 0) {
        // A name beyond the code page: its characters as \uN, each with its stand-in.
        const char32_t code = char32_t(value < 0 ? value + 65536 : value);
        const int page = codePageOfCharset(pendingFont_.charset, documentCodePage_);
        pendingFont_.name += decodeCodePage(pendingFontBytes_, page == kSymbolCodePage ? kWindowsWestern : page);
        pendingFontBytes_.clear();
        if (code >= 0x20 && code <= 0x10FFFF)
            pendingFont_.name += QString::fromUcs4(&code, 1);
        fallbackToSkip_ = state().unicodeFallback;
    } else if (word == "uc") {
        state().unicodeFallback = std::max(0, value);
    }
}

void RtfReader::fontTableText(QByteArrayView data)
{
    if (pendingFontNumber_ < 0)
        return;
    const qsizetype end = data.indexOf(';');
    pendingFontBytes_.append(end < 0 ? data : data.first(end));
    if (end >= 0)
        commitFont();
}

void RtfReader::commitFont()
{
    if (pendingFontNumber_ < 0)
        return;
    const int page = codePageOfCharset(pendingFont_.charset, documentCodePage_);
    pendingFont_.name += decodeCodePage(pendingFontBytes_, page == kSymbolCodePage ? kWindowsWestern : page);
    pendingFont_.name = pendingFont_.name.trimmed();
    fonts_.insert(pendingFontNumber_, pendingFont_);
    ++fontsChanged_;
    formats_.clear();
    pendingFontNumber_ = -1;
    pendingFontBytes_.clear();
    pendingFont_ = {};
}

void RtfReader::colorTableWord(std::string_view word, int value)
{
    const int component = std::clamp(value, 0, 255);
    if (word == "red")
        red_ = component;
    else if (word == "green")
        green_ = component;
    else if (word == "blue")
        blue_ = component;
    else
        return;
    colorGiven_ = true;
}

void RtfReader::colorTableText(QByteArrayView data)
{
    for (char c : data) {
        if (c != ';')
            continue;
        colors_.push_back(colorGiven_ ? QColor(red_, green_, blue_) : QColor());
        formats_.clear();
        red_ = green_ = blue_ = 0;
        colorGiven_ = false;
    }
}

QImage RtfReader::placeholder(QSizeF size)
{
    const quint64 key = (quint64(quint32(std::lround(size.width()))) << 32) | quint32(std::lround(size.height()));
    auto found = placeholders_.constFind(key);
    if (found == placeholders_.constEnd())
        found = placeholders_.insert(key, placeholderImage(size));
    return *found;
}

// The first picture Qt can draw shows the kept item; the first size given sizes it.
void RtfReader::finishPicture()
{
    if (keptDepth_ == 0)
        return;
    if (keptImage_.isNull()) {
        const QImage image = picture_.image(picturePixelsLeft_);
        if (!image.isNull()) {
            keptImage_ = image;
            keptSize_ = picture_.size();
            return;
        }
    }
    if (keptSize_.isEmpty())
        keptSize_ = picture_.size();
}

void RtfReader::listNumberingWord(std::string_view word, int value)
{
    ParagraphState& para = editParagraph();
    if (word == "pnlvlblt")
        para.listStyle = QTextListFormat::ListDisc;
    else if (word == "pnlvlbody" || word == "pndec")
        para.listStyle = QTextListFormat::ListDecimal;
    else if (word == "pnlcltr")
        para.listStyle = QTextListFormat::ListLowerAlpha;
    else if (word == "pnucltr")
        para.listStyle = QTextListFormat::ListUpperAlpha;
    else if (word == "pnlcrm")
        para.listStyle = QTextListFormat::ListLowerRoman;
    else if (word == "pnucrm")
        para.listStyle = QTextListFormat::ListUpperRoman;
    else if (word == "pnlvl")
        para.listLevel = std::clamp(value, 1, 9);
    else if (word == "pnlvlcont")
        para.listStyle = QTextListFormat::ListStyleUndefined;
}

void RtfReader::finishListText(Destination destination)
{
    ParagraphState& para = editParagraph();
    if (destination == Destination::ListText)
        return;   // {\pntext} keeps listText_ for the paragraph's own number
    const QString text = decodeCodePage(listText_, kWindowsWestern);
    if (destination == Destination::ListTextAfter) {
        para.listSuffix = text;
    } else {
        const bool bullet = para.listStyle == QTextListFormat::ListDisc || para.listStyle == QTextListFormat::ListCircle
                            || para.listStyle == QTextListFormat::ListSquare;
        if (!bullet)
            para.listPrefix = text;
        else if (text == u"o")
            para.listStyle = QTextListFormat::ListCircle;
        else if (text == u"\u00A7" || text == u"\u25AA")
            para.listStyle = QTextListFormat::ListSquare;
    }
}

// {\fldrslt}: what the field shows. A link's text carries the link's target.
void RtfReader::startFieldResult()
{
    GroupState& group = state();
    if (group.field < 0)
        return;
    flush();
    group.fieldResult = true;
    const RtfFieldInstruction instruction = parseFieldInstruction(fields_[group.field].instruction);
    if (instruction.kind == RtfFieldInstruction::Hyperlink && !instruction.target.isEmpty()) {
        group.chars.link = int(links_.size());
        links_.push_back(instruction.target);
    }
}

// A SYMBOL field with nothing in its result shows the character of its instruction.
void RtfReader::finishField(const GroupState& closed)
{
    const Field& field = fields_[closed.field];
    if (field.resultHasText || !showsText())
        return;
    const RtfFieldInstruction instruction = parseFieldInstruction(field.instruction);
    if (instruction.kind != RtfFieldInstruction::Symbol)
        return;
    const QString text = symbolFieldText(instruction, familyOf(closed.chars.font));
    if (text.isEmpty())
        return;
    QTextCharFormat format = charFormat(closed.chars);
    if (!instruction.font.isEmpty())
        format.setFontFamilies({instruction.font});
    if (instruction.pointSize > 0 && instruction.pointSize < 1638)
        format.setFontPointSize(instruction.pointSize);
    flush();
    builder_.insertText(text, format, place());
}

}  // namespace WS_UNIDADE
}  // namespace

void readRtf(QByteArrayView rtf, QTextDocument& document)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    WS_UNIDADE::RtfReader(rtf, document).run();
    document.setUndoRedoEnabled(undo);
}

std::unique_ptr<QTextDocument> fromRtf(const QByteArray& rtf)
{
    auto document = std::make_unique<QTextDocument>();
    readRtf(rtf, *document);
    return document;
}

}  // namespace richtext
