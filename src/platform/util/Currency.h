// Money as the databases store it: a 64-bit integer of ten-thousandths.
// Never binary floating point for amounts; rounding to cents is explicit.
#pragma once

#include <QString>
#include <compare>
#include <cstdint>

namespace util {

class Exact;

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t raw) { Currency c; c.raw_ = raw; return c; }
    static constexpr Currency fromInteger(int64_t units) { return fromRaw(units * kScale); }
    // The decimal the double was stored from, to the ten-thousandth, halves to even.
    static Currency fromDouble(double value);
    // THE rounding of money: the exact value to the cent, halves to the even cent
    // (ABNT NBR 5891), done once, on the unrounded operands' result.
    static Currency cents(const Exact& value);
    // "1234.5678", "1.234,56", "-0,5", "R$ 10,00"; throws std::invalid_argument on anything else.
    static Currency parse(const QString& text);
    // Stored NUMERIC(p, scale) raw values.
    static Currency fromScaled(int64_t value, int scale);

    constexpr int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / kScale; }
    int64_t toScaled(int scale) const;   // rounds halves to even when scale < 4

    Currency roundedToCents() const;         // `cents` of this value
    Currency rounded(int decimals) const;    // half to even, 0..4 decimals

    // "1234.56" with a dot and no grouping, for storage and interchange.
    QString toPlainString(int decimals = 2) const;
    // "1.234,56", the Brazilian display format.
    QString toBrazilian(int decimals = 2) const;

    constexpr Currency operator-() const { return fromRaw(-raw_); }
    constexpr Currency operator+(Currency o) const { return fromRaw(raw_ + o.raw_); }
    constexpr Currency operator-(Currency o) const { return fromRaw(raw_ - o.raw_); }
    Currency& operator+=(Currency o) { raw_ += o.raw_; return *this; }
    Currency& operator-=(Currency o) { raw_ -= o.raw_; return *this; }
    // Products and quotients keep four decimals, halves to even: unit prices and rates.
    // An amount computed from several operands is `cents` of their `Exact` result.
    Currency operator*(Currency o) const;
    Currency operator*(int64_t n) const { return fromRaw(raw_ * n); }
    Currency operator/(Currency o) const;   // throws std::domain_error on zero
    Currency operator/(int64_t n) const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool isZero() const { return raw_ == 0; }

private:
    int64_t raw_ = 0;
};

// Holds the product of two amounts exactly; a compiler extension, hence __extension__.
__extension__ typedef __int128 Int128;

// Integer division of a by b rounding the halves to even.
int64_t divideHalfEven(Int128 a, Int128 b);

}  // namespace util

// `Currency::cents` takes what `Exact` computes; every user of money has both.
#include "platform/util/Exact.h"
