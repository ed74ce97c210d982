#include "platform/richtext/PlainText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfTextEscape.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/util/Windows1252.h"

namespace richtext {

bool isRtf(const QByteArray& value)
{
    qsizetype i = 0;
    if (value.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t' || value[i] == '\r' || value[i] == '\n'))
        ++i;
    return QByteArrayView(value).sliced(i).startsWith("{\\rtf");
}

QString plainTextOfRtf(const QByteArray& value, QStringView lineBreak)
{
    if (!isRtf(value)) {
        QString text = util::decodeText(value);
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        if (lineBreak != u"\n")
            text.replace(u'\n', lineBreak.toString());
        return text;
    }
    QTextDocument document;
    readRtf(value, document);
    QString text;
    QTextBlock first = document.begin();
    // The empty paragraph Qt keeps before a table that opens the text is not a line of it.
    if (first.length() <= 1 && first.next().isValid() && QTextCursor(first.next()).currentTable())
        first = first.next();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        if (block != first)
            text += lineBreak;
        QString line = block.text();
        line.remove(QChar::ObjectReplacementCharacter);
        if (line.contains(QChar::LineSeparator))
            line.replace(QChar::LineSeparator, lineBreak.toString());
        text += line;
    }
    return text;
}

QByteArray rtfOfPlainText(const QString& text, const QString& family, double pointSize)
{
    QTextDocument document;
    QFont font(family);
    font.setPointSizeF(pointSize);
    document.setDefaultFont(font);
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    document.setPlainText(lines);
    // The font goes on the text itself: the writer leaves out what a run does not name.
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(pointSize);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.length() <= 1)
            QTextCursor(block).mergeBlockCharFormat(format);   // empty lines keep the size
    return toRtf(document);
}

QByteArray escapeRtf(QStringView text)
{
    QByteArray out;
    bool afterWord = false;
    appendRtfText(out, text, afterWord);
    // A value inserted before a letter must not run into the word it ends with.
    if (afterWord)
        out.append(' ');
    return out;
}

}  // namespace richtext
