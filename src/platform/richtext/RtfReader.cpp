#include "platform/richtext/RtfReader.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <QTextOption>
#include <vector>

#include "platform/richtext/RtfCodePage.h"
#include "platform/richtext/RtfControlWords.h"
#include "platform/richtext/RtfDocumentBuilder.h"
#include "platform/richtext/RtfTokenizer.h"
#include "platform/richtext/RtfUnits.h"

namespace richtext {

namespace {

constexpr size_t kFormatCacheSize = 32;

enum class Destination {
    Text,            // the document's text
    Skip,            // a group whose content we do not use
    FontTable,
    ColorTable,
    Picture,
    ListNumbering,   // {\*\pn ...}: the list a paragraph belongs to
    ListTextBefore,  // {\pntxtb ...}
    ListTextAfter,   // {\pntxta ...}
    ListText,        // {\pntext ...} or {\listtext ...}: the number as typed, not text
};

struct CharState {
    int font = -1;          // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int foreground = 0;     // colour table index; 0 is automatic
    int background = 0;
    int vertical = 0;       // 1 superscript, -1 subscript
    bool operator==(const CharState&) const = default;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharState chars;
    int unicodeFallback = 1;   // \ucN
    bool ownsDestination = false;
    bool ignorable = false;    // the group began with \*
};

// Paragraph properties last until \pard, across \par and groups, as rich-edit writes them.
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
};

struct FontEntry {
    QString name;
    int charset = 0;
};

struct Picture {
    enum Kind { Unknown, Png, Jpeg } kind = Unknown;
    int width = 0, height = 0, goalWidth = 0, goalHeight = 0, scaleX = 100, scaleY = 100;
    QByteArray hex;
    QByteArray binary;
};

class RtfReader {
public:
    RtfReader(QByteArrayView rtf, QTextDocument& document) : tokenizer_(rtf), builder_(document)
    {
        groups_.push_back({});
    }

    void run();

private:
    GroupState& state() { return groups_.back(); }
    void openGroup();
    void closeGroup();
    void controlWord(const RtfToken& token);
    void controlSymbol(char symbol);
    void destinationWord(RtfWord word);
    void textWord(RtfWordInfo info, int value, bool hasValue);
    void bytes(QByteArrayView data);
    void character(QChar c);
    bool skipFallback(qsizetype& count);
    void setDestination(Destination destination);

    void fontTableWord(QByteArrayView word, int value);
    void fontTableText(QByteArrayView data);
    void commitFont();
    void colorTableWord(QByteArrayView word, int value);
    void colorTableText(QByteArrayView data);
    void pictureWord(QByteArrayView word, int value);
    void finishPicture();
    void listNumberingWord(QByteArrayView word, int value);
    void finishListText(Destination destination);

    int codePage();
    QTextCharFormat charFormat(const CharState& chars);
    QTextBlockFormat blockFormat() const;
    RtfListItem listItem() const;
    RtfTablePlace place() const { return {paragraph_.inTable, &cellRights_}; }
    void flush();
    void appendDecoded();
    void endParagraph();
    void endCell();

    RtfTokenizer tokenizer_;
    RtfDocumentBuilder builder_;
    std::vector<GroupState> groups_;
    ParagraphState paragraph_;
    QList<int> cellRights_;

    int documentCodePage_ = kWindowsWestern;
    int defaultFont_ = 0;
    QHash<int, FontEntry> fonts_;
    int pendingFontNumber_ = -1;
    FontEntry pendingFont_;
    QByteArray pendingFontName_;
    std::vector<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorGiven_ = false;
    Picture picture_;
    QByteArray listText_;
    int fallbackToSkip_ = 0;

