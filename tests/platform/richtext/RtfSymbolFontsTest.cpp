// Text in the Windows symbol fonts: the bytes are the font's glyphs.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "QtPrinting.h"
#include "RtfTestDocuments.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace {

using rtftest::richEdit;

// One snippet and the Unicode text it must give. The body is wrapped by richEdit, so \f1, \f2 and
// \f3 in it mean Symbol, Wingdings and Webdings. The name becomes part of the test's name, so it
// must be unique and hold no blanks or punctuation.
struct SymbolCase {
    const char* name;
    QByteArray body;
    QString text;
};

class SymbolFontText : public testing::TestWithParam<SymbolCase> {};

TEST_P(SymbolFontText, readsTheFontsCharacters)
{
    EXPECT_EQ(richtext::plainTextOfRtf(richEdit(GetParam().body)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, SymbolFontText,
    testing::Values(
        SymbolCase{"symbolSignAndGreekLetter", "PA {\\f1\\'b3} 140; {\\f1 b}-bloqueador",
                   QString::fromUtf8("PA ≥ 140; β-bloqueador")},
        SymbolCase{"symbolMathematics", "{\\f1\\'a3\\'b1\\'b4\\'b9\\'bb\\'ae\\'b0 mDW}", QString::fromUtf8("≤±×≠≈→° μΔΩ")},
        SymbolCase{"wingdingsMarks", "{\\f2\\'fc} feito {\\f2\\'fb} {\\f2 n}{\\f2 J}",
                   QString::fromUtf8("✔ feito \U0001F5F6 ■☺")},
        SymbolCase{"privateAreaOfTheFontInUnicode", "5 {\\f1\\u-3987\\'6d}g", QString::fromUtf8("5 μg")},
        SymbolCase{"fontWithoutTableKeepsTheByte", "{\\f3\\'61}", QString(QChar(0xF061))},
        SymbolCase{"textFontIsNotSymbol", "\\'b3 b", QString::fromUtf8("³ b")},
        SymbolCase{"symbolFieldWithEmptyResult",
                   "T {\\field{\\*\\fldinst SYMBOL 179 \\\\f \"Symbol\" \\\\s 12}{\\fldrslt }} 38",
                   QString::fromUtf8("T ≥ 38")},
        SymbolCase{"symbolFieldInTheRunsFont", "{\\f1 {\\field{\\*\\fldinst {SYMBOL 98}}{\\fldrslt }}}",
                   QString::fromUtf8("β")},
        SymbolCase{"symbolFieldInUnicode", "{\\field{\\*\\fldinst SYMBOL 8805 \\\\u}{\\fldrslt }}", QString::fromUtf8("≥")},
        SymbolCase{"symbolFieldShowsItsResultWhenItHasOne",
                   "{\\field{\\*\\fldinst SYMBOL 179 \\\\f \"Symbol\"}{\\fldrslt{\\f1\\'b3}}}", QString::fromUtf8("≥")}),
    [](const testing::TestParamInfo<SymbolCase>& i) { return i.param.name; });

// The text around the field is Arial at \fs20, 10 points, so Symbol and 14 can only come from the
// field's \f and \s switches.
TEST(SymbolFonts, symbolFieldTakesItsFontAndSize)
{
    const auto doc = richtext::fromRtf(richEdit("{\\field{\\*\\fldinst SYMBOL 179 \\\\f \"Symbol\" \\\\s 14}{\\fldrslt }}"));
    const QTextCharFormat format = rtftest::formatAt(*doc, QString::fromUtf8("≥"));
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{"Symbol"});
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 14.0);
}

TEST(SymbolFonts, writerKeepsTheSymbolCharsetAndTheFontsBytes)
{
    const auto doc = richtext::fromRtf(richEdit("PA {\\f1\\'b3} 140; {\\f1 b}-bloqueador {\\f2\\'fc}"));
    const QByteArray rtf = richtext::toRtf(*doc);
    EXPECT_TRUE(rtf.contains("\\fcharset2 Symbol;")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fcharset2 Wingdings;")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\fcharset0 Arial;")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\'b3")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\'fc")) << rtf.toStdString();
    // 8805 is the code of "≥". Symbol has that character as byte b3, so it must go out as the byte
    // and not as a Unicode escape.
    EXPECT_FALSE(rtf.contains("\\u8805")) << rtf.toStdString();
    EXPECT_EQ(richtext::plainTextOfRtf(rtf), QString::fromUtf8("PA ≥ 140; β-bloqueador ✔"));
    EXPECT_EQ(richtext::toRtf(*richtext::fromRtf(rtf)), rtf);
}

TEST(SymbolFonts, characterTheFontLacksIsWrittenAsUnicode)
{
    QTextDocument doc;
    QTextCharFormat symbol;
    symbol.setFontFamilies({"Symbol"});
    symbol.setFontPointSize(10);
    QTextCursor(&doc).insertText(QString::fromUtf8("é≥{x}ξ"), symbol);
    const QByteArray rtf = richtext::toRtf(doc);
    EXPECT_TRUE(rtf.contains("\\u233?\\'b3\\{\\u120?\\}x")) << rtf.toStdString();
    EXPECT_EQ(richtext::plainTextOfRtf(rtf), QString::fromUtf8("é≥{x}ξ"));
}

}  // namespace
