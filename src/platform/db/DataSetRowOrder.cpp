// Rows put in order by the program once the select is read (DataSet::setRowOrder).
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <numeric>

#include "platform/db/DataSetImpl.h"
#include "platform/db/Values.h"

namespace {
namespace WS_UNIDADE {

// How a key's values compare: whole numbers and moments as one integer each (a moment as
// the engine orders a timestamp, by its date and then its time of day), texts by their
// characters, anything else as QVariant compares it.
enum class Kind { Whole, Text, Other };

Kind kindOf(db::FieldType t)
{
    switch (t) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
    case db::FieldType::Boolean:
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime: return Kind::Whole;
    case db::FieldType::String:
    case db::FieldType::Memo: return Kind::Text;
    default: return Kind::Other;
    }
}

qint64 wholeOf(const QVariant& v)
{
    constexpr qint64 msPerDay = 86400000;
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime m = v.toDateTime();
        return m.date().toJulianDay() * msPerDay + m.time().msecsSinceStartOfDay();
    }
    case QMetaType::QDate: return v.toDate().toJulianDay() * msPerDay;
    case QMetaType::QTime: return v.toTime().msecsSinceStartOfDay();
    default: return v.toLongLong();
    }
}

struct Key {
    bool null = true;
    qint64 whole = 0;
    QString text;
    QVariant other;
};

Key keyOf(const QVariant& v, Kind kind)
{
    Key k;
    k.null = db::values::isNull(v);
    if (k.null)
        return k;
    switch (kind) {
    case Kind::Whole: k.whole = wholeOf(v); break;
    case Kind::Text: k.text = v.toString(); break;
    case Kind::Other: k.other = v; break;
    }
    return k;
}

// Negative, zero or positive as `a` comes before, with or after `b`; empty values first.
int compare(const Key& a, const Key& b, Kind kind)
{
    if (a.null || b.null)
        return int(b.null) - int(a.null);
    switch (kind) {
    case Kind::Whole: return a.whole < b.whole ? -1 : a.whole > b.whole ? 1 : 0;
    case Kind::Text: return a.text.compare(b.text);
    case Kind::Other: break;
    }
    const QPartialOrdering o = QVariant::compare(a.other, b.other);
    return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
}

}  // namespace WS_UNIDADE
}  // namespace

namespace db {

void DataSet::setRowOrder(const QString& fields)
{
    QStringList names;
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << f.trimmed();
    d->rowOrder = names;
}

QString DataSet::rowOrder() const
{
    return d->rowOrder.join(QLatin1Char(';'));
}

void DataSet::Impl::orderRows()
{
    namespace x = WS_UNIDADE;
    if (rowOrder.isEmpty())
        return;
    fetchAll();
    std::vector<int> fields;
    std::vector<x::Kind> kinds;
    for (const QString& name : rowOrder) {
        const Field& f = q.field(name);
        fields.push_back(f.index());
        kinds.push_back(x::kindOf(f.dataType()));
    }
    // Each row's keys read once: the sort compares them many times.
    const size_t width = fields.size();
    std::vector<x::Key> keys;
    keys.reserve(rows.size() * width);
    for (const Row& r : rows)
        for (size_t c = 0; c < width; ++c)
            keys.push_back(x::keyOf(r.values[size_t(fields[c])], kinds[c]));
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable: rows equal in every key keep the order the select gave them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t c = 0; c < width; ++c) {
            const int r = x::compare(keys[size_t(a) * width + c], keys[size_t(b) * width + c], kinds[c]);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    const int current = cur;
    std::deque<Row> sorted;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == current)
            cur = int(i);
        sorted.push_back(std::move(rows[size_t(order[i])]));
    }
    rows.swap(sorted);
    keyIndex.drop();
}

}  // namespace db
