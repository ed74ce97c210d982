/*
 * Converts the QVariants that fields hold to and from numbers, money and text. The to... functions
 * always give a result, falling back to 0 for null or unreadable text, whereas coerce reports a
 * value it cannot convert, so input goes through coerce when a refusal must be noticed. plainText
 * and displayText turn a stored value back into text, the second leaning on the first for the
 * types it does not format itself. matches compares by the type of the stored value. No state is
 * kept between calls.
 */
#include "platform/db/Values.h"

#include <cmath>

#include "platform/db/Param.h"
#include "platform/util/BrFormat.h"

namespace db::values {

// An invalid QVariant and a valid one holding a typed null count alike.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

bool isCurrency(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<util::Currency>();
}

// Bool is left out, so coerce has to name it separately where it accepts one.
bool isInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

namespace {

// The dot-decimal reading comes first, so "1.234" is a little over one and not a grouped thousand;
// only text it rejects reaches util::parseFloat.
std::optional<double> numberFromText(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok)
        return d;
    return util::parseFloat(t);
}

bool isNumeric(const QVariant& v)
{
    const int type = v.typeId();
    return isInteger(v) || type == QMetaType::Double || type == QMetaType::Float || isCurrency(v);
}

}  // namespace

util::Currency toCurrency(const QVariant& v)
{
    if (isNull(v))
        return {};
    if (isCurrency(v))
        return v.value<util::Currency>();
    // Floating types need their own case: the integer reading at the end would lose their
    // fraction. Bool ends there too, as 0 or 1.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return util::Currency::fromDouble(v.toDouble());
    case QMetaType::QString:
        try {
            return util::Currency::parse(v.toString().trimmed());
        } catch (const std::exception&) {
            return {};
        }
    default:
        return util::Currency::fromInteger(v.toLongLong());
    }
}

util::Exact toExact(const QVariant& v)
{
    if (isNull(v))
        return {};
    if (isCurrency(v))
        return util::Exact(v.value<util::Currency>());
    // Integers are taken before the double reading below, which could not hold every 64-bit value
    // exactly.
    if (isInteger(v))
        return util::Exact(static_cast<long long>(v.toLongLong()));
    if (v.typeId() == QMetaType::QString) {
        try {
            return util::Exact::parse(v.toString());
        } catch (const std::exception&) {
            return {};
        }
    }
    return util::Exact(v.toDouble());
}

util::Currency toCents(const QVariant& v)
{
    return util::Currency::cents(toExact(v));
}

double toDouble(const QVariant& v)
{
    if (isNull(v))
        return 0;
    if (isCurrency(v))
        return v.value<util::Currency>().toDouble();
    if (v.typeId() == QMetaType::QString)
        return numberFromText(v.toString()).value_or(0);
    return v.toDouble();
}

qint64 toLargeInt(const QVariant& v)
{
    if (isNull(v))
        return 0;
    // An amount loses its fraction here, while a double is rounded: 2.70 gives 2 as Currency and 3
    // as double.
    if (isCurrency(v))
        return v.value<util::Currency>().raw() / util::Currency::kScale;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Whole numbers are read directly so that long ones keep all their digits. Other text goes
        // through double and is rounded, "2.5" giving 3, and text that is no number gives 0.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : qint64(std::llround(numberFromText(v.toString()).value_or(0)));
    }
    return v.toLongLong();
}

