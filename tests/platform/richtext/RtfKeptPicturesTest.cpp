// Pictures and objects the editor cannot show are kept, in place and byte for byte.
#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

#include "QtPrinting.h"
#include "RtfTestDocuments.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace {

using rtftest::fixture;
using rtftest::imagesOf;
using rtftest::richEdit;

// The goal size is in twips, 15 to a pixel at 96 dpi: 1500 x 750 gives the 100 x 50 that the tests
// below expect. The line breaks and the short last line of digits are part of the bytes that must
// come back.
const QByteArray kMetafile =
    "{\\pict\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 \r\n"
    "0100090000035000000000002700000000000400000003010800050000000b02\r\n"
    "00000000050000000c02e803d007030000001e00040000002701ffff03000000\r\n0000\r\n}";

// The character Qt puts in a document's text where an inline image stands, one for each image.
const QChar kObject = QChar::ObjectReplacementCharacter;

TEST(KeptPictures, metafileSurvivesTheRoundTripByteForByte)
{
    const auto doc = richtext::fromRtf(richEdit("Antes" + kMetafile + "depois"));
    // Exactly one object character between the two words shows that the picture was read once and
    // in its place.
    EXPECT_EQ(doc->begin().text(), QString("Antes") + kObject + "depois");
    const QByteArray rtf = richtext::toRtf(*doc);
    // The search includes the words on both sides, so it checks the position as well as the bytes.
    EXPECT_TRUE(rtf.contains("Antes" + kMetafile + "depois")) << rtf.toStdString();
    // And again: what was kept is kept.
    EXPECT_EQ(richtext::toRtf(*richtext::fromRtf(rtf)), rtf);
}

// Checks the size in the image format and that there is an image to draw under its name; what the
// frame looks like is left open.
TEST(KeptPictures, shownAtTheirSizeAsAFrame)
{
    const auto doc = richtext::fromRtf(richEdit("Antes" + kMetafile + "depois"));
    const QList<QTextImageFormat> images = imagesOf(*doc);
    ASSERT_EQ(images.size(), 1);
    EXPECT_DOUBLE_EQ(images[0].width(), 100.0);
    EXPECT_DOUBLE_EQ(images[0].height(), 50.0);
    const QImage shown = doc->resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    EXPECT_FALSE(shown.isNull());
}

TEST(KeptPictures, editingAroundAKeptPictureKeepsIt)
{
    QTextDocument doc;
    richtext::readRtf(richEdit("Antes" + kMetafile + "depois"), doc);
    // A new cursor stands at the start of the document, so the first insertion lands before
    // "Antes" and the second, after the move, behind "depois".
    QTextCursor cursor(&doc);
    cursor.insertText("Nota: ");
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(" (revisado)");
    const QByteArray rtf = richtext::toRtf(doc);
    EXPECT_TRUE(rtf.contains(kMetafile)) << rtf.toStdString();
    // Plain text leaves the picture out altogether, so the words around it join as "Antesdepois".
    EXPECT_EQ(richtext::plainTextOfRtf(rtf), "Nota: Antesdepois (revisado)");
}

// Each kind of the fixture, as RichEdit writes them: its source comes back unchanged.
TEST(KeptPictures, everyKindOfTheFixtureIsKeptInPlace)
{
    const QByteArray source = fixture("richedit-pictures.rtf");
    ASSERT_FALSE(source.isEmpty());
    const auto doc = richtext::fromRtf(source);
    // One arg call fills every %1, so this expects four object characters, one in each paragraph.
    EXPECT_EQ(rtftest::blocksText(*doc), QString("Antes%1depois\nEmf: %1fim\nDib: %1\nObjeto: %1").arg(kObject));
    const QByteArray rtf = richtext::toRtf(*doc);
    // Cuts the source from the start mark to the end mark, the end mark included. With the start
    // at 10 and a 7-byte end mark at 50, it takes 47 bytes, 10 to 56.
    const auto groupAt = [&](const QByteArray& start, const QByteArray& end) {
        const qsizetype from = source.indexOf(start);
        return source.mid(from, source.indexOf(end, from) + end.size() - from);
    };
    // Where the end mark goes on into the text after the group, as in "}depois", the comparison
    // also holds the group to its place.
    for (const QByteArray& kept : {groupAt("{\\pict\\wmetafile8\\picw2646", "}depois"),
                                   groupAt("{\\*\\shppict", "}}fim"), groupAt("{\\pict\\dibitmap0", "}\\par"),
                                   groupAt("{\\object", "}}}")}) {
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_TRUE(rtf.contains(kept)) << kept.toStdString();
    }
    // The saved file is compared with its own second saving, not with the source: the writer may
    // order the rest differently, but must then stay stable.
    EXPECT_EQ(richtext::toRtf(*richtext::fromRtf(rtf)), rtf);
}

