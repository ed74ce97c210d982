/*
 * Does money arithmetic on an integer count of ten-thousandths. The operators, cents and the scale
 * conversions round through divideHalfEven, which works in 128 bits and checks that the result
 * fits 64 before narrowing; parse rounds by itself, from the digits of the text. The two text
 * formatters round first, then split the magnitude into whole units and decimals and put the sign
 * in front last.
 */
#include "platform/util/Currency.h"

#include "platform/util/Exact.h"

#include <cmath>
#include <stdexcept>

namespace util {

int64_t divideHalfEven(Int128 a, Int128 b)
{
    if (b == 0)
        throw std::domain_error("Divisão por zero");
    if (b < 0) {
        a = -a;
        b = -b;
    }
    // C++ division truncates toward zero, so a negative remainder is shifted to make q the floor.
    // For -5 / 2, q is -2 and r is -1, then -3 and 1; the tie on an odd q adds one and gives -2.
    Int128 q = a / b;
    Int128 r = a % b;
    if (r < 0) {
        r += b;
        q -= 1;
    }
    // q is now floor(a / b) and 0 <= r < b.
    if (2 * r > b || (2 * r == b && (q & 1) != 0))
        q += 1;
    if (q > INT64_MAX || q < INT64_MIN)
        throw std::overflow_error("Valor fora do intervalo");
    return static_cast<int64_t>(q);
}

Currency Currency::fromDouble(double value)
{
    return Exact(value).toCurrency();
}

Currency Currency::cents(const Exact& value)
{
    Int128 hundredths;
    if (__builtin_mul_overflow(value.numerator(), Int128(100), &hundredths))
        throw std::overflow_error("Valor fora do intervalo");
    // The quotient is a count of cents, and 100 turns it into ten-thousandths: 10.125 gives
    // 1012.5, rounded to the even 1012 and stored as 101200.
    return fromRaw(divideHalfEven(hundredths, value.denominator()) * 100);
}

Currency Currency::fromScaled(int64_t value, int scale)
{
    if (scale == 4)
        return fromRaw(value);
    if (scale < 4) {
        int64_t f = 1;
        for (int i = scale; i < 4; ++i)
            f *= 10;
        return fromRaw(value * f);
    }
    Int128 d = 1;
    for (int i = 4; i < scale; ++i)
        d *= 10;
    return fromRaw(divideHalfEven(value, d));
}

int64_t Currency::toScaled(int scale) const
{
    if (scale >= 4) {
        int64_t f = 1;
        for (int i = 4; i < scale; ++i)
            f *= 10;
        return raw_ * f;
    }
    int64_t d = 1;
    for (int i = scale; i < 4; ++i)
        d *= 10;
    return divideHalfEven(raw_, d);
}

Currency Currency::parse(const QString& input)
{
    QString t = input.trimmed();
    if (t.startsWith(QStringLiteral("R$")))
        t = t.mid(2).trimmed();
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t = t.mid(1).trimmed();
    }
    // A comma is the decimal separator when present; dots before it group thousands.
    QString integerPart, fraction;
    const int comma = t.lastIndexOf(u',');
    if (comma >= 0) {
        integerPart = t.left(comma);
        fraction = t.mid(comma + 1);
        integerPart.remove(u'.');
    } else {
        const int dot = t.lastIndexOf(u'.');
        const bool grouping = t.count(u'.') > 1;   // "1.234.567"; a single dot is a decimal point
        if (dot >= 0 && !grouping) {
            integerPart = t.left(dot);
            fraction = t.mid(dot + 1);
        } else {
            integerPart = t;
            integerPart.remove(u'.');
        }
    }
    if (integerPart.isEmpty() && fraction.isEmpty())
        throw std::invalid_argument("valor inválido");
    for (QChar c : integerPart + fraction)
        if (!c.isDigit())
            throw std::invalid_argument("valor inválido");
    // Fourteen digits times kScale stay under 10^18 even with the decimals added, so raw fits in
    // int64_t.
    if (integerPart.size() > 14)
        throw std::invalid_argument("valor fora do intervalo");
    int64_t units = integerPart.isEmpty() ? 0 : integerPart.toLongLong();
    QString frac = fraction.left(4).leftJustified(4, u'0');
    int64_t raw = units * kScale + frac.toLongLong();
    if (fraction.size() > 4) {
        // Digits past the fourth decide the rounding of the last kept one.
        const QString rest = fraction.mid(4);
        const int first = rest[0].digitValue();
        const bool beyond = rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        // Half to even on the digits: 0,00015 keeps 1 and, being odd on an exact tie, becomes 2,
        // while 0,00005 stays 0. The sign is applied afterwards, so negative amounts round alike.
        if (first > 5 || (first == 5 && (beyond || (raw & 1))))
            raw += 1;
    }
    return fromRaw(negative ? -raw : raw);
}

Currency Currency::roundedToCents() const
{
    return cents(Exact(*this));
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    int64_t d = 1;
    for (int i = decimals; i < 4; ++i)
        d *= 10;
    return fromRaw(divideHalfEven(raw_, d) * d);
}

Currency Currency::operator*(Currency o) const
{
    // Two scaled factors carry kScale twice, and one is divided out: 1.5 * 0.3333 is 15000 * 3333
    // / 10000 = 4999.5, rounded to 5000, or 0.5000.
    return fromRaw(divideHalfEven(Int128(raw_) * o.raw_, kScale));
}

Currency Currency::operator/(Currency o) const
{
    if (o.raw_ == 0)
        throw std::domain_error("Divisão por zero");
    // Scaling up before dividing keeps the four decimals: 1 / 3 becomes 100000000 / 30000, rounded
    // to 3333, or 0.3333.
    return fromRaw(divideHalfEven(Int128(raw_) * kScale, o.raw_));
}

Currency Currency::operator/(int64_t n) const
{
    return fromRaw(divideHalfEven(raw_, n));
}

QString Currency::toPlainString(int decimals) const
{
    // Rounding first lets a carry reach the units: 1.999 to two decimals becomes 2.00. The sign is
    // read from the rounded value, so -0.001 prints 0.00 without a minus.
    const Currency r = rounded(decimals);
    const int64_t a = r.raw_ < 0 ? -r.raw_ : r.raw_;
    QString s = QString::number(a / kScale);
    if (decimals > 0)
        s += QStringLiteral(".") + QString::number(a % kScale).rightJustified(4, u'0').left(decimals);
    return (r.raw_ < 0 ? QStringLiteral("-") : QStringLiteral("")) + s;
}

QString Currency::toBrazilian(int decimals) const
{
    const Currency r = rounded(decimals);
    const int64_t a = r.raw_ < 0 ? -r.raw_ : r.raw_;
    QString units = QString::number(a / kScale);
    // Going from right to left keeps the remaining positions valid after an insert: 1234567 gets
    // dots at 4 and then at 1.
    for (int i = units.size() - 3; i > 0; i -= 3)
        units.insert(i, u'.');
    if (decimals > 0)
        units += QStringLiteral(",") + QString::number(a % kScale).rightJustified(4, u'0').left(decimals);
    return (r.raw_ < 0 ? QStringLiteral("-") : QStringLiteral("")) + units;
}

}  // namespace util
