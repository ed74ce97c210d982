/*
 * Converts between Qt values and the raw message buffers of the Firebird client. For rows,
 * describe() records each column's type and offsets from the metadata, a fetch or execute fills
 * the buffer, and value() decodes one column at a time. For parameters, build() chooses a type for
 * each value, lays out a message or reuses the last one, and writes null flags and values into a
 * zeroed buffer. Blob contents travel apart from the message, which holds just their ids, so
 * value() and build() need a live attachment and transaction in the BlobContext when blobs are
 * involved.
 */
#include "platform/db/FbMessage.h"

#include <cstring>

#include "platform/util/BrFormat.h"

namespace db::fb {

using namespace Firebird;

namespace {

constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kMaxVarying = 32765;
constexpr int kJulianOfIscEpoch = 2400001;   // ISC dates count days from 17/11/1858

// The most bytes one character takes in a character set; describe() divides a column's byte length
// by it to get the size in characters.
unsigned bytesPerChar(unsigned charset)
{
    switch (charset) {
    case 4: return 4;    // UTF8
    case 3: return 3;    // UNICODE_FSS
    case 5: case 6: case 8: case 44: case 56: case 57: case 64: case 67: case 68: case 69:
        return 2;        // the double-byte Asian sets
    default: return 1;
    }
}

// ISC day 0 is Julian day 2400001, so day 40587 becomes 2440588, which is 1 January 1970.
QDate toDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kJulianOfIscEpoch);
}

// ISC times count tenths of a millisecond: 123456 becomes 12345 ms, or 00:00:12.345, and what is
// finer than a millisecond is dropped.
QTime toTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

ISC_DATE fromDate(const QDate& d)
{
    return ISC_DATE(d.toJulianDay() - kJulianOfIscEpoch);
}

// The reverse of toTime(): noon is 43200000 ms and is stored as 432000000.
ISC_TIME fromTime(const QTime& t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

// Copies the bytes instead of casting the pointer, because the buffer is a plain byte array and
// reading it through a T pointer would break the aliasing rules and could be misaligned.
template <typename T>
T load(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// Firebird keeps decimals as an integer with a negative scale. Raw 12345 with scale -2 becomes a
// Currency of 123.45; beyond four decimals the result is a double, so 1234567 with scale -6 gives
// about 1.234567.
QVariant scaled(qint64 raw, int scale)
{
    if (scale == 0)
        return raw;
    if (scale >= -4)
        return QVariant::fromValue(util::Currency::fromScaled(raw, -scale));
    double v = double(raw);
    for (int i = 0; i < -scale; ++i)
        v /= 10.0;
    return v;
}

}  // namespace

// Splits integers as scaled() does: scale 0 keeps the integer kind, one to four decimals make Bcd,
// more make Float. The two must agree, or a column's declared type would not match the values it
// returns.
FieldType fieldTypeOf(unsigned sqlType, int scale, int subType)
{
    switch (sqlType) {
    case SQL_TEXT:
    case SQL_VARYING: return FieldType::String;
    case SQL_SHORT: return scale == 0 ? FieldType::SmallInt : scale >= -4 ? FieldType::Bcd : FieldType::Float;
    case SQL_LONG: return scale == 0 ? FieldType::Integer : scale >= -4 ? FieldType::Bcd : FieldType::Float;
    case SQL_INT64: return scale == 0 ? FieldType::LargeInt : scale >= -4 ? FieldType::Bcd : FieldType::Float;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return scale < 0 && scale >= -4 ? FieldType::Bcd : FieldType::Float;
    case SQL_TYPE_DATE: return FieldType::Date;
    case SQL_TYPE_TIME: return FieldType::Time;
    case SQL_TIMESTAMP: return FieldType::DateTime;
    case SQL_BOOLEAN: return FieldType::Boolean;
    case SQL_BLOB: return subType == 1 ? FieldType::Memo : FieldType::Blob;
    default: return FieldType::Unknown;
    }
}

// ---------------------------------------------------------------- blobs

QByteArray readBlob(const BlobContext& ctx, const ISC_QUAD& id)
{
    Status status;
    // openBlob() takes a non-const pointer, so it gets a copy of the caller's id.
    ISC_QUAD blobId = id;
    IBlob* blob = ctx.attachment->openBlob(&status, ctx.transaction, &blobId, 0, nullptr);
    QByteArray out;
    try {
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            // A segment longer than the chunk arrives in pieces over several calls. Each piece is
            // appended as it comes, so segment boundaries leave no trace in the result.
            const int rc = blob->getSegment(&status, sizeof chunk, chunk, &got);
            if (rc == IStatus::RESULT_NO_DATA)
                break;
            out.append(chunk, qsizetype(got));
        }
        blob->close(&status);   // releases on success
    } catch (...) {
        blob->release();
        throw;
    }
    return out;
}

