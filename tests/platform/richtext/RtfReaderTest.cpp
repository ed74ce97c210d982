// The reader against small documents in the rich-edit dialect, written by hand.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QtEndian>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include "QtPrinting.h"
#include "platform/richtext/RtfReader.h"

namespace {

using richtext::fromRtf;

// Feeds RTF source to the reader and checks the QTextDocument it gives back. Most sources are a
// body wrapped by document() in a shared header, while damaged or odd-header cases spell out the
// whole text. Plain text expectations run as a table of parameters compared through blocksText().
// Formats, lists, tables and pictures have tests of their own, which look up a piece of text in
// the result and inspect the character, block, list or frame there. Each document is built anew,
// so the tests share nothing but the constant header and the helpers.
const QByteArray kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}\r\n"
    "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1";

QByteArray document(const QByteArray& body) { return kHeader + body + "\r\n}\r\n\0"; }

// The text of every block, tables included, one line each.
QString blocksText(const QTextDocument& doc)
{
    // Empty blocks stay as empty lines, so "A", "" and "B" give "A\n\nB". A \line stays inside its
    // block as U+2028 and is not turned into a newline, which keeps it distinct from \par in the
    // expectations.
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(u'\n');
}

// The format of the first character of the first occurrence of the text.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& text)
{
    // The search stops at the first match in the whole document, so the text asked for must not
    // occur earlier, even inside another word.
    const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor at(const_cast<QTextDocument*>(&doc));
    // QTextCursor::charFormat() gives the format of the character before the cursor, so the cursor
    // goes one past the start of the match. At the start itself it would report the run before, as
    // "normal " for "negrito".
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

struct TextCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // The complete source, header included, so that a case can cut it off at any byte or declare
    // another code page.
    QByteArray rtf;
    QString text;
};

class ReaderText : public testing::TestWithParam<TextCase> {};

