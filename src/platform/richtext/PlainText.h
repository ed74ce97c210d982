// Plain text in and out of the RTF values of rich-text columns.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace richtext {

// Whether a stored value is RTF (starts with "{\rtf", blanks before it allowed); older
// rows and other programs leave plain text in the same columns.
bool isRtf(const QByteArray& value);

// The text of a stored value: paragraphs and line breaks as lineBreak, pictures left
// out. A value that is not RTF is taken as text (UTF-8, or Windows-1252 when it is not
// valid UTF-8).
QString plainTextOfRtf(const QByteArray& value, QStringView lineBreak = u"\n");

// An RTF value holding the text: one paragraph for each line (CR LF, CR or LF), in the
// given font.
QByteArray rtfOfPlainText(const QString& text, const QString& family = QStringLiteral("Arial"),
                          double pointSize = 10);

// The RTF source of a text to be put into an RTF value as text: \, { and } escaped,
// characters beyond ASCII as \'hh or \uN, line breaks as \par. The result is ASCII.
QByteArray escapeRtf(QStringView text);

}  // namespace richtext
