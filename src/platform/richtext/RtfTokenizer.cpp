#include "platform/richtext/RtfTokenizer.h"

#include <array>
#include <limits>

namespace richtext {

namespace {
namespace WS_UNIDADE {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes a run of text stops at, looked up at once: most of a note is text.
constexpr auto kEndsText = [] {
    std::array<bool, 256> ends{};
    for (unsigned char c : {'\\', '{', '}', '\r', '\n', '\0'})
        ends[c] = true;
    return ends;
}();
bool endsText(char c) { return kEndsText[static_cast<unsigned char>(c)]; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The format limits words to 32 letters and numbers to a signed 16-bit or 32-bit value;
// longer runs are read but clamped so that hostile input cannot overflow.
constexpr int kMaxWordLetters = 32;
constexpr int kMaxDigits = 10;

}  // namespace WS_UNIDADE
}  // namespace

RtfToken RtfTokenizer::next()
{
    using namespace WS_UNIDADE;
    const qsizetype size = data_.size();
    while (pos_ < size) {
        const char c = data_[pos_];
        if (c == '\r' || c == '\n' || c == '\0') {
            ++pos_;   // line breaks in the source carry no meaning
            continue;
        }
        RtfToken token;
        if (c == '{') {
            ++pos_;
            token.kind = RtfToken::GroupStart;
            return token;
        }
        if (c == '}') {
            ++pos_;
            token.kind = RtfToken::GroupEnd;
            return token;
        }
        if (c == '\\')
            return readControl();
        const qsizetype start = pos_;
        while (pos_ < size && !endsText(data_[pos_]))
            ++pos_;
        token.kind = RtfToken::Text;
        token.word = data_.sliced(start, pos_ - start);
        return token;
    }
    return {};
}

int RtfTokenizer::rowsAhead() const
{
    using namespace WS_UNIDADE;
    int rows = 0;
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
        const QByteArrayView word = data_.sliced(i + 1, end - i - 1);
        if (word == "row")
            ++rows;
        else if (word == "par")
            break;
        i = end - 1;
    }
    return rows;
}

int RtfTokenizer::cellsAhead() const
{
    using namespace WS_UNIDADE;
    int cells = 0;
    const qsizetype size = data_.size();
    for (qsizetype i = pos_; i + 1 < size; ++i) {
        if (data_[i] != '\\')
            continue;
        if (!isLetter(data_[i + 1])) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && isLetter(data_[end]))
            ++end;
        const QByteArrayView word = data_.sliced(i + 1, end - i - 1);
        if (word == "cell")
            ++cells;
        else if (word == "row")
            break;
        i = end - 1;
    }
    return cells;
}

RtfToken RtfTokenizer::readControl()
{
    using namespace WS_UNIDADE;
    const qsizetype size = data_.size();
    RtfToken token;
    ++pos_;   // the backslash
    if (pos_ >= size)
        return {};
    const char c = data_[pos_];
    if (!isLetter(c)) {
        ++pos_;
        if (c == '\'') {
            const int high = pos_ < size ? hexValue(data_[pos_]) : -1;
            const int low = pos_ + 1 < size ? hexValue(data_[pos_ + 1]) : -1;
            if (high >= 0 && low >= 0) {
                pos_ += 2;
                token.kind = RtfToken::HexByte;
                token.byte = static_cast<unsigned char>(high * 16 + low);
                return token;
            }
            if (high >= 0)
                ++pos_;
            return next();   // a broken escape is dropped, the text after it kept
        }
        token.kind = RtfToken::ControlSymbol;
        // A backslash before a line break is the old spelling of \par.
        token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
        return token;
    }
    const qsizetype start = pos_;
    while (pos_ < size && isLetter(data_[pos_]) && pos_ - start < kMaxWordLetters)
        ++pos_;
    token.kind = RtfToken::ControlWord;
    token.word = data_.sliced(start, pos_ - start);
    while (pos_ < size && isLetter(data_[pos_]))
        ++pos_;   // letters past the limit belong to no word we know
    bool negative = false;
    if (pos_ + 1 < size && data_[pos_] == '-' && isDigit(data_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < size && isDigit(data_[pos_])) {
        qint64 value = 0;
        int digits = 0;
        while (pos_ < size && isDigit(data_[pos_])) {
            if (digits++ < kMaxDigits)
                value = value * 10 + (data_[pos_] - '0');
            ++pos_;
        }
        value = std::min<qint64>(value, std::numeric_limits<int>::max());
        token.parameter = int(negative ? -value : value);
        token.hasParameter = true;
    }
    if (pos_ < size && data_[pos_] == ' ')
        ++pos_;
    if (token.hasParameter && token.word.size() == 3 && token.word == "bin") {
        const qsizetype length = std::clamp<qsizetype>(token.parameter, 0, size - pos_);
        token.kind = RtfToken::Binary;
        token.word = data_.sliced(pos_, length);
        pos_ += length;
    }
    return token;
}

}  // namespace richtext
