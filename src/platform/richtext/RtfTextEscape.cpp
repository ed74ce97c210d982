#include "platform/richtext/RtfTextEscape.h"

#include "platform/richtext/RtfSymbolFonts.h"
#include "platform/util/Windows1252.h"

namespace richtext {

namespace RtfTextEscape_detalhe {

void appendWord(QByteArray& out, const char* word, bool& afterWord)
{
    out.append(word);
    afterWord = true;
}

void appendHexByte(QByteArray& out, unsigned char byte)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const char escape[4] = {'\\', '\'', kDigits[byte >> 4], kDigits[byte & 0xF]};
    out.append(escape, 4);
}

}  // namespace RtfTextEscape_detalhe

void appendRtfText(QByteArray& out, QStringView text, bool& afterWord)
{
    using namespace RtfTextEscape_detalhe;
    const QByteArray westernBytes = util::toWindows1252(text.toString());
    out.reserve(out.size() + text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'\\':
        case u'{':
        case u'}':
            out.append('\\').append(char(c));
            afterWord = false;
            continue;
        case u'\t':
            appendWord(out, "\\tab", afterWord);
            continue;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                continue;   // CR LF is one break
            appendWord(out, "\\par", afterWord);
            continue;
        case u'\n':
        case 0x2029:
            appendWord(out, "\\par", afterWord);
            continue;
        case 0x2028:
            appendWord(out, "\\line", afterWord);
            continue;
        case 0x00A0:
            out.append("\\~");
            afterWord = false;
            continue;
        default:
            break;
        }
        if (c < 0x20)
            continue;   // other control characters have no place in the text
        if (c < 0x80) {
            const bool joins = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                               || c == u' ' || c == u'-';
            if (afterWord && joins)
                out.append(' ');
            out.append(char(c));
        } else if (westernBytes[i] != '?') {
            appendHexByte(out, static_cast<unsigned char>(westernBytes[i]));
        } else {
            out.append("\\u").append(QByteArray::number(int(qint16(c)))).append('?');
        }
        afterWord = false;
    }
}

void appendSymbolFontText(QByteArray& out, QStringView text, QStringView family, bool& afterWord)
{
    using namespace RtfTextEscape_detalhe;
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
