#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace richtext {

namespace {
namespace WS_UNIDADE {

// What a byte of the source starts, looked up at once: most of a note is text.
enum class Byte : unsigned char { Text, LineBreak, GroupStart, GroupEnd, Backslash };

constexpr auto kByteKinds = [] {
    std::array<Byte, 256> kinds{};
    for (unsigned char c : {'\r', '\n', '\0'})
        kinds[c] = Byte::LineBreak;
    kinds['{'] = Byte::GroupStart;
    kinds['}'] = Byte::GroupEnd;
    kinds['\\'] = Byte::Backslash;
    return kinds;
}();
Byte byteKind(char c) { return kByteKinds[static_cast<unsigned char>(c)]; }

// Where the text that starts at p ends: at the first byte that is no text, or at end.
// Text is most of a note: sixteen bytes are looked at together where the processor can.
const char* textEnd(const char* p, const char* end)
{
#ifdef __SSE2__
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i zero = _mm_setzero_si128();
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)),
                                            _mm_cmpeq_epi8(bytes, zero));
        const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close)),
                                           _mm_cmpeq_epi8(bytes, backslash));
        const int found = _mm_movemask_epi8(_mm_or_si128(breaks, marks));
        if (found != 0)
            return p + __builtin_ctz(unsigned(found));
    }
#endif
    while (p < end && byteKind(*p) == Byte::Text)
        ++p;
    return p;
}

bool isLetter(char c) { return unsigned((c | 0x20) - 'a') < 26u; }
bool isDigit(char c) { return unsigned(c - '0') < 10u; }

constexpr auto kHexValues = [] {
    std::array<signed char, 256> values{};
    values.fill(-1);
    for (int c = 0; c < 10; ++c)
        values['0' + c] = static_cast<signed char>(c);
    for (int c = 0; c < 6; ++c) {
        values['a' + c] = static_cast<signed char>(10 + c);
        values['A' + c] = static_cast<signed char>(10 + c);
    }
    return values;
}();
int hexValue(char c) { return kHexValues[static_cast<unsigned char>(c)]; }

// The value of the escape \'hh at p, or -1 when p holds no sound escape.
int escapedByte(const char* p, const char* end)
{
    if (end - p < 4 || p[0] != '\\' || p[1] != '\'')
        return -1;
    const int high = hexValue(p[2]);
    const int low = hexValue(p[3]);
    return high >= 0 && low >= 0 ? high * 16 + low : -1;
}

// The format limits words to 32 letters and numbers to a signed 16-bit or 32-bit value;
// longer runs are read but clamped so that hostile input cannot overflow.
constexpr int kMaxWordLetters = 32;
constexpr int kMaxDigits = 10;

// Reads the control word whose letters start at start; after is set past it, and past
// the bytes of \binN.
RtfToken readWord(const char* start, const char* end, const char*& after)
{
    const char* p = start + 1;
    while (p < end && isLetter(*p))
        ++p;
    RtfToken token{RtfToken::ControlWord};
    // Letters past the limit belong to no word we know.
    token.word = QByteArrayView(start, std::min<qsizetype>(p - start, kMaxWordLetters));
    bool negative = false;
    if (end - p > 1 && *p == '-' && isDigit(p[1])) {
        negative = true;
        ++p;
    }
    if (p < end && isDigit(*p)) {
        qint64 value = 0;
        int digits = 0;
        for (; p < end && isDigit(*p); ++p)
            if (digits++ < kMaxDigits)
                value = value * 10 + (*p - '0');
        value = std::min<qint64>(value, std::numeric_limits<int>::max());
        token.parameter = int(negative ? -value : value);
        token.hasParameter = true;
    }
    if (p < end && *p == ' ')
        ++p;
    if (token.hasParameter && token.word.size() == 3 && start[0] == 'b' && start[1] == 'i' && start[2] == 'n') {
        const qsizetype length = std::clamp<qsizetype>(token.parameter, 0, end - p);
        token.kind = RtfToken::Binary;
        token.word = QByteArrayView(p, length);
        p += length;
    }
    after = p;
    return token;
}

}  // namespace WS_UNIDADE
}  // namespace

