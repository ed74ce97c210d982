// Pictures whose data declares more than it brings: a note of a few kilobytes opens at once
// and within a small memory, with placeholders for the pictures past the bounds.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QtEndian>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/richtext/RtfPicture.h"
#include "platform/richtext/RtfReader.h"

namespace {
namespace WS_UNIDADE {

// The header of a 24-bit device-independent bitmap of `width` x `height` and `rows` of its
// pixel rows (bottom first), each pixel red.
QByteArray dib(qint32 width, qint32 height, int rows)
{
    QByteArray data(40, '\0');
    qToLittleEndian<quint32>(40, data.data());
    qToLittleEndian<qint32>(width, data.data() + 4);
    qToLittleEndian<qint32>(height, data.data() + 8);
    qToLittleEndian<quint16>(1, data.data() + 12);
    qToLittleEndian<quint16>(24, data.data() + 14);
    const int stride = (width * 24 + 31) / 32 * 4;
    for (int r = 0; r < rows; ++r) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < width && x * 3 + 2 < stride; ++x)
            row[x * 3 + 2] = char(0xff);
        data += row;
    }
    return data;
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

richtext::RtfPicture picture(richtext::RtfPicture::Kind kind, const QByteArray& data)
{
    richtext::RtfPicture p;
    p.kind = kind;
    p.binary = data;
    return p;
}

TEST(RtfPictureBounds, aPictureIsDrawnOnlyWithinItsDeclaredBounds)
{
    using richtext::RtfPicture;
    QByteArray tiny = dib(5000, 5000, 0);
    tiny += QByteArray(182 - tiny.size(), '\x11');
    const struct {
        const char* what;
        RtfPicture picture;
        QSize drawn;   // empty: not drawn
    } cases[] = {
        {"a short tail is padded", picture(RtfPicture::Dib, dib(4, 4, 1)), QSize(4, 4)},
        {"a whole bitmap", picture(RtfPicture::Dib, dib(6, 3, 3)), QSize(6, 3)},
        {"a header that declares far more than the bytes", picture(RtfPicture::Dib, tiny), QSize()},
        {"a bitmap wider than any page", picture(RtfPicture::Dib, dib(richtext::kLargestPictureSide + 1, 1, 1)), QSize()},
        {"a negative height is drawn top-down", picture(RtfPicture::Dib, dib(2, -2, 2)), QSize(2, 2)},
        {"a PNG within the bounds", picture(RtfPicture::Png, png(30, 20)), QSize(30, 20)},
        {"a PNG taller than any page", picture(RtfPicture::Png, png(2, richtext::kLargestPictureSide + 1)), QSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qint64 left = richtext::kPicturePixelsPerDocument;
        const QImage image = c.picture.image(left);
        EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.drawn);
        EXPECT_EQ(left, richtext::kPicturePixelsPerDocument - (c.drawn.isEmpty() ? 0 : c.drawn.width() * c.drawn.height()));
    }
}

TEST(RtfPictureBounds, theDocumentsPicturesShareOneBudgetOfPixels)
{
    const richtext::RtfPicture p = picture(richtext::RtfPicture::Png, png(8, 8));
    qint64 left = 100;
    EXPECT_EQ(p.image(left).size(), QSize(8, 8));
    EXPECT_EQ(left, 36);
    EXPECT_TRUE(p.image(left).isNull());
    EXPECT_EQ(left, 36);
}

// Fifty pictures of about 220 bytes of source each whose headers declare 5000 x 5000 pixels.
QByteArray noteOfFiftyPictures()
{
    QByteArray data = dib(5000, 5000, 0);
    data += QByteArray(91 - data.size(), '\x22');
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard ";
    for (int i = 0; i < 50; ++i)
        rtf += "{\\pict\\dibitmap0\\picw5000\\pich5000 " + data.toHex() + "} ";
    return rtf + "fim\\par}";
}

// What the child reading the note found: the count of placeholders, or a failure code.
int readUnderLimits(const QByteArray& rtf)
{
    // The memory the process maps now, plus 100 MB, and one second of processor time.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 201;
    const qint64 pages = statm.readAll().split(' ').value(0).toLongLong();
    const rlim_t memory = rlim_t(pages * sysconf(_SC_PAGESIZE) + 100LL * 1024 * 1024);
    const rlimit asLimit{memory, memory};
    const rlimit cpuLimit{1, 2};
    if (setrlimit(RLIMIT_AS, &asLimit) != 0 || setrlimit(RLIMIT_CPU, &cpuLimit) != 0)
        return 202;
    try {
        const auto doc = richtext::fromRtf(rtf);
        int placeholders = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
                if (!format.isValid())
                    continue;
                const QImage image = doc->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
                placeholders += int(it.fragment().length()) * (image.size() == QSize(96, 96) ? 1 : 0);
            }
        return placeholders;
    } catch (const std::bad_alloc&) {
        return 203;
    }
}

TEST(RtfPictureBounds, aSmallNoteOfManyOversizedPicturesOpensAtOnceInLittleMemory)
{
    const QByteArray rtf = noteOfFiftyPictures();
    ASSERT_LT(rtf.size(), 12 * 1024);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(readUnderLimits(rtf));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << " (SIGXCPU past one second of processor time, SIGABRT out of memory)";
    EXPECT_EQ(WEXITSTATUS(status), 50);   // every picture stands as its placeholder
}

}  // namespace WS_UNIDADE
}  // namespace
