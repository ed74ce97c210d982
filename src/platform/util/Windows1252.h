// The Windows code page 1252, which label printers, panels and older files speak.
#pragma once

#include <QByteArray>
#include <QString>

namespace util {

QByteArray toWindows1252(const QString& text);   // characters outside the page become '?'
QString fromWindows1252(const QByteArray& bytes);
// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252 (older files).
QString decodeText(const QByteArray& bytes);

}  // namespace util
