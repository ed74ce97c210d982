/*
 * Feeds a printed value, either run fresh at each print or gathered over earlier accumulate()
 * calls. accumulate() adds to a count, a running sum or an extreme; result() reads them without
 * changing them, and value() formats the outcome with the mask. kind_ tells which of the sum
 * fields holds the current total, so accumulate() and result() must agree on it until reset()
 * clears the lot.
 */
#include "platform/report/Expression.h"

#include "platform/report/ValueFormat.h"
#include "platform/util/Currency.h"

namespace report {

QString Expression::value(RenderContext&) const { return formatValue(result(), mask); }

QVariant Expression::result() const
{
    switch (aggregate) {
    case Aggregate::None:
        return expression ? expression() : QVariant();
    case Aggregate::Count:
        return count_;
    case Aggregate::Minimum:
    case Aggregate::Maximum:
        return extreme_;
    case Aggregate::Sum:
    case Aggregate::Average:
        break;
    }
    if (aggregate == Aggregate::Average) {
        // Nothing counted yet gives an empty result instead of a division by zero.
        if (count_ == 0)
            return {};
        if (kind_ == Kind::Money)
            return QVariant::fromValue(util::Currency::fromRaw(money_) / count_);
        // Whole numbers are divided as doubles: 1 and 2 average 1.5, not 1.
        return (kind_ == Kind::Integer ? double(integer_) : real_) / double(count_);
    }
    switch (kind_) {
    case Kind::Integer: return integer_;
    case Kind::Money: return QVariant::fromValue(util::Currency::fromRaw(money_));
    case Kind::Real: return real_;
    // Nothing has been summed: 0 when accumulate() never ran, empty when it ran but yielded no
    // value to add.
    default: return count_ == 0 ? QVariant(0) : QVariant();
    }
}

void Expression::accumulate()
{
    if (aggregate == Aggregate::None)
        return;
    ++count_;
    if (aggregate == Aggregate::Count || !expression)
        return;
    const QVariant v = expression();
    if (v.isNull() || !v.isValid())
        return;
    if (aggregate == Aggregate::Minimum || aggregate == Aggregate::Maximum) {
        // The first value seeds the extreme, since an empty variant is no basis for a comparison.
        // Later ties keep the earlier value.
        if (!extreme_.isValid()) {
            extreme_ = v;
            return;
        }
        const auto order = QVariant::compare(v, extreme_);
        if ((aggregate == Aggregate::Minimum && order == QPartialOrdering::Less)
            || (aggregate == Aggregate::Maximum && order == QPartialOrdering::Greater))
            extreme_ = v;
        return;
    }
    // Money stays exact; whole numbers stay whole; anything else adds as a real.
    if (isMoneyValue(v) && (kind_ == Kind::None || kind_ == Kind::Money)) {
        kind_ = Kind::Money;
        money_ += v.value<util::Currency>().raw();
    } else if (isIntegerValue(v) && (kind_ == Kind::None || kind_ == Kind::Integer)) {
        kind_ = Kind::Integer;
        integer_ += v.toLongLong();
    } else {
        // The sum so far moves into real_ before the new value joins it: an integer total of 3
        // followed by 0.5 gives 3.5. From then on kind_ stays Real until reset().
        if (kind_ == Kind::Integer)
            real_ = double(integer_);
        else if (kind_ == Kind::Money)
            real_ = util::Currency::fromRaw(money_).toDouble();
        kind_ = Kind::Real;
        real_ += isMoneyValue(v) ? v.value<util::Currency>().toDouble() : v.toDouble();
    }
}

void Expression::reset()
{
    kind_ = Kind::None;
    count_ = 0;
    integer_ = 0;
    money_ = 0;
    real_ = 0;
    extreme_ = QVariant();
}

}  // namespace report
