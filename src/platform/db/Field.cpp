/*
 * Reads, checks and formats one column of a dataset's current row. The Field keeps no value of its
 * own: reads and writes go through the DataSet by index_. Entry from a control goes through
 * setText to its handler or to setValue, which checks state, kind, type and length before it
 * touches the buffer. The typed readers convert what value() gives, while displayText and text let
 * onGetText decide first and otherwise apply the field's formats.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Messages.h"
#include "platform/db/Values.h"
#include "platform/util/BrFormat.h"
#include "platform/util/EditMask.h"

namespace db {

Field::Field(DataSet& dataSet, QString fieldName, FieldType type, int size, FieldKind kind)
    : size(size), dataSet_(&dataSet), fieldName_(std::move(fieldName)), type_(type), kind_(kind)
{
    if (type == FieldType::Integer || type == FieldType::SmallInt || type == FieldType::LargeInt ||
        type == FieldType::Float || type == FieldType::Bcd)
        alignment = Qt::AlignRight;
}

QVariant Field::value() const
{
    return dataSet_->currentValue(index_);
}

bool Field::isNull() const
{
    return values::isNull(value());
}

QVariant Field::oldValue() const
{
    return dataSet_->originalValue(index_);
}

void Field::setValue(const QVariant& v)
{
    const State state = dataSet_->state();
    const bool calculating = state == State::CalcFields;
    // While calculated fields are computed, data fields are closed to writing; in edit or insert
    // state it is the reverse, and only data fields may change.
    if (calculating && kind_ == FieldKind::Data)
        throw DataError(QStringLiteral("O campo '%1' não pode ser alterado no cálculo").arg(label()));
    if (!calculating) {
        if (state != State::Edit && state != State::Insert)
            throw DataError(QStringLiteral("O conjunto de dados não está em edição ou inclusão (campo '%1')").arg(label()));
        if (readOnly || kind_ != FieldKind::Data)
            throw DataError(QStringLiteral("O campo '%1' não pode ser modificado").arg(label()));
    }

    // An empty optional means the value cannot be converted to the field's type, which is
    // different from a converted null.
    const std::optional<QVariant> converted = values::coerce(type_, v);
    if (!converted)
        throw DataError(QStringLiteral("'%1' não é um valor válido para o campo '%2'").arg(v.toString(), Messages::nameOf(*this)));
    // Size 0 means no limit. With size 5, a text of 6 characters is refused here, before the
    // buffer is written, so the old value stays.
    if (type_ == FieldType::String && size > 0 && converted->typeId() == QMetaType::QString &&
        converted->toString().size() > size)
        throw DataError(QStringLiteral("O campo '%1' aceita no máximo %2 caracteres; o texto informado tem %3.")
                            .arg(Messages::nameOf(*this))
                            .arg(size)
                            .arg(converted->toString().size()));

    // Calculated results skip the handlers, the restore and the change notice.
    if (calculating) {
        dataSet_->setCurrentValue(index_, *converted);
        return;
    }
    // Value and modified flag are both taken before the write, since the handlers run after it and
    // read the new value through value().
    const QVariant previous = value();
    const bool wasModified = dataSet_->modified();
    dataSet_->setCurrentValue(index_, *converted);
    try {
        if (onValidate)
            onValidate(*this);
        if (onChange)
            onChange(*this);
    } catch (...) {
        // A rule that refused by cancelling the insert or edit leaves no buffer to restore.
        if (dataSet_->state() == state) {
            dataSet_->setCurrentValue(index_, previous);
            // The flag is lowered only if this write raised it; earlier changes to the row keep it
            // up.
            if (!wasModified)
                dataSet_->setModifiedFlag(false);
        }
        throw;
    }
    // Reached only when both handlers have accepted the value.
    dataSet_->notifyFieldChanged(*this);
}

QString Field::asString() const
{
    return values::plainText(type_, value());
}

int Field::asInteger() const
{
    return int(values::toLargeInt(value()));
}

qint64 Field::asLargeInt() const
{
    return values::toLargeInt(value());
}

double Field::asFloat() const
{
    return values::toDouble(value());
}

util::Currency Field::asCurrency() const
{
    return values::toCurrency(value());
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Text that does not parse gives an invalid QDate, not an exception.
    if (v.typeId() == QMetaType::QString)
        return util::parseDate(v.toString()).value_or(QDate());
    return v.toDate();
}

QTime Field::asTime() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.toTime();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A plain date becomes midnight of that day.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString)
        return util::parseDateTime(v.toString()).value_or(QDateTime());
    return v.toDateTime();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (values::isNull(v))
        return false;
    // For text, " s " is true, while "N", "1" and the empty string are all false.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return values::toDouble(v) != 0;
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

void Field::setAsString(const QString& v)
{
    setValue(v);
}

QString Field::displayText() const
{
    QString text;
    // The handler comes before the null check, so it can also supply a text for null values.
    if (onGetText) {
        text = values::plainText(type_, value());
        onGetText(const_cast<Field&>(*this), text, true);
        return text;
    }
    const QVariant v = value();
    if (values::isNull(v))
        return {};
    if (!displayFormat.isEmpty()) {
        switch (type_) {
        case FieldType::Date:
            return util::formatDateTimePattern(displayFormat, QDateTime(asDate(), QTime(0, 0)));
        case FieldType::Time:
            // QDateTime needs a date to carry the time; the displayed time comes from asTime().
            return util::formatDateTimePattern(displayFormat, QDateTime(QDate(1899, 12, 30), asTime()));
        case FieldType::DateTime:
            return util::formatDateTimePattern(displayFormat, asDateTime());
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt:
        case FieldType::Float:
        case FieldType::Bcd:
            return util::formatFloat(displayFormat, asFloat());
        default:
            break;
        }
    }
    // A text with an edit mask reads as its box shows it ("11.222.333/0001-81").
    if (!editMask.isEmpty() && (type_ == FieldType::String)) {
        const util::EditMask mask(editMask);
        const QString valor = v.toString();
        // When the mask saves its literals, the stored text already has them; otherwise the mask
        // puts them in for display.
        return mask.saveLiterals() ? valor : mask.fitting(valor).textFor(valor).trimmed();
    }
    return values::displayText(type_, v, scale);
}

QString Field::text() const
{
    if (onGetText) {
        // Passing false tells the handler that the text is for editing; it starts from the plain
        // text and may replace it.
        QString text = values::plainText(type_, value());
        onGetText(const_cast<Field&>(*this), text, false);
        return text;
    }
    const QVariant v = value();
    if (values::isNull(v))
        return {};
    // The edit format applies to Float and Bcd alone; other types take the default text.
    if (!editFormat.isEmpty() && (type_ == FieldType::Float || type_ == FieldType::Bcd))
        return util::formatFloat(editFormat, asFloat());
    return values::displayText(type_, v, scale);
}

void Field::setText(const QString& text)
{
    // The handler replaces the conversion entirely: nothing is stored unless it sets the value
    // itself.
    if (onSetText) {
        onSetText(*this, text);
        return;
    }
    setValue(text);
}

}  // namespace db
