// A computed value: the expression runs at each print. As an aggregate it adds up the
// value each time its master band prints (the detail by default) and shows the total,
// reset after it printed when resetAfterPrint is set (group and page totals).
#pragma once

#include <QVariant>
#include <functional>

#include "platform/report/TextControl.h"

namespace report {

enum class Aggregate { None, Sum, Count, Average, Minimum, Maximum };

class Expression : public TextControl {
public:
    Expression(Band& band, const QRectF& geometry, std::function<QVariant()> expression = {},
               QString mask = {})
        : TextControl(band, geometry), expression(std::move(expression)), mask(std::move(mask))
    {
    }

    std::function<QVariant()> expression;
    QString mask;
    Aggregate aggregate = Aggregate::None;
    Band* master = nullptr;        // the band whose prints are added up; null: the detail
    bool resetAfterPrint = false;

    QString value(RenderContext& context) const override;
    // The expression's value, or the aggregate so far.
    QVariant result() const;

    // Called by the engine.
    void accumulate();
    void reset();

private:
    enum class Kind { None, Integer, Money, Real, Other };
    Kind kind_ = Kind::None;
    qint64 count_ = 0;
    qint64 integer_ = 0;
    qint64 money_ = 0;   // raw ten-thousandths
    double real_ = 0;
    QVariant extreme_;
};

}  // namespace report
