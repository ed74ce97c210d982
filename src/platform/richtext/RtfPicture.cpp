/*
 * Gathers what the control words say of a picture, decodes its bytes into a QImage and works out
 * its size on the page. The reader calls word() for each control word and fills hex or binary,
 * then asks for image() and size() when the group ends. Declared dimensions are checked against
 * the side limit and the document's remaining pixels before decoding, and the decoded pixels are
 * then taken off that allowance. A picture that yields no image comes back null, and the reader
 * shows placeholderImage() unless another picture of the same kept item can be drawn.
 */
#include "platform/richtext/RtfPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>

#include "platform/richtext/RtfUnits.h"

namespace richtext {

namespace {
namespace WS_UNIDADE {

// 2540 hundredths of a millimetre make an inch, shown as 96 pixels: a metafile width of 2540
// becomes 96 pixels.
constexpr double kHundredthsOfMmPerPixel = 2540.0 / 96.0;
constexpr int kLargestPlaceholder = 800;   // pixels a side; the format scales it up
// A bitmap's pixel rows cut short are padded only when the bytes present are at least this
// fraction of what its header declares: a damaged tail, not a header that claims far more
// than the picture brings.
constexpr qint64 kPaddedDibFactor = 4;

// A field that reaches past the data reads as 0, so an empty bitmap has header size 0 and is
// refused by imageOfDib.
quint32 little32(const QByteArray& data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromLittleEndian<quint32>(data.constData() + at) : 0;
}

quint16 little16(const QByteArray& data, qsizetype at)
{
    return at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
}

// Whether a picture of the size its data declares, before anything is decoded, may be drawn.
bool withinBounds(qint64 width, qint64 height, qint64 pixelsLeft)
{
    // The sides are checked first, which keeps the product within 100 million. The -1 sides of an
    // invalid QSize fail here as well.
    return width > 0 && height > 0 && width <= kLargestPictureSide && height <= kLargestPictureSide &&
           width * height <= pixelsLeft;
}

// A device-independent bitmap is a BMP file without its 14-byte file header.
QImage imageOfDib(const QByteArray& dib, qint64 pixelsLeft)
{
    const quint32 headerSize = little32(dib, 0);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    // The 12-byte header has 16-bit sides and three-byte palette entries; the longer ones have
    // signed 32-bit sides and four-byte entries. A negative height means rows stored from the top
    // down, so the bounds are checked on the absolute value.
    const bool core = headerSize == 12;
    const qint64 width = core ? little16(dib, 4) : qint32(little32(dib, 4));
    const qint64 height = core ? little16(dib, 6) : qint32(little32(dib, 8));
    if (!withinBounds(std::abs(width), std::abs(height), pixelsLeft))
        return {};
    const int bitCount = little16(dib, core ? 10 : 14);
    const quint32 compression = core ? 0 : little32(dib, 16);
    quint32 colours = core ? 0 : little32(dib, 32);
    // A colour count of 0 means the full palette: 16 entries at 4 bits, 256 at 8.
    if (colours == 0 && bitCount > 0 && bitCount <= 8)
        colours = 1u << bitCount;
    if (colours > 256)
        return {};
    // Colour masks follow a 40-byte header as extra bytes, three or four of 4 bytes each; longer
    // headers hold them inside and add nothing.
    quint32 masks = (!core && headerSize == 40 && (compression == 3 || compression == 6)) ? (compression == 3 ? 12 : 16) : 0;
    // Where the pixels start in the finished file: with a 40-byte header and 256 colours, 14 + 40
    // + 1024 = 1078.
    const quint32 offset = 14 + headerSize + masks + colours * (core ? 3 : 4);
    // Pixel rows cut short would leave the rest of the image as whatever memory held:
    // the missing rows of a short tail are made black instead.
    qsizetype padding = 0;
    // Only in these layouts does the data length follow from the dimensions; run-length data goes
    // to the decoder unpadded.
    if (compression == 0 || compression == 3 || compression == 6) {
        // Rows are filled up to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, which take
        // 12 bytes.
        const qint64 stride = (std::abs(width) * bitCount + 31) / 32 * 4;
        // The offset counts the file header, which dib does not have, hence the 14 taken off.
        const qint64 needed = qint64(offset) - 14 + stride * std::abs(height);
        if (needed > dib.size()) {
            if (needed > kPaddedDibFactor * dib.size())
                return {};
            padding = qsizetype(needed - dib.size());
        }
    }
    // Builds the 14-byte file header: the mark, the file size with the padding counted in, four
    // zero bytes and the pixel offset.
    QByteArray bmp("BM");
    QByteArray field(4, '\0');
    qToLittleEndian<quint32>(quint32(14 + dib.size() + padding), field.data());
    bmp += field;
    bmp += QByteArray(4, '\0');
    qToLittleEndian<quint32>(offset, field.data());
    bmp += field;
    bmp += dib;
    bmp += QByteArray(padding, '\0');
    QImage image;
    image.loadFromData(bmp, "BMP");
    return image;
}

QImage imageOfCompressed(const QByteArray& data, const char* format, qint64 pixelsLeft)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize declared = reader.size();
    if (!withinBounds(declared.width(), declared.height(), pixelsLeft))
        return {};
    return reader.read();
}

}  // namespace WS_UNIDADE
}  // namespace

