// The tokenizer's tokens, and the runs of text and escapes the reader takes in one piece.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/richtext/RtfTokenizer.h"

namespace {

using richtext::RtfToken;
using richtext::RtfTokenizer;

// One token as a short text: T(text) H(hex) W(word,N) S(symbol) B(bytes) { }.
std::string shown(const RtfToken& token)
{
    const std::string word(token.word.data(), std::size_t(token.word.size()));
    switch (token.kind) {
    case RtfToken::End: return "end";
    case RtfToken::GroupStart: return "{";
    case RtfToken::GroupEnd: return "}";
    case RtfToken::ControlWord:
        return "W(" + word + (token.hasParameter ? "," + std::to_string(token.parameter) : std::string()) + ")";
    case RtfToken::ControlSymbol: return std::string("S(") + (token.symbol == '\n' ? std::string("nl") : std::string(1, token.symbol)) + ")";
    case RtfToken::HexByte: {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", token.byte);
        return std::string("H(") + hex + ")";
    }
    case RtfToken::Text: return "T(" + word + ")";
    case RtfToken::Binary: return "B(" + word + ")";
    }
    return "?";
}

std::string allTokens(const QByteArray& rtf)
{
    RtfTokenizer tokenizer(rtf);
    std::string out;
    for (RtfToken token = tokenizer.next(); token.kind != RtfToken::End; token = tokenizer.next())
        out += (out.empty() ? "" : " ") + shown(token);
    return out;
}

struct TokenCase {
    const char* name;
    QByteArray rtf;
    std::string tokens;
};

class Tokens : public testing::TestWithParam<TokenCase> {};

TEST_P(Tokens, areReadInOrder)
{
    EXPECT_EQ(allTokens(GetParam().rtf), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, Tokens,
    testing::Values(
        TokenCase{"groupsWordsAndText", "{\\rtf1\\b Negrito\\b0 fim}", "{ W(rtf,1) W(b) T(Negrito) W(b,0) T(fim) }"},
        TokenCase{"negativeParameterAndItsBlank", "\\fi-360 \\li720  x", "W(fi,-360) W(li,720) T( x)"},
        TokenCase{"minusWithoutDigitsIsText", "\\li- x", "W(li) T(- x)"},
        TokenCase{"escapesAndSymbols", "a\\'e9\\'C7\\*\\~\\{", "T(a) H(e9) H(c7) S(*) S(~) S({)"},
        TokenCase{"lineBreaksAreDropped", "ab\r\ncd\\\r\nef", "T(ab) T(cd) S(nl) T(ef)"},
        TokenCase{"brokenEscapesAreDropped", "a\\'zq\\'e", "T(a) T(zq)"},
        TokenCase{"binaryBytes", "\\bin3 {}\\x", "B({}\\) T(x)"},
        TokenCase{"binaryCutShort", "\\bin9 ab", "B(ab)"},
        TokenCase{"wordCutAtThirtyTwoLetters", "\\abcdefghijklmnopqrstuvwxyzabcdefghij5 x",
                  "W(abcdefghijklmnopqrstuvwxyzabcdef,5) T(x)"},
        TokenCase{"hugeParameterClamped", "\\fs99999999999999", "W(fs,2147483647)"},
        TokenCase{"backslashAtTheEnd", "a\\", "T(a)"}),
    [](const testing::TestParamInfo<TokenCase>& i) { return i.param.name; });

struct RunCase {
    const char* name;
    QByteArray rtf;      // a text token first, then what may join it
    QByteArray run;      // the bytes of the run
    std::string after;   // the token after the run
};

class TextRuns : public testing::TestWithParam<RunCase> {};

TEST_P(TextRuns, joinTextAndEscapesUpToTheNextOtherToken)
{
    RtfTokenizer tokenizer(GetParam().rtf);
    const RtfToken first = tokenizer.next();
    ASSERT_EQ(first.kind, RtfToken::Text);
    QByteArray buffer;
    const QByteArrayView run = tokenizer.extendTextRun(first.word, buffer);
    EXPECT_EQ(run.toByteArray(), GetParam().run);
    EXPECT_EQ(shown(tokenizer.next()), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Snippets, TextRuns,
    testing::Values(
        RunCase{"endsAtAWord", "abc\\par x", "abc", "W(par)"},
        RunCase{"endsAtAGroup", "abc{x}", "abc", "{"},
        RunCase{"takesEscapesAndText", "Evolu\\'e7\\'e3o m\\'e9dica\\b0", "Evolu\xe7\xe3o m\xe9" "dica", "W(b,0)"},
        RunCase{"leavesLineBreaksOut", "Cora\r\n\\'e7\r\n\\'e3o\r\n}", "Cora\xe7\xe3o", "}"},
        RunCase{"stopsBeforeABrokenEscape", "a\\'e9\\'zb", "a\xe9", "T(zb)"},
        RunCase{"stopsBeforeAnEscapedSymbol", "a\\'e9\\{b", "a\xe9", "S({)"},
        RunCase{"endsWithTheSource", "a\\'e9", "a\xe9", "end"},
        RunCase{"escapeCutShortAtTheEnd", "a\\'e9\\'e", "a\xe9", "end"},
        RunCase{"longerThanAnyRoomBefore", "x" + QByteArray(1000, 'y') + "\\'e9" + QByteArray(3000, 'z') + "\\par",
                "x" + QByteArray(1000, 'y') + "\xe9" + QByteArray(3000, 'z'), "W(par)"}),
    [](const testing::TestParamInfo<RunCase>& i) { return i.param.name; });

// A buffer that held a longer run before gives the new run alone.
TEST(TextRuns, reuseTheBuffer)
{
    QByteArray buffer;
    RtfTokenizer longer("abcdefgh\\'e9ijklmnop\\par");
    const RtfToken first = longer.next();
    EXPECT_EQ(longer.extendTextRun(first.word, buffer).size(), 17);
    RtfTokenizer shorter("ab\\'e9c\\par");
    const RtfToken second = shorter.next();
    EXPECT_EQ(shorter.extendTextRun(second.word, buffer).toByteArray(), QByteArray("ab\xe9" "c"));
}

// Plain text ends at the first byte that starts something else, wherever it stands among
// the bytes the tokenizer looks at together, and at the end of the source; a run goes on
// over line breaks.
TEST(TextRuns, endAtTheFirstByteThatIsNoText)
{
    struct Stop {
        QByteArray bytes;
        bool runGoesOn;
    };
    const Stop stops[] = {{"\\par", false}, {"{", false},  {"}", false},
                          {"\r\n", true},  {QByteArray(1, '\0'), true}, {"", false}};
    for (int length = 1; length <= 40; ++length)
        for (const Stop& stop : stops) {
            const QByteArray text(length, 'a');
            const QByteArray after = stop.bytes.isEmpty() ? QByteArray() : stop.bytes + "b";
            const QByteArray plain = text + after;
            RtfTokenizer alone(plain);
            EXPECT_EQ(alone.next().word.toByteArray(), text) << length << " " << stop.bytes.toHex().constData();
            const QByteArray escaped = "x\\'e9" + text + after;
            RtfTokenizer joined(escaped);
            QByteArray buffer;
            const QByteArray run = joined.extendTextRun(joined.next().word, buffer).toByteArray();
            EXPECT_EQ(run, "x\xe9" + text + (stop.runGoesOn ? "b" : ""))
                << length << " " << stop.bytes.toHex().constData();
        }
}

// Ahead of a table: the rows before the next paragraph mark, the cells before the row's
// end; an escaped backslash and a longer word are no marks.
TEST(MarksAhead, countUpToTheirStop)
{
    RtfTokenizer tokenizer("A\\cell B\\'e9\\\\cell\\cellx1\\cell\\row\\intbl C\\cell\\row\\pard\\par\\row");
    EXPECT_EQ(tokenizer.cellsAhead(), 2);
    EXPECT_EQ(tokenizer.rowsAhead(), 2);
    tokenizer.next();
    tokenizer.next();   // \cell
    EXPECT_EQ(tokenizer.cellsAhead(), 1);
    EXPECT_EQ(tokenizer.rowsAhead(), 2);
}

}  // namespace