// There are three outcomes: a converted value, an engaged optional holding a null QVariant (the
// field is cleared), and nullopt (the value is refused). A caller must test the optional itself
// before looking at the value.
std::optional<QVariant> coerce(FieldType type, const QVariant& v)
{
    if (isNull(v))
        return QVariant();
    const bool text = v.typeId() == QMetaType::QString;
    const QString s = text ? v.toString().trimmed() : QString();
    // Blank text clears a field of any type but String and Memo, which keep it as typed, spaces
    // included; s is the trimmed copy the other types read.
    if (text && s.isEmpty() && type != FieldType::String && type != FieldType::Memo)
        return QVariant();
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // Bytes stay bytes in a String field, while a Memo turns them into text below.
        if (v.typeId() == QMetaType::QByteArray && type == FieldType::String)
            return v;
        return QVariant(isCurrency(v) ? v.value<util::Currency>().toPlainString(4) : v.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        qint64 n = 0;
        if (text) {
            bool ok = false;
            // Text must be a whole number: "12.5" is refused here, although a double 12.5 is
            // accepted below and rounded to 13.
            n = s.toLongLong(&ok);
            if (!ok)
                return std::nullopt;
        } else if (isNumeric(v) || v.typeId() == QMetaType::Bool) {
            n = toLargeInt(v);
        } else {
            return std::nullopt;
        }
        if (type == FieldType::LargeInt)
            return QVariant(n);
        // SmallInt and Integer are both held as int, so int sets the bounds: 2147483648 is refused
        // instead of wrapping. LargeInt has already returned.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return QVariant(int(n));
    }
    case FieldType::Float:
        if (text) {
            auto d = numberFromText(s);
            return d ? std::optional<QVariant>(*d) : std::nullopt;
        }
        // A bool is not numeric here, so Float and Bcd refuse it although the integer types take
        // it.
        if (!isNumeric(v))
            return std::nullopt;
        return QVariant(toDouble(v));
    case FieldType::Bcd:
        if (text) {
            // Parsed here and not through toCurrency, which would turn unreadable text into 0 and
            // hide the refusal.
            try {
                return QVariant::fromValue(util::Currency::parse(s));
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
        if (!isNumeric(v))
            return std::nullopt;
        return QVariant::fromValue(toCurrency(v));
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDate)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().date());
        if (text) {
            auto d = util::parseDate(s);
            return d ? std::optional<QVariant>(*d) : std::nullopt;
        }
        return std::nullopt;
    case FieldType::Time:
        if (v.typeId() == QMetaType::QTime)
            return v;
        if (v.typeId() == QMetaType::QDateTime)
            return QVariant(v.toDateTime().time());
        if (text) {
            // Seconds are optional: "08:30" fails the first pattern and is read by the second as
            // 08:30:00.
            QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
            if (!t.isValid())
                t = QTime::fromString(s, QStringLiteral("HH:mm"));
            return t.isValid() ? std::optional<QVariant>(t) : std::nullopt;
        }
        return std::nullopt;
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        if (text) {
            // The fullest form is tried first, then a date alone, which gets midnight, and last a
            // time alone.
            if (auto dt = util::parseDateTime(s))
                return QVariant(*dt);
            if (auto d = util::parseDate(s))
                return QVariant(QDateTime(*d, QTime(0, 0)));
            // A time of day alone, as its box shows it: on the day times are kept on.
            for (const char* forma : {"HH:mm:ss", "HH:mm"})
                if (const QTime t = QTime::fromString(s, QLatin1String(forma)); t.isValid())
                    return QVariant(QDateTime(util::timeOfDayDate(), t));
            return std::nullopt;
        }
        return std::nullopt;
    case FieldType::Boolean:
        // Text is never refused: "S", "1" and "true" in any case are true, and all other text is
        // false.
        if (text)
            return QVariant(s == QLatin1String("S") || s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        return QVariant(v.toBool());
    case FieldType::Blob:
        // Text is stored as UTF-8, which is how plainText reads a Blob back.
        return QVariant(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8());
    case FieldType::Unknown:
        return v;
    }
    return v;
}

QString plainText(FieldType type, const QVariant& v)
{
    if (isNull(v))
        return {};
    switch (type) {
    case FieldType::Date:
        return util::formatDate(v.toDate());
    case FieldType::Time:
        return util::formatTime(v.toTime());
    case FieldType::DateTime:
        return util::formatDateTime(v.toDateTime());
    case FieldType::Bcd: {
        const util::Currency c = toCurrency(v);
        // The size test counts the dot and two decimals as 3: "12.5000" is cut to "12.50",
        // "12.3450" to "12.345", and "12.3456" stays whole.
        QString s = c.toPlainString(4);
        // Drop the trailing zeros of the four decimals, keeping at least two.
        while (s.endsWith(QLatin1Char('0')) && s.size() - s.indexOf(QLatin1Char('.')) > 3)
            s.chop(1);
        return s;
    }
    case FieldType::Float:
        // Fifteen significant digits hide binary residue: 0.1 + 0.2 shows as 0.3.
        return QString::number(v.toDouble(), 'g', 15);
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case FieldType::Blob:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QString displayText(FieldType type, const QVariant& v, int scale)
{
    if (isNull(v))
        return {};
    switch (type) {
    case FieldType::Bcd:
        // A scale of 0 or less means two decimals, and one above 4 is cut to 4.
        return toCurrency(v).toBrazilian(scale > 0 ? qMin(scale, 4) : 2);
    case FieldType::Float: {
        QString s = QString::number(v.toDouble(), 'g', 15);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    case FieldType::DateTime:
        return util::formatMoment(v.toDateTime());
    default:
        return plainText(type, v);
    }
}

// Null is found only by null. partial and caseInsensitive matter only when the stored value is
// text; then partial asks for a prefix, so "SIL" finds "SILVA".
bool matches(const QVariant& stored, const QVariant& wanted, bool caseInsensitive, bool partial)
{
    if (isNull(wanted))
        return isNull(stored);
    if (isNull(stored))
        return false;
    if (stored.typeId() == QMetaType::QString) {
        const QString s = stored.toString();
        const QString w = wanted.toString();
        const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return partial ? s.startsWith(w, cs) : s.compare(w, cs) == 0;
    }
    if (isNumeric(stored)) {
        // With money on either side both are compared as Currency, so binary fractions do not
        // decide equality.
        if (isCurrency(stored) || isCurrency(wanted))
            return toCurrency(stored) == toCurrency(wanted);
        if (stored.typeId() == QMetaType::Double || wanted.typeId() == QMetaType::Double || wanted.typeId() == QMetaType::QString)
            return toDouble(stored) == toDouble(wanted);
        // What remains is compared as 64-bit integers, since distinct values above 2^53 can become
        // equal as doubles.
        return stored.toLongLong() == wanted.toLongLong();
    }
    // A stored date ignores the time wanted, but a stored moment equals a wanted date only at
    // midnight: 14:00 on that day does not match.
    if (stored.typeId() == QMetaType::QDate && wanted.typeId() == QMetaType::QDateTime)
        return stored.toDate() == wanted.toDateTime().date();
    if (stored.typeId() == QMetaType::QDateTime && wanted.typeId() == QMetaType::QDate)
        return stored.toDateTime() == QDateTime(wanted.toDate(), QTime(0, 0));
    return stored == wanted;
}

}  // namespace db::values
