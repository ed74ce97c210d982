// An amount while it is being computed: a fraction of two exact integers, built from
// decimal operands (stored NUMERICs, the decimal a stored DOUBLE PRECISION was written
// from, integer quantities), so that nothing is lost before the one rounding to cents
// (`Currency::cents`).
#pragma once

#include <string_view>

#include "platform/util/Currency.h"

namespace util {

class Exact {
public:
    Exact() = default;
    Exact(int value) : num_(value) {}
    Exact(long value) : num_(value) {}
    Exact(long long value) : num_(value) {}
    Exact(Currency value);
    // The shortest decimal that reads back as this double, that is, the decimal it was
    // stored from; operands carry at most ten decimals, the rest is binary noise.
    Exact(double value);
    // "1234.5678" or "-0,015"; throws std::invalid_argument on anything else.
    static Exact parse(const QString& text);

    Int128 numerator() const { return num_; }
    Int128 denominator() const { return den_; }

    Exact operator-() const;
    friend Exact operator+(const Exact& a, const Exact& b);
    friend Exact operator-(const Exact& a, const Exact& b);
    friend Exact operator*(const Exact& a, const Exact& b);
    friend Exact operator/(const Exact& a, const Exact& b);   // throws std::domain_error on zero
    Exact& operator+=(const Exact& o) { return *this = *this + o; }
    Exact& operator-=(const Exact& o) { return *this = *this - o; }
    Exact& operator*=(const Exact& o) { return *this = *this * o; }
    Exact& operator/=(const Exact& o) { return *this = *this / o; }
    friend bool operator==(const Exact& a, const Exact& b) { return a.num_ == b.num_ && a.den_ == b.den_; }
    friend bool operator<(const Exact& a, const Exact& b);
    friend bool operator>(const Exact& a, const Exact& b) { return b < a; }
    friend bool operator<=(const Exact& a, const Exact& b) { return !(b < a); }
    friend bool operator>=(const Exact& a, const Exact& b) { return !(a < b); }
    bool isZero() const { return num_ == 0; }

    // Rounded to `Currency`'s four places, halves to even: for unit prices, which keep their
    // places; amounts go through `Currency::cents`.
    Currency toCurrency() const;
    // For quantities and factors shown or stored as DOUBLE PRECISION; never for money.
    double toDouble() const { return double(static_cast<long double>(num_) / static_cast<long double>(den_)); }

private:
    static Exact make(Int128 num, Int128 den);
    static Exact fromText(std::string_view text);
    Int128 num_ = 0;
    Int128 den_ = 1;   // always positive, and prime to num_
};

}  // namespace util
