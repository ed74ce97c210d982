// The writer: the rich-edit form, and documents that come back the same through the reader.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <random>

#include "QtPrinting.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace {

using richtext::fromRtf;
using richtext::toRtf;

// Sets family and size on each run, so that neither is left to the document's default font; 10
// points come out as \fs20.
QTextCharFormat run(const QString& family = "Arial", double size = 10)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(size);
    return format;
}

// A fixed default font keeps the results free of the machine's own. describeChars falls back to
// the same Arial and 12, so the three values have to change together.
std::unique_ptr<QTextDocument> newDocument()
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont("Arial", 12));
    return doc;
}

// Puts a character format into short text, so that two documents can be compared and a failure can
// be read. Properties at their default are left out: bold Arial at 10 points gives "Arial,10,b".
QString describeChars(const QTextCharFormat& f)
{
    QStringList parts;
    // A format without a family or a size is shown with the default font's values, so text that
    // left them unset equals text that has them spelled out.
    parts << f.fontFamilies().toStringList().value(0, "Arial") << QString::number(f.fontPointSize() > 0 ? f.fontPointSize() : 12);
    // Weights from DemiBold up count as bold, since \b in RTF is only on or off.
    if (f.fontWeight() >= QFont::DemiBold) parts << "b";
    if (f.fontItalic()) parts << "i";
    if (f.fontUnderline()) parts << "u";
    if (f.fontStrikeOut()) parts << "s";
    if (f.foreground().style() != Qt::NoBrush) parts << "fg" + f.foreground().color().name();
    if (f.background().style() != Qt::NoBrush) parts << "bg" + f.background().color().name();
    if (f.verticalAlignment() != QTextCharFormat::AlignNormal) parts << "v" + QString::number(f.verticalAlignment());
    if (f.isImageFormat()) {
        // Only the shown size is compared. The resource name stays out, so a picture need not come
        // back under the name it had.
        const QTextImageFormat image = f.toImageFormat();
        parts << QString("img%1x%2").arg(image.width()).arg(image.height());
    }
    return parts.join(',');
}

// Puts a block's properties in brackets, followed by each fragment as its format and text.
// Whatever is not put in here goes unnoticed by the round trip comparison, so a newly stored
// property needs its part in this string.
QString describeBlock(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    // List items show 0 for left margin and first line indent, whatever the block holds, and are
    // compared by the list's own indent further down. A line height of type 0 is single spacing,
    // where the height has no meaning, so 0 is shown for it too.
    QString out = QString("[%1 l%2 r%3 fi%4 t%5 b%6 lh%7/%8")
                      .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                      .arg(block.textList() ? 0 : f.leftMargin())
                      .arg(f.rightMargin())
                      .arg(block.textList() ? 0 : f.textIndent())
                      .arg(f.topMargin())
                      .arg(f.bottomMargin())
                      .arg(f.lineHeightType())
                      .arg(f.lineHeightType() ? f.lineHeight() : 0);
    for (const QTextOption::Tab& tab : f.tabPositions())
        out += QString(" tab%1/%2").arg(tab.position).arg(tab.type);
    if (const QTextList* list = block.textList()) {
        const int style = list->format().style();
        // Qt numbers its list styles downwards: disc is -1, circle -2 and square -3, with the
        // counted styles from -4 on. The range from square to disc is therefore the three bullets.
        const bool bullet = style >= QTextListFormat::ListSquare && style <= QTextListFormat::ListDisc;
        // A counted item also shows its label, such as "2.", which checks numbering and suffix
        // together; a bullet's label is left out.
        out += QString(" list%1/%2 %3").arg(style).arg(list->format().indent()).arg(bullet ? "" : list->itemText(block));
    }
    // currentTable() is null outside a table, so only blocks within one get a cell. Several
    // paragraphs of one cell show the same row and column.
    if (QTextTable* table = QTextCursor(block).currentTable()) {
        const QTextTableCell cell = table->cellAt(block.position());
        out += QString(" cell%1,%2").arg(cell.row()).arg(cell.column());
    }
    out += "]";
    // Qt's iterator gives neighbouring text of equal format as one fragment, so it does not matter
    // into how many pieces the reader cut the insertions.
    for (auto it = block.begin(); !it.atEnd(); ++it)
        out += "{" + describeChars(it.fragment().charFormat()) + "}" + it.fragment().text();
    return out;
}

