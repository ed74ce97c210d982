/*
 * Chooses the display text by the value's type: money and whole numbers first, then floating point
 * and the date types, and plain toString() for the rest, which ignores the mask. A mask sends
 * numbers to util::formatFloat and dates or times to util::formatDateTimePattern.
 */
#include "platform/report/ValueFormat.h"

#include <QDateTime>

#include "platform/db/Values.h"
#include "platform/util/BrFormat.h"
#include "platform/util/Currency.h"

namespace report {

bool isIntegerValue(const QVariant& value) { return db::values::isInteger(value); }

bool isMoneyValue(const QVariant& value) { return value.metaType() == QMetaType::fromType<util::Currency>(); }

QString formatValue(const QVariant& value, const QString& mask)
{
    // A null number would otherwise convert to 0 and print as one.
    if (!value.isValid() || value.isNull())
        return {};
    // Tested ahead of the switch because a registered type gets its id at run time and cannot be a
    // case label.
    if (isMoneyValue(value)) {
        const auto c = value.value<util::Currency>();
        return mask.isEmpty() ? c.toBrazilian(2) : util::formatFloat(mask, c.toDouble());
    }
    if (isIntegerValue(value))
        return mask.isEmpty() ? value.toString() : util::formatFloat(mask, value.toDouble());
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0,3.
        if (mask.isEmpty())
            return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
        return util::formatFloat(mask, value.toDouble());
    case QMetaType::QDate:
        return mask.isEmpty() ? util::formatDate(value.toDate())
                              : util::formatDateTimePattern(mask, QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QTime:
        // The pattern function takes a date and time, so a bare time is given a fixed day.
        return mask.isEmpty() ? util::formatTime(value.toTime())
                              : util::formatDateTimePattern(mask, QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!mask.isEmpty())
            return util::formatDateTimePattern(mask, dt);
        // Printed forms show no "00:00:00" nor "30/12/1899".
        return util::formatMoment(dt);
    }
    default:
        return value.toString();
    }
}

}  // namespace report