    // Text not yet handed to the builder, all in the format of pendingChars_.
    QByteArray pendingBytes_;
    int pendingCodePage_ = kWindowsWestern;
    QString pendingText_;
    CharState pendingChars_;
    std::vector<std::pair<CharState, QTextCharFormat>> formats_;
};

void RtfReader::run()
{
    for (;;) {
        const RtfToken token = tokenizer_.next();
        switch (token.kind) {
        case RtfToken::End:
            flush();
            builder_.finish(blockFormat(), listItem(), charFormat(state().chars));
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
        case RtfToken::HexByte: {
            qsizetype one = 1;
            if (skipFallback(one))
                break;
            const char byte = char(token.byte);
            bytes(QByteArrayView(&byte, 1));
            break;
        }
        case RtfToken::Text: {
            qsizetype count = token.word.size();
            if (skipFallback(count))
                break;
            bytes(token.word.sliced(token.word.size() - count));
            break;
        }
        case RtfToken::Binary:
            if (state().destination == Destination::Picture)
                picture_.binary += token.word.toByteArray();
            break;
        }
    }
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
    GroupState inner = state();
    inner.ownsDestination = false;
    inner.ignorable = false;
    groups_.push_back(inner);
}

void RtfReader::closeGroup()
{
    fallbackToSkip_ = 0;
    if (groups_.size() <= 1)
        return;   // a closing brace too many: the text around it still counts
    const GroupState closed = state();
    groups_.pop_back();
    if (closed.destination == Destination::FontTable)
        commitFont();
    if (!closed.ownsDestination)
        return;
    switch (closed.destination) {
    case Destination::Picture: finishPicture(); break;
    case Destination::ListTextBefore:
    case Destination::ListTextAfter:
    case Destination::ListText: finishListText(closed.destination); break;
    default: break;
    }
}

void RtfReader::setDestination(Destination destination)
{
    flush();
    state().destination = destination;
    state().ownsDestination = true;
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
        bytes(QByteArrayView(&c, 1));
        return;
    }
    if (destination != Destination::Text)
        return;
    switch (symbol) {
    case '~': character(QChar(0x00A0)); break;
    case '_': character(QChar(0x2011)); break;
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
    state().ignorable = false;
    Destination destination = Destination::Skip;
    switch (word) {
    case RtfWord::FontTable: destination = Destination::FontTable; break;
    case RtfWord::ColorTable: destination = Destination::ColorTable; break;
    case RtfWord::Picture:
        destination = Destination::Picture;
        picture_ = {};
        break;
    case RtfWord::ListNumbering:
        destination = Destination::ListNumbering;
        paragraph_.listStyle = QTextListFormat::ListDisc;
        paragraph_.listPrefix.clear();
        paragraph_.listSuffix.clear();
        break;
    case RtfWord::ListTextBefore: destination = Destination::ListTextBefore; break;
    case RtfWord::ListTextAfter: destination = Destination::ListTextAfter; break;
    case RtfWord::ListText: destination = Destination::ListText; break;
    default: break;
    }
    if (destination == Destination::ListTextBefore || destination == Destination::ListTextAfter
        || destination == Destination::ListText)
        listText_.clear();
    setDestination(destination);
}

void RtfReader::controlWord(const RtfToken& token)
{
    const QByteArrayView name = token.word;
    const int value = token.parameter;
    const RtfWordInfo info = lookUpRtfWord(name);
    if (isDestination(info.word)) {
        destinationWord(info.word);
        return;
    }
    GroupState& group = state();
    if (group.ignorable && group.destination != Destination::Skip && info.word != RtfWord::ShapePicture) {
        // An ignorable destination we do not know: its content is not text.
        setDestination(Destination::Skip);
        return;
    }
    group.ignorable = false;
    switch (group.destination) {
    case Destination::Skip:
        return;
    case Destination::FontTable:
        fontTableWord(name, value);
        return;
    case Destination::ColorTable:
        colorTableWord(name, value);
        return;
    case Destination::Picture:
        pictureWord(name, value);
        return;
    case Destination::ListNumbering:
        listNumberingWord(name, value);
        return;
    case Destination::ListTextBefore:
    case Destination::ListTextAfter:
    case Destination::ListText:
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
    const bool on = !hasValue || value != 0;
    switch (info.word) {
    case RtfWord::Paragraph: endParagraph(); break;
    case RtfWord::LineBreak: character(QChar::LineSeparator); break;
    case RtfWord::Tab: character(QLatin1Char('\t')); break;
    case RtfWord::Character: character(QChar(info.character)); break;
    case RtfWord::Unicode:
        if (hasValue) {
            const char16_t code = char16_t(value < 0 ? value + 65536 : value);
            if (code >= 0x20)   // control characters have no place in the text
                character(QChar(code));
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
    case RtfWord::Plain: chars = CharState{}; break;

    case RtfWord::ParagraphDefaults:
        flush();
        paragraph_ = ParagraphState{};
        break;
    case RtfWord::AlignLeft: paragraph_.alignment = Qt::AlignLeft; break;
    case RtfWord::AlignRight: paragraph_.alignment = Qt::AlignRight; break;
    case RtfWord::AlignCenter: paragraph_.alignment = Qt::AlignHCenter; break;
    case RtfWord::AlignJustify: paragraph_.alignment = Qt::AlignJustify; break;
    case RtfWord::LeftIndent: paragraph_.left = value; break;
    case RtfWord::RightIndent: paragraph_.right = value; break;
    case RtfWord::FirstLineIndent: paragraph_.firstLine = value; break;
    case RtfWord::SpaceBefore: paragraph_.before = value; break;
    case RtfWord::SpaceAfter: paragraph_.after = value; break;
    case RtfWord::LineSpacing: paragraph_.lineSpacing = value; break;
    case RtfWord::LineMultiple: paragraph_.lineMultiple = on; break;
    case RtfWord::TabRight: paragraph_.nextTab = QTextOption::RightTab; break;
    case RtfWord::TabCenter: paragraph_.nextTab = QTextOption::CenterTab; break;
    case RtfWord::TabDecimal: paragraph_.nextTab = QTextOption::DelimiterTab; break;
    case RtfWord::TabStop:
        paragraph_.tabs.append(QTextOption::Tab(value / kTwipsPerPixel, paragraph_.nextTab,
                                                paragraph_.nextTab == QTextOption::DelimiterTab ? QChar(',') : QChar()));
        paragraph_.nextTab = QTextOption::LeftTab;
        break;
    case RtfWord::ListOverride: paragraph_.listOverride = value; break;
    case RtfWord::ListLevel: paragraph_.listLevel = std::clamp(value, 0, 8) + 1; break;

    case RtfWord::InTable:
        flush();
        paragraph_.inTable = true;
        break;
    case RtfWord::RowDefaults: cellRights_.clear(); break;
    case RtfWord::CellRight: cellRights_.append(value); break;
    case RtfWord::Cell: endCell(); break;
    case RtfWord::Row:
        flush();
        builder_.endRow();
        break;

    case RtfWord::AnsiCodePage: documentCodePage_ = value > 0 ? value : kWindowsWestern; break;
    case RtfWord::Ansi: documentCodePage_ = kWindowsWestern; break;
    case RtfWord::Mac: documentCodePage_ = 10000; break;
    case RtfWord::Pc: documentCodePage_ = 437; break;
    case RtfWord::Pca: documentCodePage_ = 850; break;
    case RtfWord::DefaultFont: defaultFont_ = value; break;
    default: break;   // every other word changes nothing we show
    }
}

void RtfReader::bytes(QByteArrayView data)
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
        picture_.hex += data.toByteArray();
        return;
    case Destination::ListTextBefore:
    case Destination::ListTextAfter:
    case Destination::ListText:
        listText_ += data.toByteArray();
        return;
    case Destination::Skip:
    case Destination::ListNumbering:
        return;
    }
    const CharState& chars = state().chars;
    if (chars.hidden)
        return;
    const int page = codePage();
    if ((!pendingBytes_.isEmpty() || !pendingText_.isEmpty()) && !(chars == pendingChars_))
        flush();
    if (!pendingBytes_.isEmpty() && page != pendingCodePage_) {
        appendDecoded();
        pendingBytes_.clear();
    }
    pendingChars_ = chars;
    pendingCodePage_ = page;
    pendingBytes_.append(data.data(), data.size());
}

void RtfReader::character(QChar c)
{
    if (state().destination != Destination::Text)
        return;
    const CharState& chars = state().chars;
    if (chars.hidden)
        return;
    if ((!pendingBytes_.isEmpty() || !pendingText_.isEmpty()) && !(chars == pendingChars_))
        flush();
    if (!pendingBytes_.isEmpty()) {
        appendDecoded();
        pendingBytes_.clear();
    }
    pendingChars_ = chars;
    pendingText_ += c;
}

// Control characters other than the tab have no place in the text: a stray byte of the
// source (or an escape of one) would become an invisible character the writer drops.
void RtfReader::appendDecoded()
{
    QString text = decodeCodePage(pendingBytes_, pendingCodePage_);
    const auto stray = [](QChar c) { return c.unicode() < 0x20 && c != u'\t'; };
    if (std::any_of(text.cbegin(), text.cend(), stray))
        text.removeIf(stray);
    pendingText_ += text;
}

void RtfReader::flush()
{
    if (!pendingBytes_.isEmpty()) {
        appendDecoded();
        pendingBytes_.clear();
    }
    if (pendingText_.isEmpty())
        return;
    builder_.insertText(pendingText_, charFormat(pendingChars_), place());
    pendingText_.clear();
}

void RtfReader::endParagraph()
{
    flush();
    builder_.endParagraph(blockFormat(), listItem(), charFormat(state().chars), place());
    listText_.clear();
}

void RtfReader::endCell()
{
    flush();
    builder_.endCell(blockFormat(), listItem(), charFormat(state().chars), place());
    listText_.clear();
}

int RtfReader::codePage()
{
    const int font = state().chars.font < 0 ? defaultFont_ : state().chars.font;
    const auto it = fonts_.constFind(font);
    return it == fonts_.cend() ? documentCodePage_ : codePageOfCharset(it->charset, documentCodePage_);
}

QTextCharFormat RtfReader::charFormat(const CharState& chars)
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
    if (formats_.size() >= kFormatCacheSize)
        formats_.erase(formats_.begin());
    formats_.emplace_back(chars, format);
    return format;
}