TEST(KeptPictures, picturesQtCanDrawAreShown)
{
    const auto doc = richtext::fromRtf(fixture("richedit-pictures.rtf"));
    const QList<QTextImageFormat> images = imagesOf(*doc);
    // Stops the test here if a picture is missing, since the lines below index the list up to 3.
    ASSERT_EQ(images.size(), 4);
    const auto shown = [&](int i) {
        return doc->resource(QTextDocument::ImageResource, QUrl(images[i].name())).value<QImage>();
    };
    // The bitmap: its bottom row is red, its top row green.
    ASSERT_EQ(shown(2).size(), QSize(2, 2));
    // QImage counts rows from the top, while the bitmap stores its bottom row first. Row 1 is
    // therefore the red one; without the flip the two colours would change places.
    EXPECT_EQ(shown(2).pixelColor(0, 1), QColor(Qt::red));
    EXPECT_EQ(shown(2).pixelColor(1, 0), QColor(Qt::green));
    // The width comes from the size given in the RTF, not from the pixels: the bitmap is only 2
    // pixels wide.
    EXPECT_DOUBLE_EQ(images[2].width(), 20.0);
    // The object shows its PNG result at the result's size.
    ASSERT_EQ(shown(3).size(), QSize(4, 2));
    EXPECT_EQ(shown(3).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(images[3].width(), 40.0);
    EXPECT_DOUBLE_EQ(images[3].height(), 20.0);
    // The enhanced metafile and its older form: one frame of the given size.
    EXPECT_DOUBLE_EQ(images[1].width(), 40.0);
}

// The source holds the picture twice, as a PNG and as a metafile for older readers. It must show
// as one image, 4 x 2 pixels from the PNG, while both groups are written back.
TEST(KeptPictures, pngOfRichEditIsShownAndKeptWithItsOlderForm)
{
    const QByteArray picture = "{\\*\\shppict{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300 "
                               "89504e470d0a1a0a0000000d4948445200000004000000020802000000f0caea"
                               "340000000f49444154789c636060f88f849038005fba07f949d0eee200000000"
                               "49454e44ae426082}}{\\nonshppict{\\pict\\wmetafile8\\picw100\\pich50 0100090000}}";
    const auto doc = richtext::fromRtf(richEdit("A" + picture + "B"));
    const QList<QTextImageFormat> images = imagesOf(*doc);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(doc->resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>().size(), QSize(4, 2));
    EXPECT_TRUE(richtext::toRtf(*doc).contains("A" + picture + "B"));
}

// The file ends inside the picture, with its braces still open. The text read so far stays, and
// the cut picture is neither shown nor saved.
TEST(KeptPictures, truncatedPictureLeavesTheTextBeforeIt)
{
    const auto doc = richtext::fromRtf("{\\rtf1\\ansi\\pard Antes{\\pict\\wmetafile8 010009");
    // toPlainText keeps object characters, so this equality also proves that no image was
    // inserted.
    EXPECT_EQ(doc->toPlainText(), "Antes");
    EXPECT_FALSE(richtext::toRtf(*doc).contains("wmetafile"));
}

}  // namespace

namespace {

// The width asks for over 66 million pixels and the height for 1000. The test sets limits, not
// exact sizes: shrinking both in proportion to a width of 4000 would leave a height of about 0.06,
// which still passes.
TEST(KeptPictures, damagedSizeKeepsTheFrameOnThePage)
{
    const auto doc = richtext::fromRtf(richEdit("{\\pict\\wmetafile8\\picwgoal999999999\\pichgoal15000 0100}"));
    const QList<QTextImageFormat> images = rtftest::imagesOf(*doc);
    ASSERT_EQ(images.size(), 1);
    EXPECT_LE(images[0].width(), 4000.0);
    EXPECT_GT(images[0].height(), 0.0);
}

}  // namespace

namespace {

// A text box of Word 97 holding a picture: the drawing shape is kept whole, shown in its
// box as the picture inside it, and written back byte for byte.
TEST(KeptShapes, word97TextBoxWithAPictureIsKeptWhole)
{
    const QByteArray source = rtftest::fixture("word97-textbox-picture.rtf");
    ASSERT_FALSE(source.isEmpty());
    const auto doc = richtext::fromRtf(source);
    EXPECT_EQ(doc->toPlainText(), QString::fromUtf8("Curativo conforme figura: ") + kObject +
                                      QString::fromUtf8(" sem sinais de infecção."));
    const QList<QTextImageFormat> images = rtftest::imagesOf(*doc);
    ASSERT_EQ(images.size(), 1);
    EXPECT_DOUBLE_EQ(images[0].width(), 200.0);    // the shape's box, 3000 x 1500 twips
    EXPECT_DOUBLE_EQ(images[0].height(), 100.0);
    const QImage shown = doc->resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    ASSERT_EQ(shown.size(), QSize(2, 2));
    EXPECT_EQ(shown.pixelColor(0, 1), QColor(Qt::red));

    const qsizetype from = source.indexOf("{\\shp{");
    // The mark includes the following " sem" to find the right closing braces; adding 3 takes the
    // braces and leaves that text out.
    const qsizetype to = source.indexOf("}}} sem", from) + 3;
    ASSERT_GT(from, 0);
    const QByteArray shape = source.mid(from, to - from);
    const QByteArray saved = richtext::toRtf(*doc);
    // With the text on both sides in the search, the shape must come back whole and at the same
    // point of the sentence.
    EXPECT_TRUE(saved.contains("figura: " + shape + " sem")) << saved.toStdString();
    EXPECT_EQ(richtext::toRtf(*richtext::fromRtf(saved)), saved);
}

// Only the shape's own parts stay kept: an unknown ignorable group elsewhere is still no
// text, and a shape without a box takes its picture's size.
TEST(KeptShapes, aShapeWithoutBoxTakesItsPicturesSize)
{
    // The unknown group stands before the shape, so its words must be missing from the text while
    // the shape still gives one object character. The shape gives no measures of its own, so the
    // 100 expected below is the metafile's 1500 twips.
    const auto doc = richtext::fromRtf(
        richEdit("A{\\*\\desconhecido texto}{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv " + kMetafile + "}}}}B"));
    EXPECT_EQ(doc->toPlainText(), QString("A") + kObject + "B");
    const QList<QTextImageFormat> images = rtftest::imagesOf(*doc);
    ASSERT_EQ(images.size(), 1);
    EXPECT_DOUBLE_EQ(images[0].width(), 100.0);
    EXPECT_TRUE(richtext::toRtf(*doc).contains("{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv " + kMetafile + "}}}}B"));
}

}  // namespace