// Everything the stored form keeps, one line a block.
QString describe(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines << describeBlock(b);
    return lines.join('\n');
}

using Builder = std::function<void(QTextDocument&, QTextCursor&)>;

// build gets the document as well as the cursor, because a picture has to be added to the document
// as a resource. The cursor starts in the one empty block of a new document.
struct RoundTrip {
    const char* name;
    Builder build;
};

class WriterRoundTrip : public testing::TestWithParam<RoundTrip> {};

// Two separate checks. The descriptions compare the document read back with the one built, so they
// catch a property lost on the way. The bytes compare the first writing with the second, so they
// catch output that would drift a little with each save.
TEST_P(WriterRoundTrip, keepsTextAndFormats)
{
    auto doc = newDocument();
    QTextCursor cursor(doc.get());
    GetParam().build(*doc, cursor);
    const QByteArray rtf = toRtf(*doc);
    const auto back = fromRtf(rtf);
    EXPECT_EQ(describe(*back), describe(*doc)) << rtf.toStdString();
    EXPECT_EQ(toRtf(*back), rtf) << "writing what was read gives the same bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, WriterRoundTrip,
    testing::Values(
        RoundTrip{"empty", [](QTextDocument&, QTextCursor&) {}},
        RoundTrip{"plainParagraphs",
                  [](QTextDocument&, QTextCursor& c) {
                      c.insertText("Queixa principal", run());
                      // Two blocks in a row leave an empty paragraph between the texts, which has
                      // to come back as a paragraph of its own.
                      c.insertBlock(QTextBlockFormat(), run());
                      c.insertBlock(QTextBlockFormat(), run());
                      c.insertText("Exame f\u00edsico", run());
                  }},
        RoundTrip{"characterFormats",
                  [](QTextDocument&, QTextCursor& c) {
                      QTextCharFormat f = run();
                      c.insertText("normal ", f);
                      f.setFontWeight(QFont::Bold);
                      c.insertText("negrito ", f);
                      f.setFontItalic(true);
                      c.insertText("ambos ", f);
                      // Assigning a new run() drops the bold and italic gathered so far. The
                      // reader must see both end here, while font and size change at the same
                      // time.
                      f = run("Times New Roman", 14);
                      f.setFontUnderline(true);
                      c.insertText("sublinhado ", f);
                      f = run("Courier New", 9);
                      f.setFontStrikeOut(true);
                      c.insertText("riscado ", f);
                      f = run();
                      f.setForeground(QColor(200, 0, 0));
                      c.insertText("vermelho ", f);
                      // The text colour set before stays, so this run has foreground and
                      // background together.
                      f.setBackground(QColor(255, 255, 0));
                      c.insertText("marcado ", f);
                      f = run();
                      f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                      c.insertText("2", f);
                      f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
                      c.insertText("x", f);
                      // A half size: 10.5 points are 21 half-points, which \fs can still hold as a
                      // whole number.
                      c.insertText(" fim", run(QStringLiteral("Arial"), 10.5));
                  }},
        RoundTrip{"portugueseAndOtherCharacters",
                  [](QTextDocument&, QTextCursor& c) {
                      c.insertText(QString::fromUtf8("Avaliação médica: coração, pulmões; "
                                                     "≥ 38 °C, α-bloqueador, € 10, “aspas” — fim ☺ \U0001F600"),
                                   run());
                  }},
        RoundTrip{"sourceCharacters",
                  [](QTextDocument&, QTextCursor& c) {
                      // Text that looks like RTF source has to be escaped by the writer, or \par
                      // would break the paragraph and the braces would open a group. The line
                      // separator stays within one block, so it must not come back as a new
                      // paragraph.
                      c.insertText(QString("a\\b {c} \\par {\\b x}\tcoluna") + QChar::LineSeparator + "linha"
                                       + QChar(0x00A0) + "fim",
                                   run());
                  }},
        RoundTrip{"paragraphFormats",
                  [](QTextDocument&, QTextCursor& c) {
                      QTextBlockFormat b;
                      b.setAlignment(Qt::AlignHCenter);
                      // The first block already exists, so it takes its format from
                      // setBlockFormat; later paragraphs get theirs from insertBlock. Starting
                      // each time from an empty QTextBlockFormat keeps one paragraph's properties
                      // out of the next.
                      c.setBlockFormat(b);
                      c.insertText("Centro", run());
                      b = QTextBlockFormat();
                      b.setAlignment(Qt::AlignRight);
                      c.insertBlock(b, run());
                      c.insertText("Direita", run());
                      b = QTextBlockFormat();
                      b.setAlignment(Qt::AlignJustify);
                      b.setLeftMargin(48);
                      b.setRightMargin(24);
                      // A negative indent sets the first line to the left of the others: with a
                      // margin of 48 it starts at 24.
                      b.setTextIndent(-24);
                      b.setTopMargin(8);
                      b.setBottomMargin(16);
                      c.insertBlock(b, run());
                      c.insertText("Justo e recuado", run());
                      b = QTextBlockFormat();
                      b.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                                         QTextOption::Tab(384, QTextOption::RightTab),
                                         QTextOption::Tab(480, QTextOption::CenterTab)});
                      // The number depends on the type: 150 is a percentage here, while the 20 of
                      // the fixed height below is the line's height itself.
                      b.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
                      c.insertBlock(b, run());
                      c.insertText("A\tB\tC", run());
                      b = QTextBlockFormat();
                      b.setLineHeight(20, QTextBlockFormat::FixedHeight);
                      c.insertBlock(b, run());
                      c.insertText("Fixo", run());
                  }},
        RoundTrip{"emptyLineKeepsItsSize",
                  [](QTextDocument&, QTextCursor& c) {
                      c.insertText("A", run());
                      // An empty paragraph has no fragment to carry a font, so its size is held by
                      // the block's own character format, the second argument of insertBlock.
                      c.insertBlock(QTextBlockFormat(), run("Arial", 20));
                      c.insertBlock(QTextBlockFormat(), run());
                      c.insertText("B", run());
                  }},
        RoundTrip{"lists",
                  [](QTextDocument&, QTextCursor& c) {
                      // createList makes the current block the first item. Each later block is
                      // inserted with an empty format, which belongs to no list, so it has to be
                      // added by hand; a block that is not added, such as "Passos:", ends the
                      // list.
                      QTextList* bullets = c.createList(QTextListFormat::ListDisc);
                      c.insertText("Dipirona", run());
                      c.insertBlock(QTextBlockFormat(), run());
                      bullets->add(c.block());
                      c.insertText("Omeprazol", run());
                      c.insertBlock(QTextBlockFormat(), run());
                      c.insertText("Passos:", run("Times New Roman"));
                      c.insertBlock(QTextBlockFormat(), run());
                      QTextList* numbers = c.createList(QTextListFormat::ListDecimal);
                      c.insertText("Primeiro", run());
                      c.insertBlock(QTextBlockFormat(), run());
                      numbers->add(c.block());
                      c.insertText("Segundo", run());
                      c.insertBlock(QTextBlockFormat(), run());
                      // A list with its own suffix and depth right after a decimal one: its item
                      // must read "A)" at indent 2 and not carry on the numbers before it.
                      QTextListFormat letters;
                      letters.setStyle(QTextListFormat::ListUpperAlpha);
                      letters.setIndent(2);
                      letters.setNumberSuffix(")");
                      c.createList(letters);
                      c.insertText("Letra", run());
                      c.insertBlock(QTextBlockFormat(), run());
                      c.insertText("Fim", run());
                  }},
        RoundTrip{"table",
                  [](QTextDocument&, QTextCursor& c) {
                      c.insertText("Exames", run());
                      QTextTableFormat format;
                      format.setColumnWidthConstraints(
                          {QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 200)});
                      QTextTable* table = c.insertTable(2, 2, format);
                      table->cellAt(0, 0).firstCursorPosition().insertText("Glicose", run());
                      table->cellAt(0, 1).firstCursorPosition().insertText("98", run());
                      // insertBlock within a cell adds a paragraph to that cell and no row. The
                      // cell at (1, 0) stays empty and has to come back empty, so that the text
                      // does not move a column to the left.
                      QTextCursor cell = table->cellAt(1, 1).firstCursorPosition();
                      cell.insertText("linha 1", run());
                      cell.insertBlock(QTextBlockFormat(), run());
                      cell.insertText("linha 2", run());
                      // The last position of the table is still inside its last cell; the move to
                      // the next block leads to the paragraph after the table. Without it "Depois"
                      // would land in the cell.
                      c = table->lastCursorPosition();
                      c.movePosition(QTextCursor::NextBlock);
                      c.insertText("Depois", run());
                  }},
        RoundTrip{"image",
                  [](QTextDocument& doc, QTextCursor& c) {
                      QImage image(6, 3, QImage::Format_ARGB32);
                      image.fill(QColor(0, 128, 255));
                      // The image format holds only a name, so the pixels must be in the document
                      // under the same name for the writer to find them.
                      doc.addResource(QTextDocument::ImageResource, QUrl("foto"), image);
                      c.insertText("Antes ", run());
                      QTextImageFormat picture;
                      // The picture takes on the font and size of the text around it. Otherwise
                      // its description would show the fallback of 12 points.
                      picture.merge(run());
                      picture.setName("foto");
                      // The picture is shown at ten times its 6 by 3 pixels, so the display size
                      // has to be stored apart from the pixel size.
                      picture.setWidth(60);
                      picture.setHeight(30);
                      c.insertImage(picture);
                      c.insertText(" depois", run());
                  }}),
    [](const testing::TestParamInfo<RoundTrip>& i) { return i.param.name; });

