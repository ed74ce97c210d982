/*
 * Writes a QTextDocument as RTF: frames lead to tables and blocks, blocks to fragments, and
 * fragments to text or pictures. The body is built first, because the font and colour tables fill
 * up only while runs are written; write() then puts the header with both tables before it. Two
 * pieces of state follow the end of the body: current_, the character format a reader would have
 * there, and afterWord_, whether a control word is still open. Code that appends to the body
 * directly has to leave both true. What a format writes is cached under its index in the document,
 * so the document must not change meanwhile.
 */
#include "platform/richtext/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/richtext/RtfField.h"
#include "platform/richtext/RtfKeptSource.h"
#include "platform/richtext/RtfSymbolFonts.h"
#include "platform/richtext/RtfTextEscape.h"
#include "platform/richtext/RtfUnits.h"

namespace richtext {

namespace {
namespace WS_UNIDADE {

constexpr int kTableWidthTwips = 9638;   // 17 cm, the text width of an A4 page
// An item of the first level starts 720 twips in (48 pixels), and its first line hangs back 360
// twips to make room for the number.
constexpr int kListIndentTwips = 720;
constexpr int kListHangTwips = 360;

// Rounds to the nearest twip: 10.5 pixels are 157.5 twips and become 158.
int twips(double pixels) { return int(std::lround(pixels * kTwipsPerPixel)); }

// The Linux fonts that stand in for the Windows ones are stored under the Windows name.
QString windowsFamily(const QString& family)
{
    // Names are compared exactly, case included, hence the spellings side by side; a name that is
    // not listed is kept as it is.
    if (family == u"Liberation Sans" || family == u"Sans Serif" || family == u"sans-serif")
        return QStringLiteral("Arial");
    if (family == u"Liberation Serif" || family == u"Serif" || family == u"serif")
        return QStringLiteral("Times New Roman");
    if (family == u"Liberation Mono" || family == u"Monospace" || family == u"monospace")
        return QStringLiteral("Courier New");
    if (family == u"DejaVu Sans")
        return QStringLiteral("Verdana");
    return family;
}

// The character format in RTF's own terms: table numbers, half points and switches. The starting
// values are those of a reader that has seen no run yet, so plain text writes no words for
// switches that are off.
struct RunState {
    // No table number or size is -1, so the first run always names its font and size.
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // 0 is the automatic colour; the document's own colours count from 1.
    int foreground = 0;
    int background = 0;
    // 1 is superscript, -1 subscript, 0 the base line.
    int vertical = 0;
};

// An entry of the font table; its place in fonts_ is the N of \fN.
struct WrittenFont {
    QString name;
    int charset = 0;
};

// Serves one call of write(): the tables, the list counts and the body only grow. It keeps a
// reference to the document, which must outlive it.
class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument& document);
    QByteArray write();

private:
    void writeFrame(const QTextFrame& frame);
    void writeTable(const QTextTable& table);
    void collectBlocks(QTextFrame::iterator it, std::vector<QTextBlock>& blocks) const;
    void writeBlock(const QTextBlock& block, bool inTable, const char* end);
    void writeFragments(QTextBlock::iterator first);
    void writeFragment(const QTextFragment& fragment);
    void writeParagraphFormat(const QTextBlock& block);
    void writeListNumber(const QTextBlock& block, const QTextList& list);
    void writeRun(const QTextCharFormat& format, int formatIndex);
    QByteArray paragraphWords(const QTextBlockFormat& format, bool inList) const;
    void writeText(QStringView text);
    void appendGroupText(QStringView text);
    void writeImage(const QTextImageFormat& format);
    QString listNumber(const QTextBlock& block, const QTextList& list);
    void word(const char* name);
    void word(const char* name, int value);
    void room(qsizetype bytes);
    void raw(const char* bytes, qsizetype size);

    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);
    RunState runState(const QTextCharFormat& format);
    QString familyOf(const QTextCharFormat& format) const;

    const QTextDocument& document_;
    QByteArray body_;
    // True while body_ ends in a control word that a letter, digit, hyphen or blank would run
    // into.
    bool afterWord_ = false;
    // Must match what the reader has in force at the end of body_, since writeRun leaves out
    // whatever it finds equal here.
    RunState current_;
    // Entries are added but never moved or removed, because their numbers already stand in body_
    // and in runs_.
    std::vector<WrittenFont> fonts_;
    std::vector<QColor> colors_;
    QString defaultFamily_;
    // Items written so far of each list, for the numbers in {\pntext}.
    QHash<const QTextList*, int> listCounts_;
    // What each of the document's formats writes, worked out once.
    QHash<int, RunState> runs_;
    // The key is twice the block format's index, plus one inside a list, where the indents are
    // left out.
    QHash<int, QByteArray> paragraphs_;
};

