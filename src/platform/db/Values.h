// Conversions between the values fields hold and what callers pass in. Internal.
#pragma once

#include <QVariant>
#include <optional>

#include "platform/db/FieldType.h"
#include "platform/util/Currency.h"
#include "platform/util/Exact.h"

namespace db::values {

bool isNull(const QVariant& v);
bool isCurrency(const QVariant& v);
bool isInteger(const QVariant& v);   // any of the integer types, signed or not
util::Currency toCurrency(const QVariant& v);   // 0 for null or text that is no number
// The decimal the value holds or was stored from, for money computed from it; 0 likewise.
util::Exact toExact(const QVariant& v);
// A stored amount at its cents: Currency::cents of that decimal.
util::Currency toCents(const QVariant& v);
double toDouble(const QVariant& v);
qint64 toLargeInt(const QVariant& v);

// The value in the form a field of `type` holds; nothing when it cannot be converted.
std::optional<QVariant> coerce(FieldType type, const QVariant& v);

// Plain text: numbers with a dot, dates dd/mm/yyyy.
QString plainText(FieldType type, const QVariant& v);
// Display text without a format: numbers with a decimal comma.
QString displayText(FieldType type, const QVariant& v, int scale);

// Locate and lookup comparison.
bool matches(const QVariant& stored, const QVariant& wanted, bool caseInsensitive, bool partial);

}  // namespace db::values