// Words may come in any order, a repeated one replaces the earlier value, and others are ignored.
// Unknown kinds are never decoded, but size() still reads their \picw and \pich as pixels.
void RtfPicture::word(QByteArrayView name, int value)
{
    if (name == "pngblip")
        kind = Png;
    else if (name == "jpegblip")
        kind = Jpeg;
    else if (name == "dibitmap")
        kind = Dib;
    else if (name == "emfblip" || name == "wmetafile" || name == "pmmetafile")
        kind = Metafile;
    else if (name == "macpict" || name == "wbitmap")
        kind = Unknown;
    else if (name == "picw")
        width = value;
    else if (name == "pich")
        height = value;
    else if (name == "picwgoal")
        goalWidth = value;
    else if (name == "pichgoal")
        goalHeight = value;
    else if (name == "picscalex")
        scaleX = value;
    else if (name == "picscaley")
        scaleY = value;
}

QImage RtfPicture::image(qint64& pixelsLeft) const
{
    if (kind != Png && kind != Jpeg && kind != Dib)
        return {};
    // Bytes from \bin win over hex text. fromHex passes over characters that are not hex digits,
    // such as spaces between them.
    const QByteArray data = binary.isEmpty() ? QByteArray::fromHex(hex) : binary;
    const QImage picture = kind == Dib ? WS_UNIDADE::imageOfDib(data, pixelsLeft)
                                       : WS_UNIDADE::imageOfCompressed(data, kind == Png ? "PNG" : "JPEG", pixelsLeft);
    // A null image is 0 by 0 and costs nothing; one of 4000 by 3000 takes 12 of the document's 48
    // million pixels.
    pixelsLeft -= qint64(picture.width()) * picture.height();
    return picture;
}

QSizeF RtfPicture::size() const
{
    // The clamp keeps a scale of 0 or less from giving an empty or negative size.
    const double x = std::clamp(scaleX, 1, 1000) / 100.0;
    const double y = std::clamp(scaleY, 1, 1000) / 100.0;
    if (goalWidth > 0 && goalHeight > 0)
        return QSizeF(goalWidth / kTwipsPerPixel * x, goalHeight / kTwipsPerPixel * y);
    if (width > 0 && height > 0 && kind == Metafile)
        return QSizeF(width / WS_UNIDADE::kHundredthsOfMmPerPixel * x,
                      height / WS_UNIDADE::kHundredthsOfMmPerPixel * y);
    if (width > 0 && height > 0 && kind == Unknown)
        return QSizeF(width * x, height * y);
    // A PNG, JPEG or DIB without goal sizes ends here: the empty size stands for the image's own.
    return {};
}

QImage placeholderImage(QSizeF size)
{
    using WS_UNIDADE::kLargestPlaceholder;
    if (size.isEmpty())
        size = QSizeF(96, 96);
    // Limits only the pixels drawn: for a 1600 by 400 frame the image is 800 by 400, while the
    // reader hands the builder the full size separately.
    const int width = std::clamp(int(std::lround(size.width())), 8, kLargestPlaceholder);
    const int height = std::clamp(int(std::lround(size.height())), 8, kLargestPlaceholder);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    const QRgb edge = qRgb(160, 160, 160);
    for (int x = 0; x < width; ++x) {
        image.setPixel(x, 0, edge);
        image.setPixel(x, height - 1, edge);
    }
    for (int y = 0; y < height; ++y) {
        image.setPixel(0, y, edge);
        image.setPixel(width - 1, y, edge);
    }
    return image;
}

}  // namespace richtext