RtfWriter::RtfWriter(const QTextDocument& document) : document_(document)
{
    defaultFamily_ = windowsFamily(document.defaultFont().family());
}

QByteArray RtfWriter::write()
{
    body_.reserve(document_.characterCount() * 2 + 256);
    // The first text's font becomes \deff0, so that the output does not depend on the
    // document's default font when every run names its own.
    const QTextBlock first = document_.begin();
    const auto firstRun = first.begin();
    // Called only for its effect: the first family asked for gets number 0. An empty paragraph has
    // no fragment, so its own character format is used.
    fontIndex(familyOf(firstRun.atEnd() ? first.charFormat() : firstRun.fragment().charFormat()));
    writeFrame(*document_.rootFrame());

    QByteArray out;
    out.reserve(body_.size() + 512);
    // The code page named here is the one appendRtfText takes its \'hh bytes from.
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl");
    for (size_t i = 0; i < fonts_.size(); ++i) {
        out.append("{\\f").append(QByteArray::number(qsizetype(i))).append("\\fnil\\fcharset");
        out.append(QByteArray::number(fonts_[i].charset)).append(' ');
        // The blank after the charset number has already ended that word, so the name starts
        // fresh.
        bool afterWord = false;
        appendRtfText(out, fonts_[i].name, afterWord);
        out.append(";}");
    }
    out.append("}\r\n");
    // Without colours no run has a number other than 0, so no \cf or \highlight refers to a table.
    if (!colors_.empty()) {
        // The lone semicolon is entry 0, the automatic colour. A document whose one colour is pure
        // red gives "{\colortbl ;\red255\green0\blue0;}".
        out.append("{\\colortbl ;");
        for (const QColor& color : colors_) {
            out.append("\\red").append(QByteArray::number(color.red()));
            out.append("\\green").append(QByteArray::number(color.green()));
            out.append("\\blue").append(QByteArray::number(color.blue())).append(';');
        }
        out.append("}\r\n");
    }
    out.append("\\viewkind4\\uc1");
    out.append(body_);
    out.append("}\r\n");
    return out;
}

// The output grows by doubling: left to itself, QByteArray grows a reserved array by
// little more than each append, copying the whole text every time.
void RtfWriter::room(qsizetype bytes)
{
    if (body_.capacity() - body_.size() < bytes)
        body_.reserve(std::max(body_.capacity() * 2, body_.size() + bytes));
}

// Words come by the tens of thousands in a long note: copied into the room made ahead,
// not appended through QByteArray's general insertion.
void RtfWriter::raw(const char* bytes, qsizetype size)
{
    // May move the body's memory, so bytes must not point into body_. afterWord_ is left to the
    // caller.
    room(size);
    const qsizetype at = body_.size();
    body_.resize(at + size);
    std::memcpy(body_.data() + at, bytes, size_t(size));
}

// The name brings its own backslash and may be a chain such as "\pard\intbl\cell"; it has to end
// in a control word, because afterWord_ is set without a look at it.
void RtfWriter::word(const char* name)
{
    raw(name, qsizetype(std::strlen(name)));
    afterWord_ = true;
}

void RtfWriter::word(const char* name, int value)
{
    raw(name, qsizetype(std::strlen(name)));
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    raw(digits, end - digits);
    afterWord_ = true;
}

// Finds the family or adds it at the end. Names are compared as given, so callers pass the Windows
// name; a Linux name would become an entry of its own.
int RtfWriter::fontIndex(const QString& family)
{
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].name == family)
            return int(i);
    // The symbol fonts keep their own set: their bytes are glyphs, not a code page's.
    fonts_.push_back({family, isSymbolFont(family) ? kSymbolCharset : 0});
    return int(fonts_.size()) - 1;
}

int RtfWriter::colorIndex(const QColor& color)
{
    // rgb() leaves out the alpha value: two colours that differ only in transparency share an
    // entry.
    const QRgb rgb = color.rgb();
    for (size_t i = 0; i < colors_.size(); ++i)
        if (colors_[i].rgb() == rgb)
            return int(i) + 1;   // entry 0 of the table is the automatic colour
    colors_.push_back(color);
    return int(colors_.size());
}

