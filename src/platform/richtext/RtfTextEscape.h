// Text as RTF source: the escaping that every value put into RTF needs.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace richtext {

// Appends text to RTF source. Backslashes and braces are escaped; tabs, line and
// paragraph breaks become \tab, \line and \par; characters of code page 1252 beyond
// ASCII are written \'hh and all others \uN followed by "?" for older readers.
// afterWord tells whether the source ends with a control word that a following letter,
// digit or blank would run into; it is kept up to date.
void appendRtfText(QByteArray& out, QStringView text, bool& afterWord);

// The same for text in a symbol font (Symbol, Wingdings ...): a character the font has
// is written as the font's byte, any other as \uN.
void appendSymbolFontText(QByteArray& out, QStringView text, QStringView family, bool& afterWord);

}  // namespace richtext
