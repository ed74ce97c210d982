/*
 * Converts between Unicode and Windows-1252, where the bytes 0x80 to 0x9F need a table and the
 * others equal their code points. decodeText settles the encoding of bytes of unknown origin by
 * trying UTF-8 first.
 */
#include "platform/util/Windows1252.h"

#include <QStringDecoder>

namespace util {

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes the page leaves undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // The position in the table gives the byte: the euro sign, U+20AC, is at index 0 and
        // becomes 0x80. Zero entries are skipped, and a character not found keeps the question
        // mark.
        char byte = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] != 0 && kHigh[i] == u)
                byte = char(0x80 + i);
        out.append(byte);
    }
    return out;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // An undefined byte such as 0x81 becomes the code point of the same number, so the text
        // has one character for each byte.
        if (b >= 0x80 && b <= 0x9F)
            out.append(kHigh[b - 0x80] ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b)));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

QString decodeText(const QByteArray& bytes)
{
    QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // Stateless makes a sequence cut off at the end count as an error too. An accented letter in
    // Windows-1252, such as a lone 0xE9, is rarely valid UTF-8, which is what tells the two apart;
    // plain ASCII reads the same either way.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(body);
}

}  // namespace util
