// Code pages of RTF text: which page a font's character set stands for, and the
// decoding of bytes written in it.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace richtext {

constexpr int kWindowsWestern = 1252;

// The Windows code page of an RTF \fcharset; the document's page for the ANSI and
// default sets (0 and 1) and for sets we do not know.
int codePageOfCharset(int charset, int documentCodePage);

// Decodes bytes of the given Windows code page. Pages Qt cannot decode fall back to
// Windows-1252, so that at least the Western characters survive.
QString decodeCodePage(QByteArrayView bytes, int codePage);

}  // namespace richtext