QString RtfWriter::familyOf(const QTextCharFormat& format) const
{
    // The first family of the list counts, then the single family property, then the document's
    // default, which the constructor has already put under its Windows name.
    QString family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = format.stringProperty(QTextFormat::FontFamily);
    return family.isEmpty() ? defaultFamily_ : windowsFamily(family);
}

// Not const, since working out a format also enters its font and colours in the tables. The result
// holds only table numbers and stays good for the rest of the writing.
RunState RtfWriter::runState(const QTextCharFormat& format)
{
    RunState state;
    state.font = fontIndex(familyOf(format));
    // A size in pixels is used only when there is none in points: 16 pixels times 0.75 are 12
    // points, written as \fs24.
    double points = format.fontPointSize();
    if (points <= 0 && format.hasProperty(QTextFormat::FontPixelSize))
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    // A run without a size of its own gets the format's default (12 points), not the
    // size of this machine's default font.
    state.halfPoints = points > 0 ? int(std::lround(points * 2)) : 24;
    // RTF's bold is on or off, so every weight from DemiBold up counts as bold.
    state.bold = format.fontWeight() >= QFont::DemiBold;
    state.italic = format.fontItalic();
    state.underline = format.fontUnderline();
    state.strike = format.fontStrikeOut();
    // A format without a brush keeps 0, the automatic colour; asking for its colour would add a
    // black entry to the table.
    if (format.foreground().style() != Qt::NoBrush)
        state.foreground = colorIndex(format.foreground().color());
    if (format.background().style() != Qt::NoBrush)
        state.background = colorIndex(format.background().color());
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        state.vertical = 1;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        state.vertical = -1;
    return state;
}

// Writes only what differs from the run before. From bold Arial 12 to plain Arial 12 that is a
// single \b0; two fragments that differ in nothing RTF shows here write no words at all.
void RtfWriter::writeRun(const QTextCharFormat& format, int formatIndex)
{
    auto known = runs_.constFind(formatIndex);
    if (known == runs_.cend())
        known = runs_.insert(formatIndex, runState(format));
    const RunState next = *known;
    if (next.font != current_.font)
        word("\\f", next.font);
    if (next.halfPoints != current_.halfPoints)
        word("\\fs", next.halfPoints);
    if (next.bold != current_.bold)
        word(next.bold ? "\\b" : "\\b0");
    if (next.italic != current_.italic)
        word(next.italic ? "\\i" : "\\i0");
    if (next.underline != current_.underline)
        word(next.underline ? "\\ul" : "\\ulnone");
    if (next.strike != current_.strike)
        word(next.strike ? "\\strike" : "\\strike0");
    if (next.foreground != current_.foreground)
        word("\\cf", next.foreground);
    if (next.background != current_.background)
        word("\\highlight", next.background);
    // Neither \super nor \sub has an off form here, so \nosupersub ends both.
    if (next.vertical != current_.vertical)
        word(next.vertical > 0 ? "\\super" : next.vertical < 0 ? "\\sub" : "\\nosupersub");
    current_ = next;
}

void RtfWriter::writeText(QStringView text)
{
    // The font set by the last writeRun decides whether the text is written as glyph bytes or as
    // characters, so writeRun has to come first.
    const WrittenFont* font = current_.font >= 0 ? &fonts_[current_.font] : nullptr;
    if (font && font->charset == kSymbolCharset)
        appendSymbolFontText(body_, text, font->name, afterWord_);
    else
        appendRtfText(body_, text, afterWord_);
}

void RtfWriter::writeFrame(const QTextFrame& frame)
{
    auto it = frame.begin();
    if (&frame == document_.rootFrame() && !it.atEnd() && !it.currentFrame()) {
        // Qt keeps a paragraph before a table that opens the text; empty, it is Qt's
        // and not the text's.
        auto next = it;
        // length() counts the block's separator too, so an empty paragraph has length 1. Only the
        // root frame's first paragraph is passed over, and only when a table comes right after it.
        ++next;
        if (!next.atEnd() && qobject_cast<const QTextTable*>(next.currentFrame()) && it.currentBlock().length() <= 1)
            it = next;
    }
    // A frame that is no table leaves no mark of its own: its paragraphs are written in place, in
    // reading order.
    for (; !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                writeTable(*table);
            else
                writeFrame(*child);
        } else {
            writeBlock(it.currentBlock(), false, "\\par");
        }
    }
}

