// The Windows symbol fonts (Symbol, Wingdings ...): their bytes are glyph numbers of the
// font, not characters of a code page, so that a "³" of the Symbol font is a "≥".
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace richtext {

// The character set RTF gives these fonts (\fcharset2).
constexpr int kSymbolCharset = 2;

// Whether the family is one of the Windows symbol fonts, written with \fcharset2.
bool isSymbolFont(QStringView family);

// The characters of a symbol font's bytes. Bytes of fonts whose table we do not have, and
// bytes without a character, go to the private area (U+F000 + byte), as Windows maps them,
// so that they are written back as the same bytes.
QString decodeSymbolFont(QByteArrayView bytes, QStringView family);

// A private-area character of a symbol font (U+F020..U+F0FF, as some writers put them in
// \u) as the font's own character; any other character unchanged.
char32_t symbolFontCharacter(char32_t c, QStringView family);

// The byte of the character in the font, or -1 when the font has no glyph for it.
int symbolFontByte(char32_t c, QStringView family);

}  // namespace richtext