TEST(RtfWriter, writesTheRichEditForm)
{
    auto doc = newDocument();
    QTextCursor c(doc.get());
    QTextCharFormat bold = run();
    bold.setFontWeight(QFont::Bold);
    c.insertText("Press\u00e3o ", run());
    c.insertText("alta", bold);
    const QByteArray rtf = toRtf(*doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"))
        << rtf.toStdString();
    // 10 points are \fs20 and "ã" is byte e3 in code page 1252. The second run differs only in
    // weight, so just \b is written, without repeating font and size.
    EXPECT_TRUE(rtf.contains("\\pard\\f0\\fs20 Press\\'e3o \\b alta\\par")) << rtf.toStdString();
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // Where char is signed, a byte from 80 up is negative, so the test for more than 0 refuses
    // such bytes as well as a zero byte.
    for (char byte : rtf) {
        ASSERT_TRUE(byte > 0) << "the stored form is 7-bit";
    }
}

TEST(RtfWriter, charactersBeyondTheCodePageAsUnicode)
{
    auto doc = newDocument();
    QTextCursor(doc.get()).insertText(QString::fromUtf8("ç≥€\U0001F600"), run());
    const QByteArray rtf = toRtf(*doc);
    EXPECT_TRUE(rtf.contains("\\'e7\\u8805?\\'80\\u-10179?\\u-8704?")) << rtf.toStdString();
}

// The bullet's Symbol font is needed before any text is written, yet \deff0 makes font 0 the
// default, so the text's Verdana must hold that number and Symbol come after it.
TEST(RtfWriter, textFontIsTheDefaultEvenWhenAListComesFirst)
{
    auto doc = newDocument();
    QTextCursor c(doc.get());
    c.createList(QTextListFormat::ListDisc);
    c.insertText("item", run("Verdana"));
    const QByteArray rtf = toRtf(*doc);
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;}{\\f1\\fnil\\fcharset2 Symbol;}}"))
        << rtf.toStdString();
}