// Creates a new blob in the context's transaction and returns the id that goes into the message.
// 70000 bytes are sent as segments of 32768, 32768 and 4464; empty input sends no segment and
// gives an empty blob, not a null.
ISC_QUAD writeBlob(const BlobContext& ctx, const QByteArray& bytes)
{
    Status status;
    ISC_QUAD id{};
    IBlob* blob = ctx.attachment->createBlob(&status, ctx.transaction, &id, 0, nullptr);
    try {
        constexpr qsizetype kSegment = 32768;
        for (qsizetype at = 0; at < bytes.size(); at += kSegment) {
            const qsizetype n = qMin(kSegment, bytes.size() - at);
            blob->putSegment(&status, unsigned(n), bytes.constData() + at);
        }
        blob->close(&status);
    } catch (...) {
        // Reached when a segment or the close failed, so the reference is still held and has to be
        // let go before the error travels on.
        blob->release();
        throw;
    }
    return id;
}

// ---------------------------------------------------------------- output

OutputMessage::~OutputMessage()
{
    reset();
}

void OutputMessage::reset()
{
    // The pointer is nulled as it is released, so a second reset or the destructor does not
    // release it again.
    if (metadata_)
        std::exchange(metadata_, nullptr)->release();
    layout_.clear();
    columns_.clear();
    buffer_.clear();
    hasBlobs_ = false;
}

void OutputMessage::describe(IMessageMetadata* metadata)
{
    reset();
    if (!metadata)
        return;
    // The reference is stored before the metadata is queried: if a later call throws, the next
    // reset() or the destructor still releases it.
    metadata->addRef();
    metadata_ = metadata;
    Status status;
    const unsigned n = metadata->getCount(&status);
    layout_.resize(n);
    columns_.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        OutputColumn& c = layout_[i];
        // The lowest bit of a Firebird type code only marks the column as nullable. It is cleared
        // so that the comparisons and switches on the type match.
        c.type = metadata->getType(&status, i) & ~1u;
        c.scale = metadata->getScale(&status, i);
        c.length = metadata->getLength(&status, i);
        c.charset = metadata->getCharSet(&status, i);
        c.subType = metadata->getSubType(&status, i);
        c.offset = metadata->getOffset(&status, i);
        c.nullOffset = metadata->getNullOffset(&status, i);
        hasBlobs_ = hasBlobs_ || c.type == SQL_BLOB;

        ColumnInfo& info = columns_[i];
        info.name = QString::fromUtf8(metadata->getAlias(&status, i));
        info.relation = QString::fromUtf8(metadata->getRelation(&status, i));
        info.column = QString::fromUtf8(metadata->getField(&status, i));
        if (info.name.isEmpty())
            info.name = info.column;
        info.type = fieldTypeOf(c.type, c.scale, c.subType);
        // Text lengths are in bytes: a UTF8 column of 40 bytes has a size of 10 characters.
        info.size = (c.type == SQL_TEXT || c.type == SQL_VARYING) ? int(c.length / bytesPerChar(c.charset)) : int(c.length);
        // Turned into a count of decimals: the engine's -2 becomes 2.
        info.scale = -c.scale;
        info.nullable = metadata->isNullable(&status, i);
    }
    // Room for a single row, so the values of one row have to be read before the next is fetched
    // into it.
    buffer_.assign(metadata->getMessageLength(&status), 0);
}

bool OutputMessage::isNull(int column) const
{
    return load<short>(buffer_.data() + layout_[column].nullOffset) != 0;
}

