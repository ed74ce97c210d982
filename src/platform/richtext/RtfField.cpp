/*
 * Reads the instruction of a field into its kind and options, finds the text a symbol field shows,
 * and writes the instruction of a link. parseFieldInstruction cuts the instruction into words and
 * goes by the first of them, whatever its case; an instruction it does not know keeps the kind
 * Other. The RTF reader parses when a field's result starts, to mark link text, and again when the
 * field closes without text, to pass the symbol on to symbolFieldText.
 */
#include "platform/richtext/RtfField.h"

#include <QStringList>

#include "platform/richtext/RtfCodePage.h"
#include "platform/richtext/RtfSymbolFonts.h"

namespace richtext {

namespace {
namespace WS_UNIDADE {

// The words of an instruction: quoted arguments without their quotes (\" and \\ inside
// them stand for the character), switches with their backslash.
QStringList fieldWords(QStringView text)
{
    QStringList words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i].isSpace())
            ++i;
        if (i >= text.size())
            break;
        QString word;
        if (text[i] == u'"') {
            ++i;
            while (i < text.size() && text[i] != u'"') {
                if (text[i] == u'\\' && i + 1 < text.size() && (text[i + 1] == u'"' || text[i + 1] == u'\\'))
                    ++i;
                word += text[i++];
            }
            // Steps over the closing quote. Without one the word ran to the end and i now lies one
            // past it, which the loop conditions allow for.
            ++i;
        } else {
            // A quote ends a bare word too, so \l"top" gives the two words \l and top.
            while (i < text.size() && !text[i].isSpace() && text[i] != u'"')
                word += text[i++];
        }
        words << word;
    }
    return words;
}

// Reads decimal or 0x numbers: 183 and 0xB7 are the same. What is no number, or lies past the last
// Unicode code point, gives 0, for which symbolFieldText shows nothing.
char32_t numberOf(const QString& word)
{
    bool ok = false;
    const uint value = word.startsWith(u"0x", Qt::CaseInsensitive) ? word.mid(2).toUInt(&ok, 16) : word.toUInt(&ok);
    return ok && value <= 0x10FFFF ? char32_t(value) : 0;
}

}  // namespace WS_UNIDADE
}  // namespace

RtfFieldInstruction parseFieldInstruction(QStringView instruction)
{
    using namespace WS_UNIDADE;
    const QStringList words = fieldWords(instruction);
    RtfFieldInstruction field;
    if (words.isEmpty())
        return field;
    const QString kind = words.front().toUpper();
    if (kind == u"HYPERLINK") {
        field.kind = RtfFieldInstruction::Hyperlink;
        QString address, place;
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString& word = words[i];
            if (word.startsWith(u'\\')) {
                const QString option = word.mid(1).toLower();
                if (option == u"l" && i + 1 < words.size())
                    place = words[++i];
                else if ((option == u"o" || option == u"t") && i + 1 < words.size())
                    ++i;   // tooltip and target window: not part of where the link goes
            } else if (address.isEmpty()) {
                address = word;
            }
        }
        // a.htm with the place top gives a.htm#top; a place alone gives #top, the form
        // hyperlinkInstruction turns back into \l.
        field.target = place.isEmpty() ? address : address + u'#' + place;
    } else if (kind == u"SYMBOL" && words.size() > 1) {
        field.kind = RtfFieldInstruction::Symbol;
        field.number = numberOf(words[1]);
        for (qsizetype i = 2; i < words.size(); ++i) {
            const QString option = words[i].toLower();
            if (option == u"\\f" && i + 1 < words.size())
                field.font = words[++i];
            else if (option == u"\\s" && i + 1 < words.size())
                field.pointSize = words[++i].toDouble();
            else if (option == u"\\u")
                field.unicode = true;
            else if (option == u"\\j")
                field.shiftJis = true;
        }
    }
    return field;
}

QString symbolFieldText(const RtfFieldInstruction& field, QStringView runFamily)
{
    const char32_t n = field.number;
    if (n < 0x20)
        return {};
    const QStringView family = field.font.isEmpty() ? runFamily : QStringView(field.font);
    if (field.shiftJis) {
        // High byte first: 0x82A0 is decoded from 0x82, 0xA0. A number up to 0xFF goes in as one
        // byte.
        const char bytes[2] = {char(n >> 8), char(n & 0xFF)};
        return n > 0xFF ? decodeCodePage(QByteArrayView(bytes, 2), 932) : decodeCodePage(QByteArrayView(bytes + 1, 1), 932);
    }
    if (field.unicode || n > 0xFF)
        return QString::fromUcs4(&n, 1);
    if (isSymbolFont(family)) {
        const char byte = char(n);
        return decodeSymbolFont(QByteArrayView(&byte, 1), family);
    }
    const char byte = char(n);
    return decodeCodePage(QByteArrayView(&byte, 1), kWindowsWestern);
}

QString hyperlinkInstruction(const QString& target)
{
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash put
    // before a quote would be doubled too.
    const auto quoted = [](QString text) {
        text.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
        return u'"' + text + u'"';
    };
    const qsizetype hash = target.indexOf(u'#');
    if (hash == 0)
        return QStringLiteral("HYPERLINK \\l ") + quoted(target.mid(1));
    return QStringLiteral("HYPERLINK ") + quoted(target);
}

}  // namespace richtext