RtfToken RtfTokenizer::next()
{
    using namespace WS_UNIDADE;
    const char* const begin = data_.data();
    const char* const end = begin + data_.size();
    for (const char* p = begin + pos_; p < end;) {
        switch (byteKind(*p)) {
        case Byte::LineBreak:
            ++p;   // line breaks in the source carry no meaning
            continue;
        case Byte::GroupStart:
            pos_ = p + 1 - begin;
            return {RtfToken::GroupStart};
        case Byte::GroupEnd:
            pos_ = p + 1 - begin;
            return {RtfToken::GroupEnd};
        case Byte::Text: {
            const char* const start = p;
            p = textEnd(p + 1, end);
            pos_ = p - begin;
            RtfToken token{RtfToken::Text};
            token.word = QByteArrayView(start, p - start);
            return token;
        }
        case Byte::Backslash:
            break;
        }
        // A control word or symbol.
        if (++p == end)
            break;
        const char c = *p++;
        if (isLetter(c)) {
            RtfToken token = readWord(p - 1, end, p);
            pos_ = p - begin;
            return token;
        }
        if (c == '\'') {
            if (const int byte = escapedByte(p - 2, end); byte >= 0) {
                pos_ = p + 2 - begin;
                RtfToken token{RtfToken::HexByte};
                token.byte = static_cast<unsigned char>(byte);
                return token;
            }
            if (p < end && hexValue(*p) >= 0)
                ++p;
            continue;   // a broken escape is dropped, the text after it kept
        }
        pos_ = p - begin;
        RtfToken token{RtfToken::ControlSymbol};
        // A backslash before a line break is the old spelling of \par.
        token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
        return token;
    }
    pos_ = data_.size();
    return {};
}

QByteArrayView RtfTokenizer::extendTextRun(QByteArrayView first, QByteArray& buffer)
{
    using namespace WS_UNIDADE;
    const char* const begin = data_.data();
    const char* const end = begin + data_.size();
    const char* p = begin + pos_;
    // Most text ends at a control word: then there is nothing to join.
    if (p == end || byteKind(*p) == Byte::GroupStart || byteKind(*p) == Byte::GroupEnd
        || (byteKind(*p) == Byte::Backslash && escapedByte(p, end) < 0))
        return first;
    // The buffer keeps its size between runs, so that its room is asked for once and a
    // run is written straight into it; the run is the buffer's first bytes.
    qsizetype used = 0;
    const auto room = [&buffer, &used](qsizetype bytes) {
        if (used + bytes > buffer.size())
            buffer.resize(std::max(2 * buffer.size(), used + bytes + 256));
        return buffer.data() + used;
    };
    std::copy(first.begin(), first.end(), room(first.size()));
    used = first.size();
    while (p < end) {
        const Byte kind = byteKind(*p);
        if (kind == Byte::Text) {
            const char* const start = p;
            p = textEnd(p + 1, end);
            std::copy(start, p, room(p - start));
            used += p - start;
        } else if (kind == Byte::LineBreak) {
            ++p;
        } else if (const int byte = kind == Byte::Backslash ? escapedByte(p, end) : -1; byte >= 0) {
            *room(1) = char(byte);
            ++used;
            p += 4;
        } else {
            break;
        }
    }
    pos_ = p - begin;
    return QByteArrayView(buffer.constData(), used);
}

int RtfTokenizer::wordsAhead(std::string_view counted, std::string_view stop) const
{
    using namespace WS_UNIDADE;
    int count = 0;
    const qsizetype size = data_.size();
    for (qsizetype i = pos_; i + 1 < size; ++i) {
        if (data_[i] != '\\')
            continue;
        if (!isLetter(data_[i + 1])) {
            ++i;   // \\, \{, \' ...: not a word
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && isLetter(data_[end]))
            ++end;
        const std::string_view word(data_.data() + i + 1, std::size_t(end - i - 1));
        if (word == counted)
            ++count;
        else if (word == stop)
            break;
        i = end - 1;
    }
    return count;
}

}  // namespace richtext
