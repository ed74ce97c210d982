// Files as Word, WordPad and RichEdit write them, read as text and as formats.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "QtPrinting.h"
#include "RtfTestDocuments.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace {

using rtftest::fixture;

// One expected text serves for both the source and the saved file, since saving must not change
// what is read.
struct FileCase {
    const char* file;
    QString text;
};

class OtherProgramsFile : public testing::TestWithParam<FileCase> {};

// Compares the text before and after a saving, then saves a second time. The saved bytes are held
// to that second saving and not to the source, which another program wrote in its own way.
TEST_P(OtherProgramsFile, readsItsTextAndKeepsItWhenSaved)
{
    const QByteArray source = fixture(GetParam().file);
    ASSERT_FALSE(source.isEmpty()) << GetParam().file;
    EXPECT_EQ(richtext::plainTextOfRtf(source), GetParam().text);
    const QByteArray saved = richtext::toRtf(*richtext::fromRtf(source));
    EXPECT_EQ(richtext::plainTextOfRtf(saved), GetParam().text);
    EXPECT_EQ(richtext::toRtf(*richtext::fromRtf(saved)), saved);
}

// Pictures leave nothing in the plain text, hence "Dib: " with nothing after it and the two spaces
// after "figura:". Table cells stand on lines of their own.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, OtherProgramsFile,
    testing::Values(
        FileCase{"word-symbol.rtf", QString::fromUtf8("PA ≥ 140 mmHg; β-bloqueador suspenso.\n"
                                                      "Temperatura ≥ 38 °C; ✔ alergia checada\n"
                                                      "Dose 5 μg/kg; ☺")},
        FileCase{"wordpad-charsets.rtf", QString::fromUtf8("coração\nźółw\n日本\na\nПривет\nMeiryo")},
        FileCase{"richedit-pictures.rtf", QString("Antesdepois\nEmf: fim\nDib: \nObjeto: ")},
        FileCase{"word-tables-links.rtf", QString("Hemograma\n12/05\nHb\n12,5 g/dL\nnormal\nCentralizado\nEsquerda\n"
                                                  "Ver protocolo de sepse")},
        FileCase{"word97-textbox-picture.rtf", QString::fromUtf8("Curativo conforme figura:  sem sinais de infecção.")}),
    [](const testing::TestParamInfo<FileCase>& i) {
        // GoogleTest wants names of letters and digits, so "word-symbol.rtf" becomes "wordsymbol".
        // Two files that differ only in hyphens would get the same name, which is not allowed.
        QString name = QString::fromLatin1(i.param.file);
        name.remove(u'-').remove(QLatin1String(".rtf"));
        return name.toStdString();
    });

TEST(OtherProgramsFormats, wordSymbolFile)
{
    const auto doc = richtext::fromRtf(fixture("word-symbol.rtf"));
    const QTextCharFormat sign = rtftest::formatAt(*doc, QString::fromUtf8("≥ 140"));
    // The text holds the Unicode sign while the format still names the symbol font; both must hold
    // for the same character.
    EXPECT_EQ(sign.fontFamilies().toStringList(), QStringList{"Symbol"});
    EXPECT_DOUBLE_EQ(sign.fontPointSize(), 12.0);
    EXPECT_EQ(rtftest::formatAt(*doc, "PA").fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(rtftest::formatAt(*doc, QString::fromUtf8("✔")).fontFamilies().toStringList(), QStringList{"Wingdings"});
}

TEST(OtherProgramsFormats, wordPadCharsetsFile)
{
    const auto doc = richtext::fromRtf(fixture("wordpad-charsets.rtf"));
    // The font names are compared as Japanese text, so a name decoded with the wrong character set
    // fails here even if the body text is right.
    EXPECT_EQ(rtftest::formatAt(*doc, QString::fromUtf8("日本")).fontFamilies().toStringList(),
              QStringList{QString::fromUtf8("ＭＳ 明朝")});
    EXPECT_EQ(rtftest::formatAt(*doc, "Meiryo").fontFamilies().toStringList(), QStringList{QString::fromUtf8("メイリオ")});
    EXPECT_EQ(rtftest::formatAt(*doc, QString::fromUtf8("źółw")).fontFamilies().toStringList(), QStringList{"Arial CE"});
}

TEST(OtherProgramsFormats, wordTablesAndLinksFile)
{
    const auto doc = richtext::fromRtf(fixture("word-tables-links.rtf"));
    // The alignment can also carry vertical flags; the mask leaves only the horizontal part to
    // compare.
    EXPECT_EQ(doc->find("Centralizado").block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // This paragraph comes after the centred one, so it also shows that centring does not carry
    // over.
    EXPECT_EQ(doc->find("Esquerda").block().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(rtftest::formatAt(*doc, "protocolo").foreground().color(), QColor(0, 0, 255));
}

}  // namespace
