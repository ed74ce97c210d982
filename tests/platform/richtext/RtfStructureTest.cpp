// Tables, merged cells, links and the scope of paragraph properties.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include "QtPrinting.h"
#include "RtfTestDocuments.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace {

using rtftest::fixture;
using rtftest::richEdit;

// A table that opens the source has to become the document's first content. Inserting a table into
// an empty QTextDocument leaves an empty block ahead of it, so a reader that kept that block would
// give "\nA\nB\nfim" instead of "A\nB\nfim".
TEST(TextStartingWithATable, gainsNoEmptyFirstParagraph)
{
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx2000\\cellx4000"
                           "\\pard\\intbl\\f0\\fs20 A\\cell B\\cell\\row\\pard fim\\par}";
    const auto doc = richtext::fromRtf(rtf);
    EXPECT_EQ(richtext::plainTextOfRtf(rtf), "A\nB\nfim");
    const QByteArray written = richtext::toRtf(*doc);
    // The two words must stand side by side: an empty paragraph written between the header and the
    // table would put its own \pard and \par there and break the match.
    EXPECT_TRUE(written.contains("\\uc1\\trowd")) << written.toStdString();
    EXPECT_EQ(richtext::toRtf(*richtext::fromRtf(written)), written);
    EXPECT_EQ(richtext::plainTextOfRtf(written), "A\nB\nfim");
}

// A fixture that cannot be opened gives empty bytes and so no table. The ASSERT_NE checks stop the
// test there, before the pointer is used.
TEST(MergedCells, areReadAndWritten)
{
    const auto doc = richtext::fromRtf(fixture("word-tables-links.rtf"));
    QTextTable* table = rtftest::firstTable(*doc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    // The merged cell covers columns 0 and 1, so the next value of the row, the date, stands at
    // column 2 and not at 1.
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 1).column(), 0);   // part of the merged cell
    EXPECT_EQ(table->cellAt(0, 2).firstCursorPosition().block().text(), "12/05");
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), "12,5 g/dL");
    const QByteArray rtf = richtext::toRtf(*doc);
    // \clmgf opens a merged range and \clmrg continues it. Each is matched together with the
    // border word after it, which also fixes the order in which the writer puts a cell's
    // properties.
    EXPECT_TRUE(rtf.contains("\\clmgf\\clbrdrt")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\clmrg\\clbrdrt")) << rtf.toStdString();
    const auto reread = richtext::fromRtf(rtf);
    QTextTable* back = rtftest::firstTable(*reread);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(back->cellAt(0, 0).firstCursorPosition().block().text(), "Hemograma");
}

// No \pard stands before "Esquerda", so only the closing brace can bring back the left alignment
// and the zero margin. A reader that kept paragraph properties outside the group state would leave
// that paragraph centred and indented by the 720 twips.
TEST(ParagraphProperties, setInsideAGroupEndWithIt)
{
    const auto doc = richtext::fromRtf(richEdit("{\\qc\\li720 Centralizado\\par}Esquerda"));
    // alignment() can carry vertical flags as well, so the mask leaves just the horizontal part to
    // compare.
    const auto alignment = [&](const char* text) {
        return doc->find(text).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment("Centralizado"), Qt::AlignHCenter);
    EXPECT_EQ(alignment("Esquerda"), Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(doc->find("Esquerda").block().blockFormat().leftMargin(), 0.0);
}

// The counterpart of the test above: the \pn description stands in a group of its own, yet it has
// to outlive the closing brace. The second paragraph brings only its \pntext and no \pard, so it
// is an item only if the list of the first one still holds after \par. A count of 2 shows that
// both joined the same QTextList.
TEST(ParagraphProperties, listsDescribedInTheirGroupStayTheParagraphs)
{
    const auto doc = richtext::fromRtf(richEdit(
        "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 Dipirona\\par"
        "{\\pntext\\f1\\'b7\\tab}Omeprazol"));
    const QTextList* list = doc->find("Omeprazol").block().textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
}

TEST(Hyperlinks, targetSurvivesTheRoundTrip)
{
    const auto doc = richtext::fromRtf(fixture("word-tables-links.rtf"));
    // formatAt gives the format of the first character found. For " de sepse" that is the blank
    // right after the link, the place where an anchor that ran on too far would show.
    const QTextCharFormat link = rtftest::formatAt(*doc, "protocolo");
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), "https://saude.gov.br/protocolo?id=7");
    EXPECT_TRUE(link.fontUnderline());
    EXPECT_FALSE(rtftest::formatAt(*doc, " de sepse").isAnchor());
    const QByteArray rtf = richtext::toRtf(*doc);
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst{HYPERLINK \"https://saude.gov.br/protocolo?id=7\"}}{\\fldrslt{"))
        << rtf.toStdString();
    const auto back = richtext::fromRtf(rtf);
    EXPECT_EQ(rtftest::formatAt(*back, "protocolo").anchorHref(), "https://saude.gov.br/protocolo?id=7");
    EXPECT_EQ(rtftest::formatAt(*back, " de sepse").anchorHref(), "");
    EXPECT_EQ(richtext::toRtf(*back), rtf);
}

