// Helpers the RTF tests share: small documents around a body, the fixtures of other
// programs' files, the text and formats read back.
#pragma once

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace rtftest {

// A rich-edit document with Arial (0), Symbol (1), Wingdings (2), Webdings (3) and a
// blue colour (1) around the body.
inline QByteArray richEdit(const QByteArray& body, const QByteArray& codePage = "1252")
{
    return "{\\rtf1\\ansi\\ansicpg" + codePage
           + "\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset2 Symbol;}"
             "{\\f2\\fnil\\fcharset2 Wingdings;}{\\f3\\fnil\\fcharset2 Webdings;}}\r\n"
             "{\\colortbl ;\\red0\\green0\\blue255;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 "
           + body + "\\par\r\n}\r\n";
}

// A file of tests/platform/richtext/data, written by another program.
inline QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(WS_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of every block, tables included, one line each.
inline QString blocksText(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(u'\n');
}

// The format of the first character of the first occurrence of the text.
inline QTextCharFormat formatAt(const QTextDocument& doc, const QString& text)
{
    const QTextCursor found = doc.find(text, 0, QTextDocument::FindCaseSensitively);
    if (found.isNull())
        return {};
    QTextCursor at(const_cast<QTextDocument*>(&doc));
    at.setPosition(found.selectionStart() + 1);
    return at.charFormat();
}

// The formats of the object characters (pictures) of the document, in order.
inline QList<QTextImageFormat> imagesOf(const QTextDocument& doc)
{
    QList<QTextImageFormat> images;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
    return images;
}

inline QTextTable* firstTable(const QTextDocument& doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (QTextTable* table = QTextCursor(b).currentTable())
            return table;
    return nullptr;
}

}  // namespace rtftest
