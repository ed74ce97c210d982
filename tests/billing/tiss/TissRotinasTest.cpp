/*
 * Pins the text that the free TISS helper functions return for check digits, zero filling, state
 * codes, accent folding, dates, logical values, base64 and XML escaping. Each test passes literal
 * inputs straight to the functions and compares the results, so there is no fixture, no file and
 * no order between tests. Unset input gives empty text in zero filling, dates, times and logical
 * values.
 */
#include "billing/tiss/xTissRotinas.h"

#include <gtest/gtest.h>

namespace {
namespace WS_UNIDADE {

struct Documento {
    const char* texto;
    bool cpf;
    bool cnpj;
};

TEST(TissRotinas, checkDigitsOfCpfAndCnpj)
{
    // Every row goes through both functions, so a valid CPF must also fail as a CNPJ and the
    // reverse. Punctuated or blank-led numbers are refused, so callers have to pass bare digits.
    // 11111111111 and 00000000000 satisfy the check-digit arithmetic and therefore need a refusal
    // of their own.
    const Documento casos[] = {
        {"52998224725", true, false},     {"52998224724", false, false},   {"529.982.247-25", false, false},
        {"11111111111", false, false},    {"00000000000", false, false},   {"5299822472", false, false},
        {"11222333000181", false, true},  {"11222333000182", false, false}, {"11.222.333/0001-81", false, false},
        {"00000000000000", false, false}, {"99999999999999", false, false}, {" 11222333000181", false, false},
    };
    for (const Documento& c : casos) {
        EXPECT_EQ(cpfValido(QString::fromLatin1(c.texto)), c.cpf) << c.texto;
        EXPECT_EQ(cnpjValido(QString::fromLatin1(c.texto)), c.cnpj) << c.texto;
    }
}

TEST(TissRotinas, zeroFilling)
{
    EXPECT_EQ(completaZeros(QStringLiteral("123"), 6), "000123");
    // The width is a minimum: seven digits asked for six come back whole, not cut.
    EXPECT_EQ(completaZeros(QStringLiteral("1234567"), 6), "1234567");
    EXPECT_EQ(completaZeros(QString(), 3), "");   // nothing is invented for an empty value
}

TEST(TissRotinas, stateCodes)
{
    EXPECT_EQ(codigoUFIBGE(QStringLiteral(" ba ")), "29");
    EXPECT_EQ(codigoUFIBGE(QStringLiteral("EX")), "98");
    EXPECT_EQ(codigoUFIBGE(QStringLiteral("sp")), "35");
    // An unknown code is not an error: it comes back trimmed and upper-cased.
    EXPECT_EQ(codigoUFIBGE(QStringLiteral(" xy ")), "XY");
}

TEST(TissRotinas, accentFolding)
{
    EXPECT_EQ(removeAcentos(QStringLiteral("São João")), "Sao Joao");
    EXPECT_EQ(removeAcentos(QStringLiteral("nº 5, 1ª")), "no 5, 1a");
    EXPECT_EQ(removeAcentos(QStringLiteral("Ñ")), "N");
    // Only the capital form is folded; the small one passes through.
    EXPECT_EQ(removeAcentos(QStringLiteral("ñ")), "ñ");
    EXPECT_EQ(removeAcentos(QStringLiteral(" Ação ")), " Acao ");
    EXPECT_EQ(removeAcentos(QStringLiteral("   ")), "   ");
}

TEST(TissRotinas, datesAndTimes)
{
    EXPECT_EQ(dataTISS(QDate(2026, 1, 5)), "2026-01-05");
    EXPECT_EQ(dataTISS(QDate()), "");
    // A valid QDate, yet written as empty just like the null one.
    EXPECT_EQ(dataTISS(QDate(1899, 12, 30)), "");
    EXPECT_EQ(horaTISS(QTime(7, 5, 9)), "07:05:09");
    EXPECT_EQ(horaTISS(QTime()), "");
    EXPECT_EQ(dataHoraTISS(QDateTime(QDate(2026, 1, 5), QTime(13, 4, 5, 7))), "2026-01-05 13:04:05.007");
    EXPECT_EQ(dataHoraTISS(QDateTime()), "");
}

TEST(TissRotinas, logicalTextsAndBase64)
{
    EXPECT_EQ(textoLogico(boNone), "");
    EXPECT_EQ(textoLogico(boTrue), "true");
    EXPECT_EQ(textoLogico(boFalse), "false");
    EXPECT_EQ(codificaBase64("abc"), "YWJj");
    EXPECT_EQ(codificaBase64("ab"), "YWI=");
    // 60 bytes are 20 groups of three, each giving four characters: 80. A line break would raise
    // the count.
    EXPECT_EQ(codificaBase64(QByteArray(60, 'x')).size(), 80);   // no line breaks
}

// Control characters are kept for the writer to refuse with their field; only what no XML
// text can hold at all (a lone surrogate half, U+FFFE) never reaches the line.
TEST(TissRotinas, valuesAreEscapedAndControlCharactersKeptForTheWriter)
{
    EXPECT_EQ(textoXML(QStringLiteral("A & B <c>")), "A &amp; B &lt;c&gt;");
    // The literals are split because a hex escape takes every hex digit after it: "\x01b" would be
    // one character, not two.
    EXPECT_EQ(textoXML(QStringLiteral("a\x01" "b\x0b" "c\td")), QStringLiteral("a\x01" "b\x0b" "c\td"));
    EXPECT_EQ(textoXML(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xFFFE)), "ab");
}

}  // namespace WS_UNIDADE
}  // namespace
