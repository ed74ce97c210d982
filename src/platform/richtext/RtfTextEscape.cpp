/*
 * Appends UTF-16 text to RTF source and escapes it so that the bytes added are plain ASCII.
 * appendRtfText works on one code unit at a time. appendSymbolFontText first looks for the font's
 * glyph byte, then sends bytes below 0x80 and layout characters back through appendRtfText, so
 * that blanks and escapes for them are decided in one place. The afterWord flag has to travel from
 * call to call, because a control word can end one call and the letter that would run into it can
 * open the next.
 */
#include "platform/richtext/RtfTextEscape.h"

#include "platform/richtext/RtfSymbolFonts.h"

#include <charconv>
#include <cstring>

namespace richtext {

namespace {
namespace WS_UNIDADE {

// The byte of a character in Windows-1252, or -1 when the page lacks it.
int windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    static constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                           0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // The index is the byte less 0x80: U+20AC is at index 0 and gives 0x80. The zero entries are
    // bytes without a character; c is at least 0x80 here and cannot match them.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

void appendHexByte(QByteArray& out, unsigned char byte)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const char escape[4] = {'\\', '\'', kDigits[byte >> 4], kDigits[byte & 0xF]};
    out.append(escape, 4);
}

}  // namespace WS_UNIDADE
}  // namespace

void appendRtfText(QByteArray& out, QStringView text, bool& afterWord)
{
    using namespace WS_UNIDADE;
    // A character takes at most 9 bytes ("\u-32768?"): the text is written straight into
    // room made once, not appended byte by byte. Room ahead by doubling: reserving just
    // this text's length would copy the whole output at every run of a long document.
    const qsizetype start = out.size();
    const qsizetype most = start + text.size() * 9;
    if (out.capacity() < most)
        out.reserve(std::max(out.capacity() * 2, most));
    out.resize(most);
    char* const begin = out.data() + start;
    char* p = begin;
    const auto put = [&p](const char* s, std::size_t n) {
        std::memcpy(p, s, n);
        p += n;
    };
    const auto word = [&](const char* s, std::size_t n) {
        put(s, n);
        afterWord = true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\':
        case u'{':
        case u'}':
            *p++ = '\\';
            *p++ = char(c);
            afterWord = false;
            continue;
        case u'\t':
            word("\\tab", 4);
            continue;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                continue;   // CR LF is one break
            word("\\par", 4);
            continue;
        case u'\n':
        case 0x2029:
            word("\\par", 4);
            continue;
        case 0x2028:
            word("\\line", 5);
            continue;
        case 0x00A0:
            put("\\~", 2);
            afterWord = false;
            continue;
        default:
            break;
        }
        if (c < 0x20)
            continue;   // other control characters have no place in the text
        if (c < 0x80) {
            // A letter, digit or hyphen would lengthen the word or become its number, and a blank
            // would be consumed as its end. So "5" after \tab gives "\tab 5", and a blank of the
            // text gives two.
            const bool joins = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                               || c == u' ' || c == u'-';
            if (afterWord && joins)
                *p++ = ' ';
            *p++ = char(c);
        } else if (const int western = windows1252Byte(c); western >= 0) {
            static constexpr char kDigits[] = "0123456789abcdef";
            const char escape[4] = {'\\', '\'', kDigits[western >> 4], kDigits[western & 0xF]};
            put(escape, 4);
        } else {
            put("\\u", 2);
            p = std::to_chars(p, p + 6, int(qint16(c))).ptr;
            *p++ = '?';
        }
        afterWord = false;
    }
    // Gives back the room that the escapes did not need.
    out.resize(start + (p - begin));
}

void appendSymbolFontText(QByteArray& out, QStringView text, QStringView family, bool& afterWord)
{
    using namespace WS_UNIDADE;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        char32_t c = text[i++].unicode();
        if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[i++].unicode());
        const bool layout = c < 0x20 || c == 0x00A0 || c == 0x2028 || c == 0x2029;
        const int byte = layout ? -1 : symbolFontByte(c, family);
        if (byte >= 0x80) {
            appendHexByte(out, static_cast<unsigned char>(byte));
            afterWord = false;
        } else if (byte >= 0x20) {
            // A glyph byte in the ASCII range may be a brace, a backslash or a letter, so it needs
            // the same care as ordinary text.
            const QChar ascii = QChar(char16_t(byte));
            appendRtfText(out, QStringView(&ascii, 1), afterWord);
        } else if (layout) {
            appendRtfText(out, text.sliced(start, i - start), afterWord);
        } else {
            for (qsizetype k = start; k < i; ++k)
                out.append("\\u").append(QByteArray::number(int(qint16(text[k].unicode())))).append('?');
            afterWord = false;
        }
    }
}

}  // namespace richtext
