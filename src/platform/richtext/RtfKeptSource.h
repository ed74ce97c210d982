// Pictures and objects that the editor cannot show as they are (metafiles, bitmaps of
// other programs, embedded objects) stand in the document as images that carry their RTF
// source; the writer puts that source back unchanged, so that saving an old note never
// loses them.
#pragma once

#include <QByteArray>
#include <QTextFormat>

namespace richtext {

// The property of a QTextImageFormat holding the item's RTF source (QByteArray).
constexpr int kRtfSourceProperty = QTextFormat::UserProperty + 0x5254;

inline QByteArray keptRtfSource(const QTextFormat& format)
{
    return format.property(kRtfSourceProperty).toByteArray();
}

}  // namespace richtext