// Blocks of a cell, nested frames and tables included, in reading order: a table inside a
// cell is written as its paragraphs.
void RtfWriter::collectBlocks(QTextFrame::iterator it, std::vector<QTextBlock>& blocks) const
{
    for (; !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame())
            collectBlocks(child->begin(), blocks);
        else
            blocks.push_back(it.currentBlock());
    }
}

// RTF has no table as such, only rows, each with its full definition. The column edges are worked
// out once; then each row settles which cells start in it, writes the definitions up to each
// \cellx, then the contents with one \cell for each definition, and \row.
void RtfWriter::writeTable(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    const int columns = table.columns();
    const QList<QTextLength> widths = format.columnWidthConstraints();
    // Right edges counted from the table's left, not widths: two columns without a width of their
    // own give 4819 and 9638.
    QList<int> rights;
    int right = 0;
    for (int c = 0; c < columns; ++c) {
        // In twips as a double first: a damaged width would overflow the integer.
        double width = double(kTableWidthTwips) / columns;
        // Fixed widths are pixels, so 100 becomes 1500 twips; percentages are taken of the table
        // width, so 25 % becomes 2409.5 and rounds to 2410.
        if (c < widths.size() && widths[c].type() == QTextLength::FixedLength)
            width = widths[c].rawValue() * kTwipsPerPixel;
        else if (c < widths.size() && widths[c].type() == QTextLength::PercentageLength)
            width = kTableWidthTwips * widths[c].rawValue() / 100.0;
        // At least one twip, so that no column vanishes; a width that is not a finite number also
        // gets one.
        const int cell = std::isfinite(width) ? int(std::lround(std::clamp(width, 1.0, double(kMaxCellTwips)))) : 1;
        // The edges are written as integers: past the largest they stay there.
        right = int(std::min<qint64>(qint64(right) + cell, std::numeric_limits<int>::max()));
        rights.append(right);
    }
    const bool borders = format.border() > 0;
    // Which cells start in this row and how far they reach, from the spans of the cells
    // met so far: asking a cell for its row and column searches the whole table.
    std::vector<int> coveredTo(columns, -1);
    std::vector<char> role(columns);   // 'o' starts here, 'f' starts a merge, 'm' merged, '-' covered
    for (int r = 0; r < table.rows(); ++r) {
        std::fill(role.begin(), role.end(), '-');
        for (int c = 0; c < columns;) {
            // A cell from a row above still reaches down here, so the column keeps '-' and gets an
            // empty cell.
            if (coveredTo[c] >= r) {
                ++c;
                continue;
            }
            const QTextTableCell cell = table.cellAt(r, c);
            // Held within the row, since span and c index role and coveredTo below.
            const int span = std::clamp(cell.columnSpan(), 1, columns - c);
            const int down = std::max(1, cell.rowSpan());
            role[c] = span > 1 ? 'f' : 'o';
            for (int k = c; k < c + span; ++k) {
                // The last row the cell covers: one that starts in row 0 and spans 3 rows gives 2,
                // so row 3 is free again.
                coveredTo[k] = r + down - 1;
                if (k > c)
                    role[k] = 'm';
            }
            // Columns merged to the right are done with. In three columns whose first cell spans
            // two, the roles are f, m, o.
            c += span;
        }
        word("\\trowd\\trgaph70\\trleft0");
        for (int c = 0; c < columns; ++c) {
            // Merge marks and borders belong to the cell that the next \cellx closes, so they have
            // to be written before it.
            if (role[c] == 'f')
                word("\\clmgf");
            else if (role[c] == 'm')
                word("\\clmrg");
            if (borders)
                word("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                     "\\clbrdrr\\brdrs\\brdrw10");
            word("\\cellx", rights[c]);
        }
        // Merged and covered columns get a \cell too; without it the contents after them would
        // slide one column to the left.
        for (int c = 0; c < columns; ++c) {
            std::vector<QTextBlock> blocks;
            if (role[c] == 'o' || role[c] == 'f')   // a spanned cell is written empty
                collectBlocks(table.cellAt(r, c).begin(), blocks);
            if (blocks.empty()) {
                word("\\pard\\intbl\\cell");
                continue;
            }
            // \cell ends the cell's last paragraph in place of \par; a \par there as well would
            // leave an empty line in the cell.
            for (size_t b = 0; b < blocks.size(); ++b)
                writeBlock(blocks[b], true, b + 1 == blocks.size() ? "\\cell" : "\\par");
        }
        word("\\row");
        body_.append("\r\n");
    }
}

void RtfWriter::writeBlock(const QTextBlock& block, bool inTable, const char* end)
{
    // Takes back the last paragraph's format, \intbl included, so \intbl has to follow it and only
    // what departs from the defaults is written. Character formats are not touched, and current_
    // stays true.
    word("\\pard");
    if (inTable)
        word("\\intbl");
    writeParagraphFormat(block);
    // Finding a block's first fragment searches the document: once a block.
    const QTextBlock::iterator first = block.begin();
    if (first.atEnd())
        writeRun(block.charFormat(), block.charFormatIndex());   // an empty line keeps its height
    else
        writeFragments(first);
    word(end);
    if (!inTable)
        body_.append("\r\n");
}

QString linkOf(const QTextCharFormat& format)
{
    // An anchor that is only a target has no href and gives the empty string, the same as no link.
    return format.isAnchor() ? format.anchorHref() : QString();
}

// Neighbouring fragments with the same target share one field: a link with a bold word in the
// middle is three fragments but a single link for the reader.
void RtfWriter::writeFragments(QTextBlock::iterator first)
{
    for (auto it = first; !it.atEnd();) {
        const QString link = linkOf(it.fragment().charFormat());
        if (link.isEmpty()) {
            writeFragment(it.fragment());
            ++it;
            continue;
        }
        // A link is a field: its target in the instruction, its text in the result.
        body_.append("{\\field{\\*\\fldinst{");
        appendGroupText(hyperlinkInstruction(link));
        body_.append("}}{\\fldrslt{");
        afterWord_ = false;
        // Saved before the result's runs, because what they set holds only inside the group.
        const RunState outside = current_;
        // Takes at least the fragment just examined, so the outer loop always moves on.
        for (; !it.atEnd() && linkOf(it.fragment().charFormat()) == link; ++it)
            writeFragment(it.fragment());
        body_.append("}}}");
        afterWord_ = false;
        current_ = outside;   // the group's end takes back what was set inside it
    }
}

void RtfWriter::writeFragment(const QTextFragment& fragment)
{
    if (!fragment.isValid())
        return;
    const QTextCharFormat format = fragment.charFormat();
    writeRun(format, fragment.charFormatIndex());
    if (format.isImageFormat()) {
        // Qt joins neighbouring pictures of equal format into one fragment, with one replacement
        // character for each, so a picture is written for each character.
        for (QChar c : fragment.text())
            if (c == QChar::ObjectReplacementCharacter)
                writeImage(format.toImageFormat());
        return;
    }
    // A replacement character outside an image format stands for an object that has no text.
    QString text = fragment.text();
    text.remove(QChar::ObjectReplacementCharacter);
    writeText(text);
}

void RtfWriter::writeParagraphFormat(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    if (list) {
        // The number's group goes first, then the indents that make room for it. \fi is negative
        // and counts from \li, so an item of level 2 has its text at 1440 twips and its first line
        // at 1080.
        writeListNumber(block, *list);
        word("\\fi", -kListHangTwips);
        // A list without an indent is treated as level 1.
        word("\\li", kListIndentTwips * std::max(1, list->format().indent()));
    }
    // The same block format writes different words in a list and outside one: format 5 is kept
    // under 11 and 10.
    const int key = block.blockFormatIndex() * 2 + (list ? 1 : 0);
    auto known = paragraphs_.constFind(key);
    if (known == paragraphs_.cend())
        known = paragraphs_.insert(key, paragraphWords(block.blockFormat(), list));
    if (!known->isEmpty()) {
        room(known->size());
        body_.append(*known);
        // The cached bytes end in a control word, which the body now ends in too.
        afterWord_ = true;
    }
}

// The paragraph's own words, the same for every paragraph of the format.
QByteArray RtfWriter::paragraphWords(const QTextBlockFormat& format, bool inList) const
{
    QByteArray out;
    const auto add = [&out](const char* name, std::optional<int> value = {}) {
        out.append(name);
        if (value)
            out.append(QByteArray::number(*value));
    };
    // For list items writeParagraphFormat writes both indents; a second \fi or \li here would
    // override them.
    if (!inList) {
        if (twips(format.textIndent()) != 0)
            add("\\fi", twips(format.textIndent()));
        if (twips(format.leftMargin()) != 0)
            add("\\li", twips(format.leftMargin()));
    }
    // Values that round to 0 twips are left out, as \pard has already set them to 0.
    if (twips(format.rightMargin()) != 0)
        add("\\ri", twips(format.rightMargin()));
    if (twips(format.topMargin()) != 0)
        add("\\sb", twips(format.topMargin()));
    if (twips(format.bottomMargin()) != 0)
        add("\\sa", twips(format.bottomMargin()));
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    // Left alignment needs no word, being what \pard sets.
    if (alignment & Qt::AlignHCenter)
        add("\\qc");
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        add("\\qr");
    else if (alignment & Qt::AlignJustify)
        add("\\qj");
    // The sign of \sl and \slmult tell the kinds apart. Proportional heights count 240 to the
    // line, so 150 % is \sl360\slmult1. A minimum of 20 pixels is \sl300\slmult0, and a fixed 20
    // pixels is \sl-300\slmult0. Other types write nothing.
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        add("\\sl", int(std::lround(format.lineHeight() * 240.0 / 100.0)));
        add("\\slmult1");
        break;
    case QTextBlockFormat::MinimumHeight:
        add("\\sl", twips(format.lineHeight()));
        add("\\slmult0");
        break;
    case QTextBlockFormat::FixedHeight:
        add("\\sl", -twips(format.lineHeight()));
        add("\\slmult0");
        break;
    default:
        break;
    }
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        // The kind has to stand before the \tx it applies to; a left tab has no word for it.
        if (tab.type == QTextOption::RightTab)
            add("\\tqr");
        else if (tab.type == QTextOption::CenterTab)
            add("\\tqc");
        else if (tab.type == QTextOption::DelimiterTab)
            add("\\tqdec");
        add("\\tx", twips(tab.position));
    }
    return out;
}