TEST(Hyperlinks, placeInTheTextAndQuotes)
{
    const auto doc = richtext::fromRtf(richEdit(
        "{\\field{\\*\\fldinst HYPERLINK \\\\l \"alergias\"}{\\fldrslt ver}} e "
        "{\\field{\\*\\fldinst HYPERLINK \"http://x/a\\\\\"b\"}{\\fldrslt aspas}}"));
    EXPECT_EQ(rtftest::formatAt(*doc, "ver").anchorHref(), "#alergias");
    EXPECT_EQ(rtftest::formatAt(*doc, "aspas").anchorHref(), "http://x/a\"b");
    const auto back = richtext::fromRtf(richtext::toRtf(*doc));
    EXPECT_EQ(rtftest::formatAt(*back, "ver").anchorHref(), "#alergias");
    EXPECT_EQ(rtftest::formatAt(*back, "aspas").anchorHref(), "http://x/a\"b");
}

// Sizes are written in half-points: the default font's 20 points would be \fs40, while \fs24
// stands for 12. The run names a family but no size, so a size taken from the document's default
// font would show in the output.
TEST(FontSize, machinesDefaultFontIsNotWritten)
{
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 20));
    QTextCharFormat family;
    family.setFontFamilies({"Arial"});
    QTextCursor(&doc).insertText("sem tamanho", family);
    const QByteArray rtf = richtext::toRtf(doc);
    EXPECT_FALSE(rtf.contains("\\fs40")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fs24")) << rtf.toStdString();
}

TEST(LongTablesAndLists, comeWhole)
{
    QByteArray body = "\\pard Exames\\par";
    // Row r holds "L" and r in its first cell and twice r in its second, so row 999 ends with
    // 1998.
    for (int r = 0; r < 1000; ++r)
        body += "\\trowd\\cellx2000\\cellx4000\\pard\\intbl L" + QByteArray::number(r) + "\\cell "
                + QByteArray::number(r * 2) + "\\cell\\row\r\n";
    body += "\\pard\\fi-360\\li720";
    for (int i = 0; i < 600; ++i)
        body += "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}Item "
                + QByteArray::number(i) + "\\par\r\n";
    body += "\\pard\\fi-360\\li720";
    // Each \pntext carries the number i + 1, so "Passo 299" is marked "300.", the value expected
    // below from both the reader and the writer.
    for (int i = 0; i < 300; ++i)
        body += "{\\pntext\\f0 " + QByteArray::number(i + 1)
                + ".\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}Passo "
                + QByteArray::number(i) + "\\par\r\n";
    const auto doc = richtext::fromRtf(richEdit(body + "\\pard Fim"));
    QTextTable* table = rtftest::firstTable(*doc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 1000);
    EXPECT_EQ(table->cellAt(999, 1).firstCursorPosition().block().text(), "1998");
    // The bullets are counted over the blocks and not with one list's count(), because a long list
    // may be held as several QTextList objects.
    int bullets = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (b.textList() && b.textList()->format().style() == QTextListFormat::ListDisc)
            ++bullets;
    EXPECT_EQ(bullets, 600);
    const QTextBlock last = doc->find("Passo 299").block();
    ASSERT_NE(last.textList(), nullptr);
    // itemText is worked out by Qt from the item's place and the list's format, so "300." holds
    // only if the numbering runs on over the parts of the list.
    EXPECT_EQ(last.textList()->itemText(last), "300.");
    EXPECT_EQ(doc->lastBlock().text(), "Fim");
    // Written back, the parts of a long list are one list again.
    const QByteArray rtf = richtext::toRtf(*doc);
    EXPECT_TRUE(rtf.contains("{\\pntext\\f0 300.\\tab}")) << "numbers counted as written";
    EXPECT_EQ(richtext::plainTextOfRtf(rtf), richtext::plainTextOfRtf(richEdit(body + "\\pard Fim")));
    EXPECT_EQ(richtext::toRtf(*richtext::fromRtf(rtf)), rtf);
}

}  // namespace

namespace {

// With no \par between them, both \row marks lie ahead of the first table. Once "meio" ends that
// table, the row made for the second mark has to go, or the sizes would start with 2 instead of
// {1, 1}.
TEST(LongTablesAndLists, aTableMadeAheadKeepsOnlyItsRows)
{
    // No paragraph mark between the tables: the first is made with both rows ahead.
    const auto doc = richtext::fromRtf(richEdit("\\trowd\\cellx1000\\pard\\intbl A\\cell\\row\\pard meio "
                                                "\\trowd\\cellx1000\\pard\\intbl B\\cell\\row\\pard fim"));
    std::vector<int> rows;
    for (QTextFrame* frame : doc->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            rows.push_back(table->rows());
    EXPECT_EQ(rows, (std::vector<int>{1, 1}));
    EXPECT_TRUE(doc->toPlainText().contains("meio"));
    EXPECT_TRUE(doc->toPlainText().endsWith("fim"));
}

}  // namespace
