/*
 * Computes with fractions of two Int128 integers, so that decimal operands add, multiply and
 * divide without loss. Doubles and text both go through fromText, which works out digits and a
 * power of ten; that pair, Currency values and the results of sums and products all end in make,
 * which brings them to lowest terms with a positive denominator. Equality, ordering, negation and
 * division rely on that form. Sums and products are checked and throw when they do not fit.
 */
#include "platform/util/Exact.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace util {
namespace {

// No operand the system stores carries more places; digits past them are what binary
// arithmetic left in a DOUBLE PRECISION column.
constexpr int kMaxOperandDecimals = 10;

[[noreturn]] void foraDoIntervalo()
{
    throw std::overflow_error("Valor fora do intervalo");
}

// Signed overflow is undefined in C++, so the builtin does the multiplication and reports whether
// the result fitted.
Int128 mul(Int128 a, Int128 b)
{
    Int128 r;
    if (__builtin_mul_overflow(a, b, &r))
        foraDoIntervalo();
    return r;
}

Int128 add(Int128 a, Int128 b)
{
    Int128 r;
    if (__builtin_add_overflow(a, b, &r))
        foraDoIntervalo();
    return r;
}

// Euclid's algorithm on the absolute values. With a zero numerator it returns the denominator, so
// make turns 0/100 into 0/1 and there is one form of zero.
Int128 gcd(Int128 a, Int128 b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// Throws through mul once the power no longer fits; n of zero or less gives 1.
Int128 pow10(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p = mul(p, 10);
    return p;
}

}  // namespace

Exact Exact::make(Int128 num, Int128 den)
{
    if (den == 0)
        throw std::domain_error("Divisão por zero");
    // The sign moves to the numerator, 3/-4 becoming -3/4; operator< would give the wrong order
    // with a negative denominator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Int128 g = gcd(num, den);
    Exact e;
    e.num_ = g > 1 ? num / g : num;
    e.den_ = g > 1 ? den / g : den;
    return e;
}

// The raw value counts units of 1/kScale: 12.50 is 125000/10000, kept as 25/2.
Exact::Exact(Currency value) : Exact(make(value.raw(), Currency::kScale)) {}

Exact::Exact(double value)
{
    if (!std::isfinite(value))
        throw std::invalid_argument("valor inválido");
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double:
    // "0.1", not its long binary expansion. It may choose exponent form, as in "1e-05", which
    // fromText therefore accepts.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    *this = fromText(std::string_view(buffer, size_t(r.ptr - buffer)));
}

// Digits with an optional sign, one decimal separator and an optional exponent.
Exact Exact::fromText(std::string_view text)
{
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    Int128 digits = 0;
    int decimals = 0;
    bool point = false, any = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        const char c = text[i];
        if (c == '.' || c == ',') {
            if (point)
                throw std::invalid_argument("valor inválido");
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw std::invalid_argument("valor inválido");
        any = true;
        // The separator is left out of digits and only counted in decimals: "-0,015" gives 15 with
        // 3 decimals, hence -15/1000, reduced to -3/200.
        digits = add(mul(digits, 10), c - '0');
        if (point)
            ++decimals;
    }
    if (!any)
        throw std::invalid_argument("valor inválido");
    int exponent = 0;
    if (i < text.size()) {
        std::string_view e = text.substr(i + 1);
        // from_chars takes no leading plus sign, but to_chars writes one, as in "1e+23".
        if (e.starts_with('+'))
            e.remove_prefix(1);
        const auto r = std::from_chars(e.data(), e.data() + e.size(), exponent);
        if (r.ec != std::errc() || r.ptr != e.data() + e.size())
            throw std::invalid_argument("valor inválido");
    }
    // The exponent moves the decimal point: "1.5e3" has digits 15 and 1 - 3 = -2 decimals, so the
    // digits grow to 1500 and decimals returns to 0.
    decimals -= exponent;
    if (decimals < 0) {
        digits = mul(digits, pow10(-decimals));
        decimals = 0;
    }
    if (negative)
        digits = -digits;
    // 0.30000000000000004 has 17 decimals; dividing its digits by 10^7 leaves 3000000000 over
    // 10^10, which make reduces to 3/10.
    if (decimals > kMaxOperandDecimals) {
        digits = divideHalfEven(digits, pow10(decimals - kMaxOperandDecimals));
        decimals = kMaxOperandDecimals;
    }
    return make(digits, pow10(decimals));
}

// Spaces around the text are dropped; a thousands separator is refused, since "1.234,56" holds two
// separators.
Exact Exact::parse(const QString& text)
{
    const QByteArray t = text.trimmed().toLatin1();
    return fromText(std::string_view(t.constData(), size_t(t.size())));
}

Exact Exact::operator-() const
{
    Exact e = *this;
    e.num_ = -e.num_;
    return e;
}

Exact operator+(const Exact& a, const Exact& b)
{
    if (a.den_ == b.den_)
        return Exact::make(add(a.num_, b.num_), a.den_);
    // Uses the least common denominator to keep the products small: for 1/4 + 1/6, g is 2 and da
    // is 2, giving (1*3 + 1*2)/(2*6) = 5/12.
    const Int128 g = gcd(a.den_, b.den_);
    const Int128 da = a.den_ / g;
    return Exact::make(add(mul(a.num_, b.den_ / g), mul(b.num_, da)), mul(da, b.den_));
}

Exact operator-(const Exact& a, const Exact& b)
{
    return a + (-b);
}

Exact operator*(const Exact& a, const Exact& b)
{
    // Cross-reduced first, so that the intermediate stays as small as the result.
    const Int128 g1 = gcd(a.num_, b.den_);
    const Int128 g2 = gcd(b.num_, a.den_);
    // For 3/4 * 8/9, g1 is 3 and g2 is 4, which leaves 1*2 over 1*3.
    const Int128 n1 = g1 > 1 ? a.num_ / g1 : a.num_, d2 = g1 > 1 ? b.den_ / g1 : b.den_;
    const Int128 n2 = g2 > 1 ? b.num_ / g2 : b.num_, d1 = g2 > 1 ? a.den_ / g2 : a.den_;
    return Exact::make(mul(n1, n2), mul(d1, d2));
}

Exact operator/(const Exact& a, const Exact& b)
{
    if (b.num_ == 0)
        throw std::domain_error("Divisão por zero");
    Exact inverso;
    // Swapping the two parts keeps them in lowest terms, so make is not needed; the sign must
    // still go to the numerator, -2/3 becoming -3/2.
    inverso.num_ = b.num_ < 0 ? -b.den_ : b.den_;
    inverso.den_ = b.num_ < 0 ? -b.num_ : b.num_;
    return a * inverso;
}

// Cross-multiplying keeps the order because both denominators are positive. The products are
// checked, so even a comparison can throw.
bool operator<(const Exact& a, const Exact& b)
{
    return mul(a.num_, b.den_) < mul(b.num_, a.den_);
}

Currency Exact::toCurrency() const
{
    // 1/3 becomes 10000/3, rounded to 3333 units, that is 0.3333; a tie such as 0.00005 is half a
    // unit and goes to the even 0.
    return Currency::fromRaw(divideHalfEven(mul(num_, Currency::kScale), den_));
}

}  // namespace util
