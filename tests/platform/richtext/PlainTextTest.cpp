// Plain text out of stored values, RTF of plain text, and values put into RTF as text.
#include <gtest/gtest.h>

#include <QTextDocument>

#include "QtPrinting.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"

namespace {

using namespace richtext;

// \'fa is "ú" in Windows-1252. The space after \b0 only ends the control word, so the comma
// follows "lúcido" directly, and the raw line breaks of the source are not text.
const QByteArray kEvolution =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 Paciente \\b l\\'facido\\b0 , orientado.\\par\r\n"
    "Sinais:\\line PA 12x8\\par\r\n}\r\n";

TEST(PlainText, textOfAStoredValue)
{
    // \par and \line both become one line break, and the closing \par leaves none at the end. The
    // second argument replaces the default "\n" as the break.
    EXPECT_EQ(plainTextOfRtf(kEvolution), QString::fromUtf8("Paciente lúcido, orientado.\nSinais:\nPA 12x8"));
    EXPECT_EQ(plainTextOfRtf(kEvolution, u"\r\n"),
              QString::fromUtf8("Paciente lúcido, orientado.\r\nSinais:\r\nPA 12x8"));
}

TEST(PlainText, valuesThatAreNotRtfAreText)
{
    EXPECT_EQ(plainTextOfRtf(QString::fromUtf8("sem formatação\r\nsegunda").toUtf8()),
              QString::fromUtf8("sem formatação\nsegunda"));
    // The bytes E7 E3 are not valid UTF-8, since E7 would need continuation bytes after it, so the
    // value is read as Windows-1252.
    EXPECT_EQ(plainTextOfRtf("cora\xe7\xe3o"), QString::fromUtf8("coração"));   // older Windows-1252 rows
    EXPECT_EQ(plainTextOfRtf(""), "");
}

TEST(PlainText, recognisesRtf)
{
    // White space or a UTF-8 byte order mark may stand before the opening "{\rtf", but other text
    // may not, and the backslash is required.
    EXPECT_TRUE(isRtf(kEvolution));
    EXPECT_TRUE(isRtf("\r\n  {\\rtf1 x}"));
    EXPECT_TRUE(isRtf("\xEF\xBB\xBF{\\rtf1 x}"));
    EXPECT_FALSE(isRtf("{rtf"));
    EXPECT_FALSE(isRtf("texto {\\rtf1}"));
    EXPECT_FALSE(isRtf(""));
}

TEST(PlainText, rtfOfPlainTextReadsBackLineByLine)
{
    // Mixes both kinds of line break, an empty line, the characters RTF reserves and "≥", which
    // Windows-1252 lacks. All of it must read back, with each break as "\n".
    const QString text = QString::fromUtf8("Receita:\r\nDipirona 500 mg {1 cp}\nC:\\pasta\r\n\r\nfim ≥");
    const QByteArray rtf = rtfOfPlainText(text);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"));
    EXPECT_TRUE(rtf.contains("\\fs20 Receita:\\par"));
    EXPECT_EQ(plainTextOfRtf(rtf), QString::fromUtf8("Receita:\nDipirona 500 mg {1 cp}\nC:\\pasta\n\nfim ≥"));
}

struct EscapeCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the list.
    const char* name;
    QString value;
    QByteArray source;
};

class Escape : public testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, givesTheSource)
{
    EXPECT_EQ(escapeRtf(GetParam().value), GetParam().source);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Escape,
    testing::Values(EscapeCase{"plain", "Maria", "Maria"},
                    EscapeCase{"braces", "{x}", "\\{x\\}"},
                    EscapeCase{"backslashes", "C:\\dados\\par", "C:\\\\dados\\\\par"},
                    EscapeCase{"accents", QString::fromUtf8("João Conceição"), "Jo\\'e3o Concei\\'e7\\'e3o"},
                    EscapeCase{"outsideThePage", QString::fromUtf8("≥5"), "\\u8805?5"},
                    EscapeCase{"lineBreaks", "a\r\nb\nc", "a\\par b\\par c"},
                    EscapeCase{"endsWithAWord", "a\n", "a\\par "},
                    EscapeCase{"tab", "a\tb", "a\\tab b"}),
    [](const testing::TestParamInfo<EscapeCase>& i) { return i.param.name; });

// A value typed for a model's variable goes into the stored source and stays text there.
TEST(PlainText, insertedValueStaysText)
{
    QByteArray model = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs20 Paciente: <%nome%>.\\par}";
    // Unescaped, this value would switch to bold, close the model's group early and turn \'41 into
    // "A".
    const QString value = QString::fromUtf8("{\\b Zé} \\par }{ \\'41");
    model.replace("<%nome%>", escapeRtf(value));
    const auto doc = fromRtf(model);
    EXPECT_EQ(doc->toPlainText(), QString::fromUtf8("Paciente: {\\b Zé} \\par }{ \\'41."));
    // The only "Z" is the one in the inserted value. Normal weight shows that its \b was not
    // obeyed, and 10 points is the model's \fs20, which counts half points.
    QTextCursor cursor = doc->find("Z");
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(cursor.charFormat().fontPointSize(), 10.0);
}

}  // namespace
