#include "platform/richtext/RtfCodePage.h"

#include <QMutex>
#include <QStringDecoder>
#include <array>
#include <map>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/util/Windows1252.h"

namespace richtext {

int codePageOfCharset(int charset, int documentCodePage)
{
    switch (charset) {
    case 0: return kWindowsWestern;
    case 2: return kSymbolCodePage;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 850;
    default: return documentCodePage;   // 1 default, and sets we do not know
    }
}

namespace {
namespace WS_UNIDADE {

QByteArray encodingName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 10000: return "macintosh";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

// Whether Qt (through ICU) knows the page; asked once per page.
bool canDecode(int codePage)
{
    static QMutex mutex;
    static std::map<int, bool> known;
    QMutexLocker lock(&mutex);
    auto it = known.find(codePage);
    if (it == known.end())
        it = known.emplace(codePage, QStringDecoder(encodingName(codePage).constData()).isValid()).first;
    return it->second;
}

}  // namespace WS_UNIDADE
}  // namespace

QString decodeCodePage(QByteArrayView bytes, int codePage)
{
    using namespace WS_UNIDADE;
    if (codePage != kWindowsWestern && canDecode(codePage)) {
        // A decoder of its own each time: a lead byte left at the end goes with it and
        // does not take the next text's first character as its second byte.
        QStringDecoder decoder(encodingName(codePage).constData());
        return decoder.decode(bytes);
    }
    QString text;
    appendWindowsWestern(text, bytes);
    return text;
}

void appendWindowsWestern(QString& text, QByteArrayView bytes)
{
    // The page's characters once, from the shared codec; then one look-up a byte.
    static const std::array<char16_t, 256> western = [] {
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString characters = util::fromWindows1252(all);
        std::array<char16_t, 256> table{};
        for (int b = 0; b < 256; ++b)
            table[std::size_t(b)] = characters[b].unicode();
        return table;
    }();
    const qsizetype from = text.size();
    text.resize(from + bytes.size());
    QChar* out = text.data() + from;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
#ifdef __SSE2__
    // The page is ASCII below 128, as most of a Portuguese text is: sixteen bytes become
    // those characters together, and the few bytes above it are looked up after.
    const __m128i zero = _mm_setzero_si128();
    for (; end - p >= 16; p += 16, out += 16) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(sixteen, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(sixteen, zero));
        for (unsigned high = unsigned(_mm_movemask_epi8(sixteen)); high != 0; high &= high - 1) {
            const int i = __builtin_ctz(high);
            out[i] = QChar(western[static_cast<unsigned char>(p[i])]);
        }
    }
#endif
    for (; p < end; ++p)
        *out++ = QChar(western[static_cast<unsigned char>(*p)]);
}

}  // namespace richtext
