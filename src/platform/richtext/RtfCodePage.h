// Code pages of RTF text: which page a font's character set stands for, and the
// decoding of bytes written in it.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace richtext {

constexpr int kWindowsWestern = 1252;
// Windows' number for the "page" of the symbol fonts, whose bytes are glyph numbers.
constexpr int kSymbolCodePage = 42;

// The Windows code page of an RTF \fcharset: the set decides, not the document's
// \ansicpg, except for the default set (1) and sets we do not know.
int codePageOfCharset(int charset, int documentCodePage);

// Pages where one character takes two bytes (Chinese, Japanese, Korean).
inline bool isMultiByteCodePage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

// Decodes bytes of the given Windows code page. Pages Qt cannot decode fall back to
// Windows-1252, so that at least the Western characters survive. A lead byte at the end
// is dropped.
QString decodeCodePage(QByteArrayView bytes, int codePage);
// Appends the characters of bytes of Windows-1252, one a byte, to text.
void appendWindowsWestern(QString& text, QByteArrayView bytes);

}  // namespace richtext