// Needs a described message and a filled buffer, and does not check the column's range. A null
// gives an invalid QVariant; other values are decoded by the column's type.
QVariant OutputMessage::value(int column, const BlobContext& ctx) const
{
    const OutputColumn& c = layout_[column];
    const unsigned char* p = buffer_.data() + c.offset;
    if (load<short>(buffer_.data() + c.nullOffset) != 0)
        return QVariant();
    switch (c.type) {
    case SQL_TEXT: {
        // CHAR columns come blank-padded; the padding is not part of the value.
        const char* s = reinterpret_cast<const char*>(p);
        unsigned len = c.length;
        // Stops at zero, so a column of nothing but blanks gives an empty text, not a null.
        while (len > 0 && s[len - 1] == ' ')
            --len;
        if (c.charset == kCharsetOctets)
            return QByteArray(s, len);
        return QString::fromUtf8(s, len);
    }
    case SQL_VARYING: {
        // A varying value starts with a two-byte length, and the text follows it without padding;
        // bytes past that length are not part of the value.
        const unsigned short len = load<unsigned short>(p);
        const char* s = reinterpret_cast<const char*>(p + 2);
        if (c.charset == kCharsetOctets)
            return QByteArray(s, len);
        return QString::fromUtf8(s, len);
    }
    case SQL_SHORT:
        return c.scale == 0 ? QVariant(int(load<short>(p))) : scaled(load<short>(p), c.scale);
    case SQL_LONG:
        return c.scale == 0 ? QVariant(int(load<ISC_LONG>(p))) : scaled(load<ISC_LONG>(p), c.scale);
    case SQL_INT64:
        // With scale 0 this stays a 64-bit integer, while the two smaller integer types above come
        // out as int.
        return scaled(load<ISC_INT64>(p), c.scale);
    case SQL_FLOAT:
        return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        const double v = load<double>(p);
        if (c.scale < 0 && c.scale >= -4)
            return QVariant::fromValue(util::Currency::fromDouble(v));
        return v;
    }
    case SQL_TYPE_DATE:
        return toDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return toTime(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return QDateTime(toDate(ts.timestamp_date), toTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN:
        return bool(*p);
    case SQL_BLOB: {
        // The row holds only the blob's id. The contents are fetched here, anew at each call, so
        // the transaction in ctx must still be able to see the blob.
        const QByteArray bytes = readBlob(ctx, load<ISC_QUAD>(p));
        if (c.subType == 1)
            return QString::fromUtf8(bytes);
        return bytes;
    }
    default:
        return QVariant();
    }
}

// ---------------------------------------------------------------- input

InputMessage::~InputMessage()
{
    if (metadata_)
        metadata_->release();
    if (statementInput_)
        statementInput_->release();
}

namespace {

// How one parameter is described to the engine. Type SQL_NULL marks a null value; for texts and
// blobs, typeOf() leaves the converted bytes here and writeValue() uses them without converting
// again.
struct Typed {
    unsigned type = SQL_VARYING;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = kCharsetUtf8;
    int subType = 0;
    QByteArray bytes;   // text and blob content
};

// Firebird reads "10/12/2024" as month/day; a text meant for a date column is read
// as the Brazilian form here.
QVariant dateFromText(unsigned target, const QString& text)
{
    if (target == SQL_TYPE_DATE) {
        if (auto d = util::parseDate(text))
            return *d;
    } else if (target == SQL_TIMESTAMP) {
        if (auto dt = util::parseDateTime(text))
            return *dt;
        // A date alone means midnight: "10/12/2024" becomes 10 December 2024, 00:00.
        if (auto d = util::parseDate(text))
            return QDateTime(*d, QTime(0, 0));
    }
    // An invalid result makes build() send the text as it came, leaving its conversion or refusal
    // to the engine.
    return QVariant();
}

// Picks the type from the value, not from the target column, except for a blob target, whose
// contents must be stored through a blob id whatever the value is. `name` serves only the error
// message.
Typed typeOf(const QVariant& v, unsigned target, int targetSubType, const QString& name)
{
    Typed t;
    if (target == SQL_BLOB) {
        t.type = SQL_BLOB;
        t.length = sizeof(ISC_QUAD);
        t.subType = targetSubType;
        t.charset = 0;
        t.bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
        return t;
    }
    if (v.typeId() == qMetaTypeId<util::Currency>()) {
        // The raw number counts ten-thousandths, so 123400 sent with scale -4 is 12.34.
        t.type = SQL_INT64;
        t.length = 8;
        t.scale = -4;
        return t;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        t.type = SQL_BOOLEAN;
        t.length = 1;
        return t;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        t.type = SQL_LONG;
        t.length = 4;
        return t;
    // Unsigned int goes with the 64-bit kinds because a value such as 3000000000 does not fit a
    // signed 32-bit integer.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        t.type = SQL_INT64;
        t.length = 8;
        return t;
    case QMetaType::Double:
    case QMetaType::Float:
        t.type = SQL_DOUBLE;
        t.length = 8;
        return t;
    case QMetaType::QDate:
        t.type = SQL_TYPE_DATE;
        t.length = 4;
        return t;
    case QMetaType::QTime:
        t.type = SQL_TYPE_TIME;
        t.length = 4;
        return t;
    case QMetaType::QDateTime:
        t.type = SQL_TIMESTAMP;
        t.length = 8;
        return t;
    case QMetaType::QByteArray:
        t.bytes = v.toByteArray();
        t.charset = kCharsetOctets;
        break;
    default:
        t.bytes = v.toString().toUtf8();
        break;
    }
    // The limit counts UTF-8 bytes, not characters, so accented text reaches it sooner.
    if (t.bytes.size() > qsizetype(kMaxVarying))
        throw DataError(QStringLiteral("Texto do parâmetro %1 excede %2 bytes").arg(name).arg(kMaxVarying));
    // An empty text still declares one byte, so the message never has a varying place of length
    // zero; the length prefix written later is 0 and keeps the value empty.
    t.length = unsigned(qMax<qsizetype>(1, t.bytes.size()));
    return t;
}

// `t` must come from typeOf() for this same `v`, and `p` needs room for t.length bytes, plus the
// two-byte prefix for a varying.
void writeValue(unsigned char* p, const Typed& t, const QVariant& v, const BlobContext& ctx)
{
    switch (t.type) {
    case SQL_BLOB:
        // The blob is created while the message is being filled, so each build makes a new one, in
        // the transaction of ctx.
        store(p, writeBlob(ctx, t.bytes));
        break;
    case SQL_VARYING:
        store(p, static_cast<unsigned short>(t.bytes.size()));
        std::memcpy(p + 2, t.bytes.constData(), size_t(t.bytes.size()));
        break;
    case SQL_BOOLEAN:
        *p = v.toBool() ? 1 : 0;
        break;
    case SQL_LONG:
        store(p, ISC_LONG(v.toInt()));
        break;
    case SQL_INT64:
        if (v.typeId() == qMetaTypeId<util::Currency>())
            store(p, ISC_INT64(v.value<util::Currency>().raw()));
        else
            store(p, ISC_INT64(v.toLongLong()));
        break;
    case SQL_DOUBLE:
        store(p, v.toDouble());
        break;
    case SQL_TYPE_DATE:
        store(p, fromDate(v.toDate()));
        break;
    case SQL_TYPE_TIME:
        store(p, fromTime(v.toTime()));
        break;
    case SQL_TIMESTAMP: {
        const QDateTime dt = v.toDateTime();
        ISC_TIMESTAMP ts{fromDate(dt.date()), fromTime(dt.time())};
        store(p, ts);
        break;
    }
    default:
        break;
    }
}

}  // namespace

// Has to be called when the statement is prepared again: build() otherwise goes on using the
// cached parameter types and layout of the earlier preparation.
void InputMessage::forget()
{
    if (metadata_)
        std::exchange(metadata_, nullptr)->release();
    if (statementInput_)
        std::exchange(statementInput_, nullptr)->release();
    described_.clear();
    shapes_.clear();
    buffer_.clear();
}

void InputMessage::build(IStatement* statement, const std::vector<const QVariant*>& values, const BlobContext& ctx,
                         const QStringList& names)
{
    buffer_.clear();
    Status status;
    // The held description doubles as the sign that the parameters were already asked for; later
    // runs skip these calls until forget().
    if (!statementInput_) {
        statementInput_ = statement->getInputMetadata(&status);
        const unsigned count = statementInput_ ? statementInput_->getCount(&status) : 0;
        described_.assign(count, Described());
        for (unsigned i = 0; i < count; ++i)
            described_[i] = {statementInput_->getType(&status, i) & ~1u, statementInput_->getSubType(&status, i)};
    }
    IMessageMetadata* described = statementInput_;
    const unsigned n = unsigned(described_.size());
    // Without parameters there is no message: metadata() and buffer() both return null.
    if (n == 0) {
        if (metadata_)
            std::exchange(metadata_, nullptr)->release();
        shapes_.clear();
        return;
    }
    // Checked before the values are indexed below, since the loop reads one value for each
    // described parameter.
    if (values.size() != n)
        throw DataError(QStringLiteral("O comando tem %1 parâmetros e recebeu %2").arg(n).arg(values.size()));

    std::vector<Typed> typed(n);
    // A date or timestamp parameter given as a text is converted here; every other value
    // is written as it came.
    std::vector<QVariant> fromText;
    std::vector<const QVariant*> value(n);
    for (unsigned i = 0; i < n; ++i) {
        const QVariant& raw = *values[i];
        const unsigned target = described_[i].type;
        if (raw.isNull() || !raw.isValid()) {
            // value[i] stays null here, which is why the fill loop must skip this parameter before
            // dereferencing it.
            typed[i].type = SQL_NULL;
            continue;
        }
        value[i] = &raw;
        if (raw.typeId() == QMetaType::QString && (target == SQL_TYPE_DATE || target == SQL_TIMESTAMP)) {
            QVariant d = dateFromText(target, raw.toString());
            if (d.isValid()) {
                if (fromText.empty())
                    fromText.reserve(n);   // the pointers below stay valid
                fromText.push_back(std::move(d));
                value[i] = &fromText.back();
            }
        }
        const QString name = i < unsigned(names.size()) ? names[i] : QString::number(i + 1);
        typed[i] = typeOf(*value[i], target, described_[i].subType, name);
    }

    // A null goes in whatever place the message has; a value needs a place of its kind, a
    // text one at least as long as its bytes.
    const auto fits = [&](unsigned i) {
        const Shape& s = shapes_[i];
        const Typed& t = typed[i];
        if (t.type == SQL_NULL)
            return true;
        // A place built for 10 bytes of text takes one of 7, as the prefix carries the real
        // length, but one of 12 forces a new layout. A place laid out for a null refuses a value,
        // because its type was never set from one.
        return !s.null && s.type == t.type && s.subType == t.subType && s.charset == t.charset && s.scale == t.scale
               && (t.type == SQL_VARYING ? s.length >= t.length : s.length == t.length);
    };
    // One parameter that does not fit rebuilds the layout of the whole message.
    bool reuse = metadata_ && shapes_.size() == n;
    for (unsigned i = 0; reuse && i < n; ++i)
        reuse = fits(i);

    if (!reuse) {
        if (metadata_)
            std::exchange(metadata_, nullptr)->release();
        shapes_.assign(n, Shape());
        // The builder starts from the statement's own description, so a null parameter skipped
        // below keeps the type the engine expects there.
        IMetadataBuilder* builder = described->getBuilder(&status);
        try {
            for (unsigned i = 0; i < n; ++i) {
                const Typed& t = typed[i];
                if (t.type == SQL_NULL) {
                    // The statement gives this place no type of its own, as in "? IS NULL", so a
                    // null gets a minimal one-byte varying.
                    if (described_[i].type == SQL_NULL) {
                        builder->setType(&status, i, SQL_VARYING);
                        builder->setLength(&status, i, 1);
                    }
                    shapes_[i].null = true;
                    continue;
                }
                builder->setType(&status, i, t.type);
                builder->setSubType(&status, i, t.subType);
                builder->setLength(&status, i, t.length);
                builder->setCharSet(&status, i, t.charset);
                builder->setScale(&status, i, t.scale);
                shapes_[i] = Shape{false, t.type, t.subType, t.length, t.charset, t.scale};
            }
            metadata_ = builder->getMetadata(&status);
            builder->release();
        } catch (...) {
            builder->release();
            // Emptied so that the next build cannot take the half-filled shapes for a usable
            // layout.
            shapes_.clear();
            throw;
        }
        messageLength_ = metadata_->getMessageLength(&status);
        // Offsets exist only once the metadata is finished. They are kept in the shapes, so a
        // reused layout needs no further calls to find its places.
        for (unsigned i = 0; i < n; ++i) {
            shapes_[i].offset = metadata_->getOffset(&status, i);
            shapes_[i].nullOffset = metadata_->getNullOffset(&status, i);
        }
    }

    // Zeroed at each run, so nothing of an earlier execution remains, such as the tail of a longer
    // text.
    buffer_.assign(messageLength_, 0);
    for (unsigned i = 0; i < n; ++i) {
        unsigned char* nullFlag = buffer_.data() + shapes_[i].nullOffset;
        if (typed[i].type == SQL_NULL) {
            // -1 is the engine's mark for null; the value's own bytes stay zero and no blob is
            // created for it.
            store(nullFlag, short(-1));
            continue;
        }
        store(nullFlag, short(0));
        writeValue(buffer_.data() + shapes_[i].offset, typed[i], *value[i], ctx);
    }
}

}  // namespace db::fb
