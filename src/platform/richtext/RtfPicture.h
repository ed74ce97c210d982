// A picture of RTF source ({\pict ...}): its kind and sizes from the control words, its
// data from the hex text or \bin bytes, and the image Qt can make of it.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

namespace richtext {

// The largest side a picture may declare, and the decoded pixels all the pictures of one
// document may hold together: a note of a few kilobytes must not take gigabytes to open.
inline constexpr int kLargestPictureSide = 10000;
inline constexpr qint64 kPicturePixelsPerDocument = 48LL * 1000 * 1000;

struct RtfPicture {
    enum Kind { Unknown, Png, Jpeg, Dib, Metafile } kind = Unknown;
    int width = 0, height = 0;            // \picw \pich: pixels, or 0.01 mm for metafiles
    int goalWidth = 0, goalHeight = 0;    // \picwgoal \pichgoal: twips
    int scaleX = 100, scaleY = 100;       // percent
    QByteArray hex;
    QByteArray binary;

    // A control word inside the picture's group.
    void word(QByteArrayView name, int value);
    // The picture as an image, its pixels taken from `pixelsLeft`; null when Qt cannot draw
    // its kind, the data is damaged, or its declared size is past the bounds above.
    QImage image(qint64& pixelsLeft) const;
    // Its size on the page in pixels; empty when the source gives none.
    QSizeF size() const;
};

// What stands in for a picture or object the editor cannot draw: a grey frame of its size.
QImage placeholderImage(QSizeF size);

}  // namespace richtext