// Rich-edit's list form: the number as text for readers without lists ({\pntext}), then
// the list itself ({\*\pn}).
void RtfWriter::writeListNumber(const QTextBlock& block, const QTextList& list)
{
    const QTextListFormat format = list.format();
    const QTextListFormat::Style style = format.style();
    // A list whose style was never set counts as a bullet list too.
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
                        || style == QTextListFormat::ListSquare || style == QTextListFormat::ListStyleUndefined;
    if (bullet) {
        const int symbol = fontIndex(QStringLiteral("Symbol"));
        // The circle is the plain letter "o" and is set in font 0, while the disc is byte b7 of
        // the Symbol font.
        const char* mark = style == QTextListFormat::ListCircle ? "o"
                           : style == QTextListFormat::ListSquare ? "\\'a7" : "\\'b7";
        const QByteArray font = QByteArray::number(style == QTextListFormat::ListCircle ? 0 : symbol);
        // Both groups set their font inside braces, so the run's format outside is untouched and
        // current_ needs no change.
        body_.append("{\\pntext\\f").append(font).append(' ').append(mark).append("\\tab}");
        body_.append("{\\*\\pn\\pnlvlblt\\pnf").append(font).append("\\pnindent0{\\pntxtb ");
        body_.append(mark).append("}}");
        afterWord_ = false;
        return;
    }
    // Every style that is neither alphabetic nor roman is written as decimal.
    const char* kind = style == QTextListFormat::ListLowerAlpha   ? "\\pnlcltr"
                       : style == QTextListFormat::ListUpperAlpha ? "\\pnucltr"
                       : style == QTextListFormat::ListLowerRoman ? "\\pnlcrm"
                       : style == QTextListFormat::ListUpperRoman ? "\\pnucrm"
                                                                  : "\\pndec";
    body_.append("{\\pntext\\f0 ");
    // listNumber counts on with each call, so it may be called only once for each item.
    appendGroupText(listNumber(block, list));
    body_.append("\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1").append(kind);
    // \pntxtb is the text before the number and \pntxta the text after it: "(" and ")" show the
    // first item as (1).
    if (!format.numberPrefix().isEmpty()) {
        body_.append("{\\pntxtb ");
        appendGroupText(format.numberPrefix());
        body_.append('}');
    }
    body_.append("{\\pntxta ");
    // Qt numbers "1." when the list says nothing; rich-edit needs the dot written.
    appendGroupText(format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral("."));
    body_.append("}}");
    afterWord_ = false;
}

