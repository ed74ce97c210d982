// Character sets of fonts and characters beyond the code page.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "QtPrinting.h"
#include "RtfTestDocuments.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfCodePage.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/util/Windows1252.h"

namespace {

// Text of the western page becomes its characters whatever its length and wherever its
// bytes beyond ASCII stand, after the text already there.
TEST(WesternPage, everyByteAtEveryPlaceOfTextOfAnyLength)
{
    // Tries lengths 1 to 40 with the byte at each position, so a conversion that handles several
    // bytes at a time is met at each offset. Steps of 0x0B sample 21 byte values, from 0x20 to
    // 0xFC.
    for (int length = 1; length <= 40; ++length)
        for (int at = 0; at < length; ++at)
            for (int byte = 0x20; byte <= 0xFF; byte += 0x0B) {
                QByteArray bytes(length, 'a');
                bytes[at] = char(byte);
                // Stands at the mirrored position, so one text can hold two special bytes. In the
                // middle of an odd length both positions coincide and the quotation mark replaces
                // the sampled byte.
                bytes[length - 1 - at] = char(0x93);   // a quotation mark, which Latin-1 lacks
                // The text already there includes a character beyond ASCII, so the appending has
                // to keep it and start after it.
                QString text = QStringLiteral(u"j\u00e1");
                richtext::appendWindowsWestern(text, bytes);
                EXPECT_EQ(text, QStringLiteral(u"j\u00e1") + util::fromWindows1252(bytes)) << length << " " << at << " " << byte;
            }
}

// A document of the given page with fonts of several sets.
QByteArray pageDocument(const QByteArray& codePage, const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg" + codePage
           + "\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fcharset238 Arial CE;}"
             "{\\f2\\fnil\\fcharset128 MS Mincho;}{\\f3\\fnil\\fcharset204 Arial;}{\\f4\\fnil\\fcharset1 Arial;}}"
             "\\viewkind4\\uc1\\pard\\f0 "
           + body + "\\par}";
}

struct CharsetCase {
    const char* name;
    QByteArray rtf;
    QString text;
};

class FontCharset : public testing::TestWithParam<CharsetCase> {};

TEST_P(FontCharset, decidesTheCodePage)
{
    EXPECT_EQ(richtext::plainTextOfRtf(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, FontCharset,
    testing::Values(
        CharsetCase{"westernFontInACentralEuropeanDocument", pageDocument("1250", "cora\\'e7\\'e3o"),
                    QString::fromUtf8("coração")},
        CharsetCase{"centralEuropeanFont", pageDocument("1252", "{\\f1\\'9f\\'f3\\'b3w}"), QString::fromUtf8("źółw")},
        CharsetCase{"cyrillicFont", pageDocument("1252", "{\\f3\\'cf\\'f0\\'e8}"), QString::fromUtf8("При")},
        CharsetCase{"cyrillicRunOfEscapesAndText", pageDocument("1252", "{\\f3\\'cf\\'f0\\'e8 abc\\'e2}"),
                    QString::fromUtf8("При abcв")},
        CharsetCase{"defaultSetTakesTheDocumentsPage", pageDocument("1251", "{\\f4\\'cf\\'f0}"), QString::fromUtf8("Пр")},
        CharsetCase{"japaneseFont", pageDocument("1252", "{\\f2\\'93\\'fa\\'96\\'7b}"), QString::fromUtf8("日本")},
        CharsetCase{"leadByteDoesNotSwallowTheLetterAfterIt", pageDocument("1252", "{\\f2\\'82a\\'93\\'fa}"),
                    QString::fromUtf8("a日")},
        CharsetCase{"unicodeBeyond65535", pageDocument("1252", "ok \\u128512?"), QString::fromUtf8("ok \U0001F600")},
        CharsetCase{"unicodeAsSurrogatePair", pageDocument("1252", "\\u-10179?\\u-8704?"), QString::fromUtf8("\U0001F600")}),
    [](const testing::TestParamInfo<CharsetCase>& i) { return i.param.name; });

TEST(FontNames, outsideTheCodePageSurviveTheRoundTrip)
{
    const auto doc = richtext::fromRtf(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 \\u12513?\\u12452?\\u12522?\\u12458?;}"
        "{\\f1\\fnil\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}}\\pard\\f0 A{\\f1 B}\\par}");
    EXPECT_EQ(rtftest::formatAt(*doc, "A").fontFamilies().toStringList(), QStringList{QString::fromUtf8("メイリオ")});
    EXPECT_EQ(rtftest::formatAt(*doc, "B").fontFamilies().toStringList(), QStringList{QString::fromUtf8("ＭＳ 明朝")});
    // Checks the writer as well: the names must survive being written and read again, though 1252
    // has no bytes for them.
    const auto back = richtext::fromRtf(richtext::toRtf(*doc));
    EXPECT_EQ(rtftest::formatAt(*back, "A").fontFamilies().toStringList(), QStringList{QString::fromUtf8("メイリオ")});
    EXPECT_EQ(rtftest::formatAt(*back, "B").fontFamilies().toStringList(), QStringList{QString::fromUtf8("ＭＳ 明朝")});
}

TEST(FontNames, charactersBeyond65535RoundTrip)
{
    QTextDocument doc;
    QTextCharFormat format;
    format.setFontFamilies({"Arial"});
    format.setFontPointSize(10);
    // U+1F622 takes two UTF-16 units in a QString, and the writer has to keep the pair together.
    // The document is built by cursor, so no RTF reading comes before the writing.
    QTextCursor(&doc).insertText(QString::fromUtf8("dor \U0001F622 leve"), format);
    EXPECT_EQ(richtext::plainTextOfRtf(richtext::toRtf(doc)), QString::fromUtf8("dor \U0001F622 leve"));
}

}  // namespace