TEST(RtfWriter, windowsNamesForTheLinuxStandIns)
{
    auto doc = newDocument();
    QTextCursor(doc.get()).insertText("x", run("Liberation Serif"));
    EXPECT_TRUE(toRtf(*doc).contains("Times New Roman;"));
}

// The name leads to no resource, so there are no pixels to write. The neighbours must still meet
// as "AB", with no object character and no paragraph break between them.
TEST(RtfWriter, missingPictureLeavesTheTextAround)
{
    auto doc = newDocument();
    QTextCursor c(doc.get());
    c.insertText("A", run());
    QTextImageFormat picture;
    picture.setName("inexistente.png");
    c.insertImage(picture);
    c.insertText("B", run());
    EXPECT_EQ(fromRtf(toRtf(*doc))->toPlainText(), "AB");
}

// Damaged sources (bytes cut out, repeated, stray characters) read without failing,
// and what was read writes and reads back to the same text.
TEST(RtfWriter, damagedSourcesReadAndComeBackTheSame)
{
    // The seed brings together what the reader keeps state for: colours, a bullet list, a table
    // with two paragraphs in one cell, a Unicode escape with its fallback, and picture data. It
    // must stay longer than 96 bytes, since 12 edits can each remove 8, and the insertion below
    // divides by the size.
    const QByteArray seed =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\b T\\'edtulo\\b0\\par\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'B7}}"
        "\\fi-720\\li720 item\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\par C\\cell\\row"
        "\\pard \\u8805?x{\\pict\\pngblip 89504e47}\\cf1 fim\\par}";
    // Braces, backslashes, digits and the letters of common control words, so that a stray
    // character often changes the structure and not just the text.
    const char alphabet[] = "{}\\'*;0123456789abcdefparcellrowintbltrowdpictu- \r\n";
    // The fixed seed gives the same sequence of random numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(2024);
    for (int i = 0; i < 400; ++i) {
        QByteArray rtf = seed;
        for (int k = int(random() % 12) + 1; k > 0; --k) {
            // The position may equal the size: an insertion then appends and a removal takes
            // nothing.
            const int at = int(random() % (rtf.size() + 1));
            switch (random() % 3) {
            case 0: rtf.remove(at, random() % 8 + 1); break;
            // The size less one leaves out the literal's closing zero byte.
            case 1: rtf.insert(at, alphabet[random() % (sizeof(alphabet) - 1)]); break;
            default: rtf.insert(at, rtf.mid(random() % rtf.size(), random() % 30)); break;
            }
        }
        const auto doc = fromRtf(rtf);
        // Only the plain text is compared, not the formats. The assertion ends the loop at the
        // first difference and prints the damaged source that caused it.
        ASSERT_EQ(fromRtf(toRtf(*doc))->toPlainText(), doc->toPlainText()) << rtf.toStdString();
    }
}