// The number Qt shows before the item, counted as the blocks go by: asking the list for
// it searches the whole list each time.
QString RtfWriter::listNumber(const QTextBlock& block, const QTextList& list)
{
    Q_UNUSED(block);
    const QTextListFormat format = list.format();
    // A list not met yet starts from 0, so its first item gets 1. This relies on the blocks coming
    // in document order.
    int n = ++listCounts_[&list];
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // With a start of 5 the first item becomes 5; a start of 1 changes nothing.
    n += format.start() - 1;
#endif
    QString number;
    const QTextListFormat::Style style = format.style();
    if ((style == QTextListFormat::ListLowerAlpha || style == QTextListFormat::ListUpperAlpha) && n > 0) {
        // Letters have no zero, hence the "- 1" in both places: 26 gives "z", and 28 gives "b"
        // with 1 left over, then "a" before it, so "ab".
        for (int rest = n; rest > 0; rest = (rest - 1) / 26)
            number.prepend(QChar(u'a' + (rest - 1) % 26));
        if (style == QTextListFormat::ListUpperAlpha)
            number = number.toUpper();
    } else if ((style == QTextListFormat::ListLowerRoman || style == QTextListFormat::ListUpperRoman) && n > 0
               && n < 5000) {
        static constexpr std::pair<int, const char*> kRoman[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
        // Each pass takes the largest value that fits, which needs the table in falling order with
        // pairs like "iv" in their places: 14 gives "x", then "iv". Numbers below 1 or from 5000
        // up are written in digits.
        for (int rest = n; rest > 0;) {
            for (const auto& [value, letters] : kRoman) {
                if (rest >= value) {
                    number += QLatin1String(letters);
                    rest -= value;
                    break;
                }
            }
        }
        if (style == QTextListFormat::ListUpperRoman)
            number = number.toUpper();
    } else {
        number = QString::number(n);
    }
    const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    return format.numberPrefix() + number + suffix;
}

void RtfWriter::appendGroupText(QStringView text)
{
    // The text follows an opening brace or the blank that ends a word, so nothing can run into it.
    // The member afterWord_ is left alone; the caller sets it after closing the group.
    bool afterWord = false;
    appendRtfText(body_, text, afterWord);
}

void RtfWriter::writeImage(const QTextImageFormat& format)
{
    const QByteArray kept = keptRtfSource(format);
    if (!kept.isEmpty()) {
        room(kept.size());
        body_.append(kept);   // as the other program wrote it
        afterWord_ = false;
        return;
    }
    const QVariant resource = document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
    // The resource may be a decoded image, a pixmap or the bytes of an image file; any other kind
    // leaves the image null.
    QImage image;
    if (resource.metaType().id() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.metaType().id() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.metaType().id() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    if (image.isNull())
        return;   // a picture that cannot be found is left out; the text around it stays
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The display size in pixels. When the format gives one side only, the other follows the
    // picture's proportions: a picture of 200 by 100 with width 50 gets height 25. The max(1, ...)
    // keeps the divisor above zero.
    double width = format.width() > 0 ? format.width() : image.width();
    double height = format.height() > 0 ? format.height() : image.height();
    if (format.width() > 0 && format.height() <= 0)
        height = image.height() * width / std::max(1, image.width());
    else if (format.height() > 0 && format.width() <= 0)
        width = image.width() * height / std::max(1, image.height());
    body_.append("{\\pict\\pngblip\\picw").append(QByteArray::number(image.width()));
    body_.append("\\pich").append(QByteArray::number(image.height()));
    body_.append("\\picwgoal").append(QByteArray::number(twips(width)));
    // The line break also ends the number; without it the first hex digits would be read as part
    // of \pichgoal.
    body_.append("\\pichgoal").append(QByteArray::number(twips(height))).append("\r\n");
    const QByteArray hex = png.toHex();
    // Room for the digits and for two bytes of line break after every 128 of them, which is size /
    // 64, with some to spare for the last line and the brace.
    room(hex.size() + hex.size() / 64 + 256);
    for (qsizetype i = 0; i < hex.size(); i += 128)
        body_.append(hex.mid(i, 128)).append("\r\n");
    body_.append('}');
    afterWord_ = false;
}

}  // namespace WS_UNIDADE
}  // namespace

QByteArray toRtf(const QTextDocument& document)
{
    // A new writer for each call, so that list numbers and font numbers start over with each
    // document.
    return WS_UNIDADE::RtfWriter(document).write();
}

}  // namespace richtext
