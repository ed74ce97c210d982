// Truncated and unbalanced input: reading ends, without failing, with what could be read,
// and that text writes and reads back the same.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cctype>
#include <random>

#include "QtPrinting.h"
#include "RtfTestDocuments.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace {

class DamagedFile : public testing::TestWithParam<const char*> {};

// Reads the input, writes the result and reads that again, comparing the two plain texts; the
// damaged text itself is not compared with anything. A failed ASSERT leaves only this function, so
// the caller's loop goes on to its next input.
void expectReadable(const QByteArray& rtf)
{
    std::unique_ptr<QTextDocument> doc;
    ASSERT_NO_THROW(doc = richtext::fromRtf(rtf)) << rtf.toStdString();
    const QByteArray written = richtext::toRtf(*doc);
    ASSERT_EQ(richtext::fromRtf(written)->toPlainText(), doc->toPlainText()) << rtf.toStdString();
}

TEST_P(DamagedFile, everyTruncationReads)
{
    const QByteArray source = rtftest::fixture(GetParam());
    // An empty fixture would let the loop below pass without reading anything.
    ASSERT_FALSE(source.isEmpty());
    // Starts with empty input and cuts at each seventh byte, so the ends fall inside control
    // words, escapes and picture data as well as between them.
    for (qsizetype size = 0; size < source.size(); size += 7)
        expectReadable(source.left(size));
}

TEST_P(DamagedFile, unbalancedBracesRead)
{
    const QByteArray source = rtftest::fixture(GetParam());
    // The position below is taken modulo the size, which must not be zero.
    ASSERT_FALSE(source.isEmpty());
    // A fixed seed gives the same sequence on each run, so a failing input can be produced again.
    std::mt19937 random(29);
    for (int i = 0; i < 150; ++i) {
        QByteArray rtf = source;
        // One to four changes are piled onto a fresh copy of the source, each inserting a brace or
        // removing one.
        for (int k = int(random() % 4) + 1; k > 0; --k) {
            const qsizetype at = qsizetype(random() % rtf.size());
            switch (random() % 3) {
            case 0: rtf.insert(at, '{'); break;
            case 1: rtf.insert(at, '}'); break;
            default: {
                // Removes the first brace of the chosen kind at or after the position; when there
                // is none, this change does nothing.
                const qsizetype brace = rtf.indexOf(random() % 2 ? '{' : '}', at);
                if (brace >= 0)
                    rtf.remove(brace, 1);
            }
            }
        }
        expectReadable(rtf);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFile,
                         testing::Values("word-symbol.rtf", "wordpad-charsets.rtf", "richedit-pictures.rtf",
                                         "word-tables-links.rtf", "word97-textbox-picture.rtf"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             // Test names allow no hyphens or dots, so "word-symbol.rtf" becomes
                             // "wordsymbol".
                             QString name = QString::fromLatin1(i.param);
                             name.remove(u'-').remove(QLatin1String(".rtf"));
                             return name.toStdString();
                         });

}  // namespace

namespace {

// A row whose cells never end: its cells go on in further rows of at most Word's 63
// columns, every cell's text in its order.
TEST(DamagedTable, aRowWhoseCellsNeverEndKeepsItsTextInBoundedRows)
{
    // The row defines a single edge, yet 200 cells follow without a \row. At 63 columns they fill
    // three rows (189 cells) and put 11 in a fourth, hence the 4 rows below.
    QByteArray body = "\\trowd\\cellx1000\\pard\\intbl ";
    QStringList cells;
    for (int i = 0; i < 200; ++i) {
        body += "c" + QByteArray::number(i) + "\\cell ";
        cells << QStringLiteral("c%1").arg(i);
    }
    const auto doc = richtext::fromRtf(rtftest::richEdit(body + "\\pard depois"));
    QTextTable* table = rtftest::firstTable(*doc);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 63);
    EXPECT_EQ(table->rows(), 4);
    // The 4 x 63 grid has 252 places, so the 52 left empty at the end are passed over before
    // comparing.
    QStringList read;
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c)
            if (const QString text = table->cellAt(r, c).firstCursorPosition().block().text(); !text.isEmpty())
                read << text;
    EXPECT_EQ(read, cells);
    EXPECT_TRUE(doc->toPlainText().endsWith("depois"));
    // Without the closing paragraph the input ends inside the table, and it must still write and
    // read back.
    expectReadable(rtftest::richEdit(body));
}

// Cell edges far beyond any page (or going back) give cells of a width a page can hold,
// and the writer's edges stay positive and ascending.
TEST(DamagedTable, hugeCellWidthsAreClamped)
{
    const auto doc = richtext::fromRtf(rtftest::richEdit(
        "\\trowd\\cellx2147483647\\cellx-2147483647\\cellx5\\pard\\intbl a\\cell b\\cell c\\cell\\row\\pard fim"));
    QTextTable* table = rtftest::firstTable(*doc);
    ASSERT_NE(table, nullptr);
    for (const QTextLength& width : table->format().columnWidthConstraints()) {
        EXPECT_GT(width.rawValue(), 0.0);
        // RTF measures in twips, 1440 to the inch, and 96 pixels to the inch makes 15 twips a
        // pixel, so the limit is 2112 pixels.
        EXPECT_LE(width.rawValue(), 31680 / 15.0);
    }

    QTextDocument wide;
    QTextCursor cursor(&wide);
    QTextTableFormat format;
    // Now the writing side: widths of 1e12 would overflow a 32-bit edge when summed in twips, and
    // -5 would make the edges go back.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 1e12),
                                      QTextLength(QTextLength::FixedLength, 1e12),
                                      QTextLength(QTextLength::FixedLength, -5)});
    cursor.insertTable(1, 3, format)->cellAt(0, 0).firstCursorPosition().insertText("x");
    const QByteArray rtf = richtext::toRtf(wide);
    // Collects the number after each \cellx, whose six characters are skipped. A minus sign is
    // accepted so that a negative edge is read as such and fails the comparisons; 64 bits keep a
    // huge one from failing to parse.
    QList<qint64> rights;
    for (qsizetype at = rtf.indexOf("\\cellx"); at >= 0; at = rtf.indexOf("\\cellx", at + 1)) {
        qsizetype end = at + 6;
        while (end < rtf.size() && (rtf[end] == '-' || std::isdigit(uchar(rtf[end]))))
            ++end;
        rights << rtf.mid(at + 6, end - at - 6).toLongLong();
    }
    // Must hold before the edges are indexed, so it stops the test when it fails.
    ASSERT_EQ(rights.size(), 3);
    EXPECT_GT(rights[0], 0);
    EXPECT_GT(rights[1], rights[0]);
    EXPECT_GT(rights[2], rights[1]);
    EXPECT_EQ(richtext::fromRtf(rtf)->toPlainText().trimmed(), "x");
}

}  // namespace