// Another program's reader (Debian's unrtf) must find the same text in what we write.
TEST(RtfWriter, unrtfReadsTheSameText)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    // The program is optional, so a machine without it skips this test and does not fail it.
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed (scripts/setup installs it)";
    auto doc = newDocument();
    QTextCursor c(doc.get());
    QTextCharFormat bold = run();
    bold.setFontWeight(QFont::Bold);
    c.insertText(QString::fromUtf8("Evolução médica: "), run());
    c.insertText(QString::fromUtf8("paciente lúcido"), bold);
    c.insertText(QString::fromUtf8(", orientado {sem queixas} \\ temperatura ≥ 38 °C"), run());
    c.insertBlock(QTextBlockFormat(), run());
    c.insertText(QString::fromUtf8("Conduta: manter dieta\tcontrole às 8h"), run("Times New Roman", 12));
    QTextTable* table = c.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText("Glicose", run());
    table->cellAt(0, 1).firstCursorPosition().insertText("98", run());
    c = table->lastCursorPosition();
    // As in the table case above, the cursor has to leave the last cell before the closing text is
    // inserted.
    c.movePosition(QTextCursor::NextBlock);
    c.insertText("Fim", run());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("texto.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toRtf(*doc));
    // Closing writes out what the file still buffers, so the other process finds the whole
    // document.
    file.close();
    QProcess process;
    process.start(unrtf, {"--text", file.fileName()});
    // Waits up to 10 seconds. The output is read only after the program has ended, so it is
    // complete.
    ASSERT_TRUE(process.waitForFinished(10000));
    // unrtf writes Latin-1 and "?" for what Latin-1 lacks; its own notes start with ###.
    QStringList lines = QString::fromLatin1(process.readAllStandardOutput()).split('\n');
    lines.removeIf([](const QString& l) { return l.startsWith("###") || l.startsWith("-----"); });
    // simplified() turns each stretch of blanks, tabs and line breaks into one blank, so only the
    // words and their order count, not how unrtf lays out paragraphs and cells.
    const auto words = [](const QString& text) { return text.simplified(); };
    QString expected;
    // Brings the expected text down to the same Latin-1 form: "≥" is U+2265, above FF, and becomes
    // "?", while "ç" and "°" stay as they are.
    for (QChar ch : doc->toPlainText())
        expected += ch.unicode() > 0xFF ? QChar('?') : ch;
    EXPECT_EQ(words(lines.join(' ')), words(expected));
}

}  // namespace