TEST_P(ReaderText, givesTheText)
{
    const auto doc = fromRtf(GetParam().rtf);
    EXPECT_EQ(blocksText(*doc), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReaderText,
    testing::Values(
        TextCase{"plain", document("\\pard\\f0\\fs20 Paciente em bom estado geral.\\par"),
                 "Paciente em bom estado geral."},
        TextCase{"twoParagraphs", document("\\pard\\f0\\fs20 Queixa\\par\r\nExame\\par"), "Queixa\nExame"},
        TextCase{"emptyLineKept", document("\\pard A\\par\\par B\\par"), "A\n\nB"},
        TextCase{"lastParagraphWithoutMark", document("\\pard A\\par B"), "A\nB"},
        TextCase{"lineBreakInParagraph", document("\\pard A\\line B\\par"), QString("A") + QChar::LineSeparator + "B"},
        TextCase{"tab", document("\\pard PA\\tab 12x8\\par"), "PA\t12x8"},
        TextCase{"accentsOfTheCodePage", document("\\pard Avalia\\'e7\\'e3o m\\'e9dica, cora\\'e7\\'e3o\\par"),
                 QString::fromUtf8("Avaliação médica, coração")},
        TextCase{"upperCaseHex", document("\\pard AVALIA\\'C7\\'C3O\\par"), QString::fromUtf8("AVALIAÇÃO")},
        TextCase{"euroAndQuotesOfThePage", document("\\pard \\'80 \\'93x\\'94\\par"),
                 QString::fromUtf8("€ “x”")},
        TextCase{"unicodeWithFallback", document("\\pard \\u8805?38\\u176?C\\par"), QString::fromUtf8("≥38°C")},
        TextCase{"unicodeNegative", document("\\pard \\u-3913?\\par"), QString(QChar(char16_t(61623)))},
        TextCase{"unicodeFallbackCountTwo", document("\\pard{\\uc2\\u8364\\'80\\'80 x}\\par"), QString::fromUtf8("€ x")},
        TextCase{"unicodeFallbackZero", document("\\pard{\\uc0\\u8364 x}\\par"), QString::fromUtf8("€x")},
        TextCase{"fallbackStopsAtGroupEnd", document("\\pard{\\uc3\\u8364}abc\\par"), QString::fromUtf8("€abc")},
        TextCase{"escapedSymbols", document("\\pard a\\{b\\}c\\\\d\\par"), "a{b}c\\d"},
        TextCase{"fallbackIsAnEscapeBeforeText", document("\\pard{\\uc1\\u8364\\'80abc}\\par"), QString::fromUtf8("€abc")},
        TextCase{"fallbackThenEscapes", document("\\pard \\u8805?\\'e9x\\'e7\\par"), QString::fromUtf8("≥éxç")},
        TextCase{"escapesAcrossLineBreaks", document("\\pard Cora\\'e7\r\n\\'e3o\r\nfim\\par"), QString::fromUtf8("Coraçãofim")},
        TextCase{"brokenEscapesInsideARun", document("\\pard a\\'e9b\\'zzc\\'ez\\'e9\\par"), QString::fromUtf8("aébzzczé")},
        TextCase{"escapedControlsInsideARun", document("\\pard a\\'01b\\'09c\\'0dd\\par"), "ab\tcd"},
        TextCase{"rawControlsInALongRun", document("\\pard abcdefgh\x01ijklmnop\tqrstuvwx\\'e9\\par"),
                 QString::fromUtf8("abcdefghijklmnop\tqrstuvwxé")},
        TextCase{"specialCharacters", document("\\pard a\\~b\\emdash c\\endash d\\bullet\\lquote e\\rquote\\ldblquote f\\rdblquote\\par"),
                 QString::fromUtf8("a\u00A0b—c–d•‘e’“f”")},
        TextCase{"unknownDestinationSkipped",
                 document("\\pard A{\\*\\xyzunknown secreto {\\b mais}}B\\par"), "AB"},
        TextCase{"unknownWordSkipped", document("\\pard A\\zzzword12 B\\par"), "AB"},
        TextCase{"styleSheetAndInfoSkipped",
                 document("{\\stylesheet{\\s0 Normal;}}{\\info{\\title T\\'edtulo}{\\author Eu}}\\pard Texto\\par"), "Texto"},
        TextCase{"hiddenTextLeftOut", document("\\pard vis{\\v oculto}\\'edvel\\par"), QString::fromUtf8("visível")},
        TextCase{"fieldShowsItsResult",
                 document("\\pard {\\field{\\*\\fldinst{HYPERLINK \"http://x\"}}{\\fldrslt{\\ul\\cf2 site}}}\\par"), "site"},
        TextCase{"unbalancedOpenBraces", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Texto {\\b negrito", "Texto negrito"},
        TextCase{"unbalancedCloseBraces", "{\\rtf1\\ansi\\pard A}}}B\\par}", "AB"},
        TextCase{"truncatedInsideEscape", "{\\rtf1\\ansi\\pard Cora\\'e", "Cora"},
        TextCase{"truncatedInsideWord", "{\\rtf1\\ansi\\pard Texto\\pa", "Texto"},
        TextCase{"truncatedBackslash", "{\\rtf1\\ansi\\pard Texto\\", "Texto"},
        TextCase{"emptyInput", "", ""},
        TextCase{"oldParagraphMark", "{\\rtf1\\ansi\\pard A\\\r\nB\\par}", "A\nB"},
        TextCase{"binaryDataOutsidePicture", document("\\pard A{\\*\\objdata\\bin3 }}}}B\\par"), "AB"},
        TextCase{"otherCodePage", "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\pard \\'cf\\'f0\\par}",
                 QString::fromUtf8("Пр")},
        TextCase{"cellEndingWithAParagraphMark", "{\\rtf1\\ansi\\pard\\intbl A\\par\\cell B\\cell\\row\\pard C\\par}",
                 "\nA\n\nB\nC"},
        TextCase{"listCellCutOffAfterItsMark", "{\\rtf1\\ansi\\pard\\intbl{\\*\\pn\\pnlvlblt}A\\cell", "\nA\n"},
        TextCase{"hugeParameterClamped", document("\\pard\\fs99999999999999 A\\par"), "A"}),
    [](const testing::TestParamInfo<TextCase>& i) { return i.param.name; });

// A paragraph separator given as a character inside a run of any length, at any place,
// still starts a paragraph where it stands, as the cursor makes it.
TEST(RtfReader, paragraphSeparatorInsideARunStartsAParagraph)
{
    for (int length = 1; length <= 20; ++length)
        for (int at = 0; at < length; ++at) {
            const QByteArray before(at, 'a'), after(length - at - 1, 'b');
            const auto doc = fromRtf(document("\\pard " + before + "\\u8233?" + after + "\\par"));
            EXPECT_EQ(blocksText(*doc), QString::fromLatin1(before + "\n" + after)) << length << " " << at;
        }
}

TEST(RtfReader, characterFormatsOfRuns)
{
    // Where two spaces follow a control word, the first only ends the word and the second is text.
    // Font sizes are in half-points, so \fs20 is 10 pt and \fs28 is 14 pt.
    const auto doc = fromRtf(document(
        "\\pard\\f0\\fs20 normal \\b negrito\\b0  \\i it\\'e1lico\\i0  \\ul sub\\ulnone  \\strike risco\\strike0 "
        " \\cf1 vermelho\\cf0  \\highlight3 marcado\\highlight0  \\f1\\fs28 Times\\f0\\fs20  x\\super 2\\nosupersub "
        "{\\b\\i grupo} fim\\par"));
    const QTextCharFormat normal = formatOf(*doc, "normal");
    EXPECT_EQ(normal.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_DOUBLE_EQ(normal.fontPointSize(), 10.0);
    EXPECT_EQ(normal.fontWeight(), QFont::Normal);
    EXPECT_EQ(formatOf(*doc, "negrito").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(*doc, QString::fromUtf8("itálico")).fontItalic());
    EXPECT_TRUE(formatOf(*doc, "sub").fontUnderline());
    EXPECT_TRUE(formatOf(*doc, "risco").fontStrikeOut());
    EXPECT_EQ(formatOf(*doc, "vermelho").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(*doc, "marcado").background().color(), QColor(255, 255, 0));
    const QTextCharFormat times = formatOf(*doc, "Times");
    EXPECT_EQ(times.fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_DOUBLE_EQ(times.fontPointSize(), 14.0);
    EXPECT_EQ(formatOf(*doc, "2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(*doc, "grupo").fontWeight(), QFont::Bold);
    // The bold and italic of "grupo" were set inside braces and no word turns them off, so "fim"
    // shows that the closing brace restores the outer format.
    const QTextCharFormat after = formatOf(*doc, "fim");
    EXPECT_EQ(after.fontWeight(), QFont::Normal);
    EXPECT_FALSE(after.fontItalic());
    // \cf0 must leave no foreground at all, not an explicit black.
    EXPECT_EQ(after.foreground().style(), Qt::NoBrush);
    EXPECT_FALSE(formatOf(*doc, " x").fontItalic());
}

TEST(RtfReader, plainResetsCharacterFormat)
{
    const auto doc = fromRtf(document("\\pard\\b\\i\\cf1\\fs40 A\\plain B\\par"));
    const QTextCharFormat b = formatOf(*doc, "B");
    EXPECT_EQ(b.fontWeight(), QFont::Normal);
    EXPECT_FALSE(b.fontItalic());
    EXPECT_EQ(b.foreground().style(), Qt::NoBrush);
    // \plain drops \fs40 (20 pt) for the format's default of 24 half-points, which is 12 pt, and
    // does not go back to a size set earlier.
    EXPECT_DOUBLE_EQ(b.fontPointSize(), 12.0);
    EXPECT_EQ(b.fontFamilies().toStringList(), QStringList{"Arial"});   // \deff0
}

TEST(RtfReader, paragraphFormats)
{
    // Lengths are in twips, 1440 to the inch, and come out in pixels at 96 to the inch, so 15
    // twips make a pixel: \li720 is 48, \fi-360 is -24, \sb120 is 8, \tx5760 is 384. \tqr applies
    // to the \tx after it only, which leaves the first stop a left one. With \slmult1 a line
    // height of 240 is single spacing, so \sl360 is 150 percent.
    const auto doc = fromRtf(document(
        "\\pard\\qc Centro\\par\\pard\\qr Direita\\par\\pard\\qj Justo\\par"
        "\\pard\\li720\\ri360\\fi-360\\sb120\\sa240 Recuo\\par"
        "\\pard\\tx1440\\tqr\\tx5760 A\\tab B\\tab C\\par"
        "\\pard\\sl360\\slmult1 Espaco\\par\\pard Esquerda\\par"));
    // The search respects case, so "A" skips the small letters of the paragraphs before it and
    // lands on the one with the tab stops.
    auto block = [&](const char* text) {
        return doc->find(text, 0, QTextDocument::FindCaseSensitively).block().blockFormat();
    };
    EXPECT_EQ(block("Centro").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(block("Direita").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(block("Justo").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(block("Esquerda").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    const QTextBlockFormat indent = block("Recuo");
    EXPECT_DOUBLE_EQ(indent.leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(indent.rightMargin(), 24.0);
    EXPECT_DOUBLE_EQ(indent.textIndent(), -24.0);
    EXPECT_DOUBLE_EQ(indent.topMargin(), 8.0);
    EXPECT_DOUBLE_EQ(indent.bottomMargin(), 16.0);
    const QList<QTextOption::Tab> tabs = block("A").tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, 96.0);
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_DOUBLE_EQ(tabs[1].position, 384.0);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_EQ(block("Espaco").lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(block("Espaco").lineHeight(), 150.0);
    EXPECT_EQ(block("Esquerda").leftMargin(), 0.0);   // \pard resets
}

// A paragraph has the format it has at its mark, whatever changed it since its first
// text went in: a word after the text, a group that ends before the mark, or one the mark
// is in. (A change of character format puts the text before it in.)
TEST(RtfReader, paragraphTakesTheFormatItHasAtItsMark)
{
    struct Case {
        const char* body;
        Qt::Alignment first;    // of the paragraph holding "A"
        Qt::Alignment second;   // of the one holding "B"
    };
    // Without a \pard the next paragraph carries on with the properties in force, which is why \qc
    // after "A" centres "B" too. In "{\qc A\b x}\par" the \b sends "A" in while centring is on,
    // but the group closes before the mark, so the paragraph has to end up left-aligned. With the
    // \par inside the group the mark sees the centring, and only "B" outside it is left-aligned.
    const Case cases[] = {
        {"\\pard A\\qc\\par B\\par", Qt::AlignHCenter, Qt::AlignHCenter},
        {"\\pard\\qc A{\\qr}\\par B\\par", Qt::AlignHCenter, Qt::AlignHCenter},
        {"\\pard A{\\qc x}\\par B\\par", Qt::AlignLeft, Qt::AlignLeft},
        {"\\pard {\\qc A\\b x}\\par B\\par", Qt::AlignLeft, Qt::AlignLeft},
        {"\\pard\\qc A\\par{\\qr B}{\\qj}\\par", Qt::AlignHCenter, Qt::AlignHCenter},
        {"\\pard {\\qc A\\par}B\\par", Qt::AlignHCenter, Qt::AlignLeft},
        {"\\pard\\qr A{\\pard x}\\par{\\qc B}\\par", Qt::AlignRight, Qt::AlignRight},
        {"\\pard\\qc A\\par\\pard B{\\qj\\par}", Qt::AlignHCenter, Qt::AlignJustify},
    };
    for (const Case& c : cases) {
        // The first paragraph's block is the document's own: the others are made as their
        // first text goes in.
        const auto doc = fromRtf(document(QByteArray("\\pard Z\\par ") + c.body));
        auto alignment = [&](const char* text) {
            return doc->find(text, 0, QTextDocument::FindCaseSensitively).block().blockFormat().alignment()
                   & Qt::AlignHorizontal_Mask;
        };
        EXPECT_EQ(alignment("A"), c.first) << c.body;
        EXPECT_EQ(alignment("B"), c.second) << c.body;
    }
}

TEST(RtfReader, bulletListAsRichEditWritesIt)
{
    // \pntext holds the bullet and tab as plain characters for readers that know no lists. It must
    // be left out of the text, or the bullet would show twice. The second item has no \pn group:
    // it stays in the list because no \pard came between.
    const auto doc = fromRtf(document(
        "\\pard Antes\\par"
        "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Dipirona\\par"
        "{\\pntext\\f2\\'B7\\tab}Omeprazol\\par"
        "\\pard Depois\\par"));
    EXPECT_EQ(blocksText(*doc), "Antes\nDipirona\nOmeprazol\nDepois");
    const QTextList* list = doc->find("Dipirona").block().textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDisc);
    // Compares the list objects themselves, as two lists of one item each would look alike by
    // style.
    EXPECT_EQ(doc->find("Omeprazol").block().textList(), list);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(doc->find("Antes").block().textList(), nullptr);
    EXPECT_EQ(doc->find("Depois").block().textList(), nullptr);
}

// A paragraph that starts as the list's next item and resets its properties before it
// ends is a plain paragraph, with its own indent and alignment.
TEST(RtfReader, paragraphLeavingTheListBeforeItsEndIsPlain)
{
    // "Omeprazol" carries no list words and starts as an item only because the properties of
    // "Dipirona" still hold. The \pard then clears them halfway through the paragraph.
    const auto doc = fromRtf(document(
        "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Dipirona\\par "
        "Omeprazol\\pard\\qc  em jejum\\par"
        "{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 Dieta\\par"));
    EXPECT_EQ(blocksText(*doc), "Dipirona\nOmeprazol em jejum\nDieta");
    const QTextBlock plain = doc->find("Omeprazol").block();
    EXPECT_EQ(plain.textList(), nullptr);
    // QTextList::remove() adds the list's indent to the block it lets go, so zero shows that
    // nothing of the list is left in the format.
    EXPECT_EQ(plain.blockFormat().indent(), 0);
    EXPECT_EQ(plain.blockFormat().alignment(), Qt::AlignHCenter);
    ASSERT_NE(doc->find("Dipirona").block().textList(), nullptr);
    EXPECT_EQ(doc->find("Dipirona").block().textList()->count(), 1);
    ASSERT_NE(doc->find("Dieta").block().textList(), nullptr);
    // The plain paragraph between them breaks the list, so the same \pn words afterwards start a
    // second one.
    EXPECT_NE(doc->find("Dieta").block().textList(), doc->find("Dipirona").block().textList());
}

// A list item whose paragraph properties change after its first text (here its alignment)
// stays in its list with the properties it ends with, whether it starts the list or goes
// on in it.
TEST(RtfReader, listItemChangingItsFormatBeforeItsEndStaysInTheList)
{
    // The bold group in each item is a change of character format, so the text before it is
    // already in the document when \qc or \qr arrives. The late alignment therefore has to reach a
    // block that already exists and is already in the list.
    const auto doc = fromRtf(document(
        "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 "
        "Dipirona {\\b 500} \\qc mg\\par "
        "{\\pntext\\f2\\'B7\\tab}\\ql Omeprazol {\\b 20} \\qr mg\\par"
        "\\pard Depois\\par"));
    EXPECT_EQ(blocksText(*doc), "Dipirona 500 mg\nOmeprazol 20 mg\nDepois");
    const QTextList* list = doc->find("Dipirona").block().textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(doc->find("Omeprazol").block().textList(), list);
    EXPECT_EQ(doc->find("Dipirona").block().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(doc->find("Omeprazol").block().blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(doc->find("Depois").block().textList(), nullptr);
}

// A paragraph belongs to the list it ends in, whatever list its first text came in: it
// leaves its list, takes another kind, goes back to the list before it, or is cut off by
// a table before its mark.
TEST(RtfReader, paragraphBelongsToTheListItEndsIn)
{
    // Ends in a space that closes \li720 and is not text. The numbered counterpart ends in a
    // brace, so the text can follow it directly.
    const QByteArray bullet = "{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 ";
    const QByteArray number = "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}";
    struct Case {
        const char* name;
        QByteArray body;
        const char* paragraph;
        // Doubles as the switch between the two sets of checks in the loop below.
        QTextListFormat::Style style;   // ListStyleUndefined: in no list
        const char* sameListAs;         // an earlier item of the same list, or none
    };
    // In the third case "Troca" begins as a numbered item and turns back into a bullet before its
    // mark, so it must rejoin the list of "Curativo" and not open a new one. In the last, \trowd
    // arrives while "Glicemia" has had no \par, so the paragraph never ends as an item.
    const Case cases[] = {
        {"leaves its list", bullet + "Dieta {\\b leve} \\pard branda\\par", "Dieta", QTextListFormat::ListStyleUndefined},
        {"takes another kind", bullet + "Soro {\\b 500} " + number + "mL\\par", "Soro", QTextListFormat::ListDecimal},
        {"goes back to the list before it",
         bullet + "Curativo\\par {\\pntext\\f0 1.\\tab}" + number + "Troca {\\b 2x} " + bullet + "ao dia\\par", "Troca",
         QTextListFormat::ListDisc, "Curativo"},
        {"is cut off by a table",
         bullet + "Glicemia \\trowd\\cellx3000\\pard\\intbl 98\\cell\\row\\pard Depois\\par", "Glicemia",
         QTextListFormat::ListStyleUndefined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "Antes" takes up the document's own first block, so the paragraph under test gets one
        // made for it. "Fim" comes after a \pard and shows that the list does not run on.
        const auto doc = fromRtf(document("\\pard Antes\\par" + c.body + "\\pard Fim\\par"));
        const QTextBlock block = doc->find(QLatin1String(c.paragraph)).block();
        // A failed ASSERT leaves the whole test and not just this round, so the later cases would
        // not run.
        ASSERT_TRUE(block.isValid());
        const QTextList* list = block.textList();
        if (c.style == QTextListFormat::ListStyleUndefined) {
            EXPECT_EQ(list, nullptr);
            // A block is tied to its list by the object index in its format. The property itself
            // must be gone, not merely lead to no list.
            EXPECT_FALSE(block.blockFormat().hasProperty(QTextFormat::ObjectIndex));
            continue;
        }
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->format().style(), c.style);
        if (c.sameListAs)
            EXPECT_EQ(doc->find(QLatin1String(c.sameListAs)).block().textList(), list);
        else
            EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(doc->find("Fim").block().textList(), nullptr);
    }
}

TEST(RtfReader, numberedListAsRichEditWritesIt)
{
    const auto doc = fromRtf(document(
        "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
        "\\fi-360\\li720 Primeiro\\par{\\pntext\\f0 2.\\tab}Segundo\\par\\pard Fim\\par"));
    EXPECT_EQ(blocksText(*doc), "Primeiro\nSegundo\nFim");
    const QTextList* list = doc->find("Segundo").block().textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
    // The "2." of \pntext is skipped as text, so this number is counted by the QTextList and shows
    // that both items are in one list.
    EXPECT_EQ(list->itemText(doc->find("Segundo").block()), "2.");
}

TEST(RtfReader, newerListFormTakesItsKindFromTheNumber)
{
    // There is no override table to link \ls1 to the list table, and \ls2 has no entry at all, so
    // the kind has to come from the \listtext: "1." makes a decimal list and the Symbol bullet a
    // disc.
    const auto doc = fromRtf(document(
        "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid1}}"
        "\\pard{\\listtext\\f0 1.\\tab}\\ls1\\ilvl0 Um\\par{\\listtext\\f0 2.\\tab}Dois\\par"
        "\\pard{\\listtext\\f2\\'b7\\tab}\\ls2\\ilvl1 Marca\\par"));
    EXPECT_EQ(blocksText(*doc), "Um\nDois\nMarca");
    ASSERT_NE(doc->find("Dois").block().textList(), nullptr);
    EXPECT_EQ(doc->find("Dois").block().textList()->format().style(), QTextListFormat::ListDecimal);
    ASSERT_NE(doc->find("Marca").block().textList(), nullptr);
    EXPECT_EQ(doc->find("Marca").block().textList()->format().style(), QTextListFormat::ListDisc);
    // \ilvl counts levels from zero and Qt's list indent from one, so \ilvl1 is indent 2.
    EXPECT_EQ(doc->find("Marca").block().textList()->format().indent(), 2);
}

TEST(RtfReader, simpleTable)
{
    // Two rows, each with its own \trowd and equal cell edges, must become one table of two rows.
    // The \par inside the last cell starts a second block there and does not end the row.
    const auto doc = fromRtf(document(
        "\\pard Antes\\par"
        "\\trowd\\trgaph108\\trleft-108\\cellx1500\\cellx4500\\pard\\intbl Exame\\cell Resultado\\cell\\row"
        "\\trowd\\trgaph108\\trleft-108\\cellx1500\\cellx4500\\pard\\intbl Glicose\\cell 98 mg/dL\\par jejum\\cell\\row"
        "\\pard Depois\\par"));
    QTextTable* table = nullptr;
    for (QTextFrame* frame : doc->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    auto cellText = [&](int r, int c) {
        const QTextTableCell cell = table->cellAt(r, c);
        // A selection from the first to the last position of the cell has U+2029 between blocks.
        // It is shown as a bar, so "98 mg/dL|jejum" is two paragraphs in one cell.
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, u'|');
    };
    EXPECT_EQ(cellText(0, 0), "Exame");
    EXPECT_EQ(cellText(0, 1), "Resultado");
    EXPECT_EQ(cellText(1, 0), "Glicose");
    EXPECT_EQ(cellText(1, 1), "98 mg/dL|jejum");
    EXPECT_EQ(blocksText(*doc), "Antes\nExame\nResultado\nGlicose\n98 mg/dL\njejum\nDepois");
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // \cellx gives the right edge of a cell, not its width: 1500 / 15 = 100 pixels, then (4500 -
    // 1500) / 15 = 200. The first is measured from zero, so \trleft-108 adds nothing to it.
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100.0);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 200.0);
}

TEST(RtfReader, tableRowPropertiesAtTheEndStillMakeCells)
{
    // No \trowd or \cellx says how many columns there are, so the three \cell marks alone must
    // decide it.
    const auto doc = fromRtf(document("\\pard\\intbl A\\cell B\\cell C\\cell\\row\\pard fim\\par"));
    const auto frames = doc->rootFrame()->childFrames();
    ASSERT_EQ(frames.size(), 1);
    auto* table = qobject_cast<QTextTable*>(frames.front());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 3);
    // A Qt document always has a block before its first table.
    EXPECT_EQ(blocksText(*doc), "\nA\nB\nC\nfim");
}

// Gives the picture as hex digits, the form \pict data has unless \bin is used. PNG loses nothing,
// so a test can compare exact colours after the round trip.
QByteArray pngHex(const QSize& size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

TEST(RtfReader, pngPictureBecomesAnImage)
{
    // The line break after \pichgoal300 ends that word; without it the first hex digits would be
    // read as part of its number. The same picture is there twice, for newer and older readers,
    // and the \nonshppict copy must be skipped or the text would hold two objects.
    const auto doc = fromRtf(document("\\pard A{\\*\\shppict{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300\r\n"
                                      + pngHex({4, 2}, Qt::red) + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}B\\par"));
    const QString text = doc->begin().text();
    ASSERT_EQ(text, QString("A") + QChar::ObjectReplacementCharacter + "B");
    QTextCursor cursor(doc.get());
    // "A" is at 0 and the image at 1, so position 2 makes the image the character before the
    // cursor.
    cursor.setPosition(2);
    const QTextImageFormat image = cursor.charFormat().toImageFormat();
    ASSERT_TRUE(image.isValid());
    // The shown size comes from the goal in twips, 600 / 15 = 40 by 300 / 15 = 20, while the
    // stored image keeps its own 4 by 2 pixels.
    EXPECT_DOUBLE_EQ(image.width(), 40.0);
    EXPECT_DOUBLE_EQ(image.height(), 20.0);
    // The format holds only a name; the pixels are a resource of the document under that name.
    const QImage stored = doc->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
    EXPECT_EQ(stored.size(), QSize(4, 2));
    EXPECT_EQ(stored.pixelColor(0, 0), QColor(Qt::red));
}

TEST(RtfReader, jpegPictureBecomesAnImage)
{
    QImage source(8, 8, QImage::Format_RGB32);
    source.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    source.save(&buffer, "JPEG");
    const auto doc = fromRtf(document("\\pard{\\pict\\jpegblip\\picw8\\pich8 " + jpeg.toHex() + "}\\par"));
    EXPECT_EQ(doc->begin().text(), QString(QChar::ObjectReplacementCharacter));
}

// A 4x4 24-bit device-independent bitmap whose pixel rows stop after the first (bottom)
// one, as a damaged or cut-off file leaves it.
QByteArray truncatedDibHex()
{
    // A 40-byte info header whose fields are size, width, height, planes and bits per pixel. Those
    // left at zero mean uncompressed pixels and no palette. The positive height means that rows
    // run from the bottom up.
    QByteArray dib(40, '\0');
    qToLittleEndian<quint32>(40, dib.data());
    qToLittleEndian<qint32>(4, dib.data() + 4);
    qToLittleEndian<qint32>(4, dib.data() + 8);
    qToLittleEndian<quint16>(1, dib.data() + 12);
    qToLittleEndian<quint16>(24, dib.data() + 14);
    // A row is 4 x 3 = 12 bytes, already a multiple of four, so it needs no padding. One row of
    // four is written: 12 of 48 pixel bytes. The explicit length of 3 is needed because the
    // literal begins with a zero byte and would otherwise count as empty.
    for (int x = 0; x < 4; ++x)
        dib += QByteArray("\x00\x00\xff", 3);   // red, stored blue-green-red
    return dib.toHex();
}

TEST(RtfReader, truncatedBitmapShowsWhatItHoldsAndBlackForTheRest)
{
    const QByteArray rtf = document("\\pard{\\pict\\dibitmap0\\picw4\\pich4 " + truncatedDibHex() + "}\\par");
    // Reads the same source from scratch at each call, so that two results can be compared.
    const auto imageOf = [&] {
        const auto doc = fromRtf(rtf);
        QTextCursor cursor(doc.get());
        cursor.setPosition(1);
        const QTextImageFormat format = cursor.charFormat().toImageFormat();
        return doc->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
    };
    const QImage image = imageOf();
    ASSERT_EQ(image.size(), QSize(4, 4));
    EXPECT_EQ(image.pixelColor(0, 3), QColor(Qt::red));   // the bottom row came
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
    // Rows that never came must be filled, not left as whatever the memory held, which could
    // differ from one reading to the next.
    EXPECT_EQ(imageOf(), image);
}

TEST(RtfReader, picturesQtCannotDrawStandInPlace)
{
    // A metafile and a PNG with unreadable data must each leave exactly one object character, so
    // the text around them keeps its place and the loss can be seen.
    const auto doc = fromRtf(document("\\pard Antes {\\pict\\wmetafile8\\picw100\\pich100 0100090000}depois "
                                      "{\\pict\\pngblip 00ff00ff}fim\\par"));
    const QString object(QChar::ObjectReplacementCharacter);
    EXPECT_EQ(blocksText(*doc), "Antes " + object + "depois " + object + "fim");
}

TEST(RtfReader, replacesTheDocumentsContent)
{
    QTextDocument doc;
    doc.setPlainText("antigo");
    richtext::readRtf(document("\\pard novo\\par"), doc);
    EXPECT_EQ(doc.toPlainText(), "novo");
    // Loading must not be a step the user can undo, which would bring "antigo" back.
    EXPECT_FALSE(doc.isUndoAvailable());
}

TEST(RtfReader, plainTextValueIsShownAsText)
{
    // Input that does not open with an \rtf group is taken as the text itself.
    EXPECT_EQ(fromRtf("texto simples")->toPlainText(), "texto simples");
}

TEST(RtfReader, deepNestingAndGarbageDoNotCrash)
{
    QByteArray deep = "{\\rtf1 ";
    // None of these groups is closed, so the source also ends 20,000 levels deep. A reader that
    // called itself for each brace could run out of stack here.
    for (int i = 0; i < 20000; ++i)
        deep += "{\\b ";
    deep += "fundo";
    EXPECT_EQ(fromRtf(deep)->toPlainText(), "fundo");
    QByteArray noise;
    // 7919 is odd, so the remainders run through all 256 byte values before repeating, zero bytes,
    // braces and backslashes among them. The noise is the same in each run, so a failure can be
    // repeated.
    for (int i = 0; i < 5000; ++i)
        noise += char((i * 7919) % 256);
    EXPECT_NO_THROW(fromRtf("{\\rtf1 " + noise));
}

}  // namespace