QTextBlockFormat RtfReader::blockFormat() const
{
    QTextBlockFormat block;
    block.setAlignment(paragraph_.alignment);
    if (listItem().style == QTextListFormat::ListStyleUndefined) {
        // In a list the indents are the list's own hanging indent.
        if (paragraph_.left)
            block.setLeftMargin(paragraph_.left / kTwipsPerPixel);
        if (paragraph_.firstLine)
            block.setTextIndent(paragraph_.firstLine / kTwipsPerPixel);
    }
    if (paragraph_.right)
        block.setRightMargin(paragraph_.right / kTwipsPerPixel);
    if (paragraph_.before)
        block.setTopMargin(paragraph_.before / kTwipsPerPixel);
    if (paragraph_.after)
        block.setBottomMargin(paragraph_.after / kTwipsPerPixel);
    if (paragraph_.lineSpacing != 0) {
        if (paragraph_.lineMultiple && paragraph_.lineSpacing > 0)
            block.setLineHeight(paragraph_.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (paragraph_.lineSpacing > 0)
            block.setLineHeight(paragraph_.lineSpacing / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
        else
            block.setLineHeight(-paragraph_.lineSpacing / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    }
    if (!paragraph_.tabs.isEmpty())
        block.setTabPositions(paragraph_.tabs);
    return block;
}

RtfListItem RtfReader::listItem() const
{
    RtfListItem item;
    item.style = paragraph_.listStyle;
    item.prefix = paragraph_.listPrefix;
    item.suffix = paragraph_.listSuffix;
    if (item.style == QTextListFormat::ListStyleUndefined && paragraph_.listOverride > 0) {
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
    item.indent = paragraph_.listLevel > 0 ? paragraph_.listLevel
                                           : std::max(1, int(std::lround(paragraph_.left / 720.0)));
    return item;
}

void RtfReader::fontTableWord(QByteArrayView word, int value)
{
    if (word == "f") {
        commitFont();
        pendingFontNumber_ = value;
        pendingFont_ = {};
        pendingFontName_.clear();
    } else if (word == "fcharset") {
        pendingFont_.charset = value;
    }
}

void RtfReader::fontTableText(QByteArrayView data)
{
    if (pendingFontNumber_ < 0)
        return;
    const qsizetype end = data.indexOf(';');
    pendingFontName_ += (end < 0 ? data : data.first(end)).toByteArray();
    if (end >= 0)
        commitFont();
}

void RtfReader::commitFont()
{
    if (pendingFontNumber_ < 0)
        return;
    const int page = codePageOfCharset(pendingFont_.charset, documentCodePage_);
    pendingFont_.name = decodeCodePage(pendingFontName_, page).trimmed();
    fonts_.insert(pendingFontNumber_, pendingFont_);
    formats_.clear();
    pendingFontNumber_ = -1;
    pendingFontName_.clear();
}

void RtfReader::colorTableWord(QByteArrayView word, int value)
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

void RtfReader::pictureWord(QByteArrayView word, int value)
{
    if (word == "pngblip")
        picture_.kind = Picture::Png;
    else if (word == "jpegblip")
        picture_.kind = Picture::Jpeg;
    else if (word == "emfblip" || word == "wmetafile" || word == "macpict" || word == "dibitmap"
             || word == "wbitmap" || word == "pmmetafile")
        picture_.kind = Picture::Unknown;
    else if (word == "picw")
        picture_.width = value;
    else if (word == "pich")
        picture_.height = value;
    else if (word == "picwgoal")
        picture_.goalWidth = value;
    else if (word == "pichgoal")
        picture_.goalHeight = value;
    else if (word == "picscalex")
        picture_.scaleX = value;
    else if (word == "picscaley")
        picture_.scaleY = value;
}

void RtfReader::finishPicture()
{
    if (picture_.kind == Picture::Unknown)
        return;
    const QByteArray data = picture_.binary.isEmpty() ? QByteArray::fromHex(picture_.hex) : picture_.binary;
    QImage image;
    if (!image.loadFromData(data, picture_.kind == Picture::Png ? "PNG" : "JPEG"))
        return;
    QSizeF size;
    if (picture_.goalWidth > 0 && picture_.goalHeight > 0)
        size = QSizeF(picture_.goalWidth / kTwipsPerPixel * std::max(1, picture_.scaleX) / 100.0,
                      picture_.goalHeight / kTwipsPerPixel * std::max(1, picture_.scaleY) / 100.0);
    flush();
    builder_.insertImage(image, size, charFormat(state().chars), place());
}

void RtfReader::listNumberingWord(QByteArrayView word, int value)
{
    if (word == "pnlvlblt")
        paragraph_.listStyle = QTextListFormat::ListDisc;
    else if (word == "pnlvlbody" || word == "pndec")
        paragraph_.listStyle = QTextListFormat::ListDecimal;
    else if (word == "pnlcltr")
        paragraph_.listStyle = QTextListFormat::ListLowerAlpha;
    else if (word == "pnucltr")
        paragraph_.listStyle = QTextListFormat::ListUpperAlpha;
    else if (word == "pnlcrm")
        paragraph_.listStyle = QTextListFormat::ListLowerRoman;
    else if (word == "pnucrm")
        paragraph_.listStyle = QTextListFormat::ListUpperRoman;
    else if (word == "pnlvl")
        paragraph_.listLevel = std::clamp(value, 1, 9);
    else if (word == "pnlvlcont")
        paragraph_.listStyle = QTextListFormat::ListStyleUndefined;
}

void RtfReader::finishListText(Destination destination)
{
    const QString text = decodeCodePage(listText_, kWindowsWestern);
    if (destination == Destination::ListTextAfter) {
        paragraph_.listSuffix = text;
    } else if (destination == Destination::ListTextBefore) {
        const bool bullet = paragraph_.listStyle == QTextListFormat::ListDisc
                            || paragraph_.listStyle == QTextListFormat::ListCircle
                            || paragraph_.listStyle == QTextListFormat::ListSquare;
        if (!bullet)
            paragraph_.listPrefix = text;
        else if (text == u"o")
            paragraph_.listStyle = QTextListFormat::ListCircle;
        else if (text == u"\u00A7" || text == u"\u25AA")
            paragraph_.listStyle = QTextListFormat::ListSquare;
    }
    // {\pntext} keeps listText_ for the paragraph's own number.
}

}  // namespace

void readRtf(QByteArrayView rtf, QTextDocument& document)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    RtfReader(rtf, document).run();
    document.setUndoRedoEnabled(undo);
}

std::unique_ptr<QTextDocument> fromRtf(const QByteArray& rtf)
{
    auto document = std::make_unique<QTextDocument>();
    readRtf(rtf, *document);
    return document;
}

}  // namespace richtext
