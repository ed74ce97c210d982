/*
 * Finds the meaning of an RTF control word from its name. The words are written as a plain list;
 * the first look-up enters pointers to its rows into a hash table of fixed size, and both then
 * stay for the life of the program. A search starts at the slot the hash gives and steps forward
 * until it meets the word or an empty slot. Entering and searching must therefore share the same
 * hash and the same step.
 */
#include "platform/richtext/RtfControlWords.h"

#include <array>
#include <string_view>
#include <vector>

namespace richtext {

namespace {
namespace WS_UNIDADE {

using W = RtfWord;

// The name is a view of a string literal, so it needs no storage of its own and stays valid for
// the whole run.
struct Entry {
    std::string_view name;
    RtfWordInfo info;
};

// wordTable() keeps the addresses of these rows, so the list must not grow or move once built;
// being a const static ensures that.
const std::vector<Entry>& wordList()
{
    // Names stand without the backslash and in their exact case, as in "mmathPr". Rows of
    // W::Character also give the Unicode character to insert, such as 0x2014 for "emdash". A name
    // listed twice would be found by its first row alone, since that one is entered first and lies
    // earlier on the search path.
    static const std::vector<Entry> table = {
        {"par", {W::Paragraph}}, {"sect", {W::Paragraph}}, {"page", {W::Paragraph}},
        {"line", {W::LineBreak}}, {"tab", {W::Tab}}, {"u", {W::Unicode}}, {"uc", {W::UnicodeFallback}},
        {"emdash", {W::Character, 0x2014}}, {"endash", {W::Character, 0x2013}},
        {"bullet", {W::Character, 0x2022}}, {"lquote", {W::Character, 0x2018}},
        {"rquote", {W::Character, 0x2019}}, {"ldblquote", {W::Character, 0x201C}},
        {"rdblquote", {W::Character, 0x201D}}, {"emspace", {W::Character, 0x2003}},
        {"enspace", {W::Character, 0x2002}}, {"qmspace", {W::Character, 0x2005}},

        {"b", {W::Bold}}, {"i", {W::Italic}},
        {"ul", {W::Underline}}, {"uld", {W::Underline}}, {"uldb", {W::Underline}}, {"uldash", {W::Underline}},
        {"uldashd", {W::Underline}}, {"uldashdd", {W::Underline}}, {"ulhwave", {W::Underline}},
        {"ulth", {W::Underline}}, {"ulw", {W::Underline}}, {"ulwave", {W::Underline}},
        {"ulthd", {W::Underline}}, {"ulthdash", {W::Underline}}, {"ulnone", {W::UnderlineNone}},
        {"strike", {W::Strike}}, {"striked", {W::Strike}}, {"v", {W::Hidden}},
        {"fs", {W::FontSize}}, {"f", {W::Font}}, {"cf", {W::Foreground}},
        {"highlight", {W::Background}}, {"cb", {W::Background}}, {"chcbpat", {W::Background}},
        {"super", {W::Superscript}}, {"sub", {W::Subscript}}, {"nosupersub", {W::NoSuperSub}},
        {"plain", {W::Plain}},

        {"pard", {W::ParagraphDefaults}}, {"ql", {W::AlignLeft}}, {"qr", {W::AlignRight}},
        {"qc", {W::AlignCenter}}, {"qj", {W::AlignJustify}}, {"qd", {W::AlignJustify}},
        {"li", {W::LeftIndent}}, {"ri", {W::RightIndent}}, {"fi", {W::FirstLineIndent}},
        {"sb", {W::SpaceBefore}}, {"sa", {W::SpaceAfter}}, {"sl", {W::LineSpacing}},
        {"slmult", {W::LineMultiple}}, {"tqr", {W::TabRight}}, {"tqc", {W::TabCenter}},
        {"tqdec", {W::TabDecimal}}, {"tx", {W::TabStop}}, {"tb", {W::TabStop}},
        {"ls", {W::ListOverride}}, {"ilvl", {W::ListLevel}},

        {"intbl", {W::InTable}}, {"trowd", {W::RowDefaults}}, {"cellx", {W::CellRight}},
        {"cell", {W::Cell}}, {"row", {W::Row}}, {"clmgf", {W::CellMergeFirst}}, {"clmrg", {W::CellMerged}},

        {"field", {W::Field}}, {"fldrslt", {W::FieldResult}}, {"shppict", {W::ShapePicture}},
        {"nonshppict", {W::NonShapePicture}}, {"object", {W::Object}}, {"objw", {W::ObjectWidth}},
        {"objh", {W::ObjectHeight}}, {"shp", {W::Shape}}, {"shpgrp", {W::Shape}},
        {"shpleft", {W::ShapeLeft}}, {"shptop", {W::ShapeTop}}, {"shpright", {W::ShapeRight}},
        {"shpbottom", {W::ShapeBottom}},

        {"ansicpg", {W::AnsiCodePage}}, {"ansi", {W::Ansi}}, {"mac", {W::Mac}}, {"pc", {W::Pc}},
        {"pca", {W::Pca}}, {"deff", {W::DefaultFont}},

        {"fonttbl", {W::FontTable}}, {"colortbl", {W::ColorTable}}, {"pict", {W::Picture}},
        {"pn", {W::ListNumbering}}, {"pntxtb", {W::ListTextBefore}},
        {"pntxta", {W::ListTextAfter}}, {"pntext", {W::ListText}}, {"listtext", {W::ListText}},
        {"fldinst", {W::FieldInstruction}},

        // Groups whose content is not the document's text.
        {"stylesheet", {W::SkippedDestination}}, {"info", {W::SkippedDestination}},
        {"header", {W::SkippedDestination}}, {"headerl", {W::SkippedDestination}},
        {"headerr", {W::SkippedDestination}}, {"headerf", {W::SkippedDestination}},
        {"footer", {W::SkippedDestination}}, {"footerl", {W::SkippedDestination}},
        {"footerr", {W::SkippedDestination}}, {"footerf", {W::SkippedDestination}},
        {"footnote", {W::SkippedDestination}}, {"annotation", {W::SkippedDestination}},
        {"objdata", {W::SkippedDestination}}, {"objclass", {W::SkippedDestination}},
        {"listtable", {W::SkippedDestination}}, {"listoverridetable", {W::SkippedDestination}},
        {"rsidtbl", {W::SkippedDestination}}, {"revtbl", {W::SkippedDestination}},
        {"filetbl", {W::SkippedDestination}}, {"generator", {W::SkippedDestination}},
        {"xmlnstbl", {W::SkippedDestination}}, {"themedata", {W::SkippedDestination}},
        {"colorschememapping", {W::SkippedDestination}}, {"latentstyles", {W::SkippedDestination}},
        {"datastore", {W::SkippedDestination}}, {"pgdsctbl", {W::SkippedDestination}},
        {"mmathPr", {W::SkippedDestination}}, {"docvar", {W::SkippedDestination}},
        {"template", {W::SkippedDestination}}, {"userprops", {W::SkippedDestination}},
        {"bkmkstart", {W::SkippedDestination}}, {"bkmkend", {W::SkippedDestination}},
        {"atnid", {W::SkippedDestination}}, {"atnauthor", {W::SkippedDestination}},
        {"private", {W::SkippedDestination}}, {"txe", {W::SkippedDestination}},
        {"fchars", {W::SkippedDestination}}, {"lchars", {W::SkippedDestination}},
        {"pnseclvl", {W::SkippedDestination}},
    };
    return table;
}

// A note of 200 KB holds tens of thousands of control words, each looked up: the words
// sit in an open-addressed table by a hash of their length and first, second and last
// letters (which tells the words of the table nearly all apart), so that a look-up
// mostly compares one word, with no allocation.
constexpr std::size_t kSlots = 512;   // a power of two, several times the words

// For "par" the sum is 112 + 114 * 8 + 97 * 3 + 3 * 64 = 1507, which the mask brings down to slot
// 483. Words alike in length and in these three letters collide: "ulwave" and "ulnone" both give
// 97.
std::size_t hashOf(const char* letters, std::size_t size)
{
    // Without this, an empty name would read the byte before its start. It begins at slot 0 and
    // matches no row, as no listed word is empty.
    if (size == 0)
        return 0;
    // The cast makes a byte above 127 count as 128 to 255 whether or not char is signed on the
    // platform.
    const auto letter = [letters](std::size_t i) { return std::size_t(static_cast<unsigned char>(letters[i])); };
    const std::size_t second = size > 1 ? letter(1) : 0;
    // The mask equals a remainder by kSlots because the size is a power of two; with another size
    // some slots would never be reached.
    return (letter(0) + letter(size - 1) * 8 + second * 3 + size * 64) & (kSlots - 1);
}

using Slots = std::array<const Entry*, kSlots>;

const Slots& wordTable()
{
    static const Slots built = [] {
        // The braces set every slot to null, which is the mark of a free slot here and the end of
        // a search later.
        Slots table{};
        for (const Entry& e : wordList()) {
            std::size_t slot = hashOf(e.name.data(), e.name.size());
            // A taken slot passes the word on to the next one, wrapping from 511 to 0. The loop
            // ends because there are more slots than words; a full table would also leave a search
            // for an unknown word without an end.
            while (table[slot])
                slot = (slot + 1) & (kSlots - 1);
            table[slot] = &e;
        }
        return table;
    }();
    return built;
}

// Lengths are compared first, so the loop stays inside both texts and "ul" does not match the
// start of "uld". The letters come with a size and need no terminating zero.
bool sameWord(std::string_view known, const char* letters, std::size_t size)
{
    if (known.size() != size)
        return false;
    for (std::size_t i = 0; i < size; ++i)
        if (known[i] != letters[i])
            return false;
    return true;
}

}  // namespace WS_UNIDADE
}  // namespace

// The comparison is exact, so the name has to come without its backslash, number or trailing
// blank. A word that is not listed gives a default RtfWordInfo, not an error.
RtfWordInfo lookUpRtfWord(QByteArrayView name)
{
    using namespace WS_UNIDADE;
    const char* const letters = name.data();
    const auto size = std::size_t(name.size());
    const Slots& table = wordTable();
    // An empty slot proves the word is not listed, since it would have been entered there at the
    // latest. This holds because words are never removed: a gap left in the path would hide those
    // that had moved past it.
    for (std::size_t slot = hashOf(letters, size); const Entry* e = table[slot]; slot = (slot + 1) & (kSlots - 1))
        if (sameWord(e->name, letters, size))
            return e->info;
    return {};
}

}  // namespace richtext
