// One column of a dataset's current row, with the display and validation properties
// that forms and grids read.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

#include "platform/db/FieldType.h"
#include "platform/util/Currency.h"

namespace db {

class DataSet;

class Field {
public:
    Field(DataSet& dataSet, QString fieldName, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);

    DataSet& dataSet() const { return *dataSet_; }
    const QString& fieldName() const { return fieldName_; }
    FieldType dataType() const { return type_; }
    FieldKind kind() const { return kind_; }
    int index() const { return index_; }

    // Value of the current row (the edit buffer while editing or inserting).
    QVariant value() const;
    // Sets the value in the edit buffer: the dataset must be in edit or insert state
    // (or computing calculated fields). Runs validate, then change. Text longer than
    // the field's size raises DataError with a clear message and leaves the value.
    void setValue(const QVariant& v);
    void clear() { setValue(QVariant()); }
    bool isNull() const;
    QVariant oldValue() const;   // the value as read from the database (edit) or null (insert)

    QString asString() const;     // "" for null; numbers with a dot, dates dd/mm/yyyy
    int asInteger() const;        // 0 for null
    qint64 asLargeInt() const;
    double asFloat() const;
    util::Currency asCurrency() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;       // true for "S" in text fields, non-zero numbers, true booleans
    QByteArray asBytes() const;

    void setAsString(const QString& v);
    void setAsInteger(int v) { setValue(v); }
    void setAsLargeInt(qint64 v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsCurrency(util::Currency v) { setValue(QVariant::fromValue(v)); }
    void setAsDate(const QDate& v) { setValue(v); }
    void setAsTime(const QTime& v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }
    void setAsBytes(const QByteArray& v) { setValue(v); }

    // Text for display (getText with displayText = true, or the display format) and for
    // editing (getText with displayText = false, or the edit format).
    QString displayText() const;
    QString text() const;
    // Entry from a control: setText handler, or conversion from Brazilian text.
    void setText(const QString& text);

    // Properties.
    int size = 0;                   // characters for strings
    int precision = 0;
    int scale = 0;                  // decimals of NUMERIC/DECIMAL
    bool required = false;
    bool readOnly = false;
    bool visible = true;
    QString displayLabel;           // empty: the field name
    int displayWidth = 0;           // characters; 0: from the size
    QString displayFormat;          // "#,##0.00", "dd/mm/yyyy"
    QString editFormat;
    QString editMask;               // "!99/99/9999;1;_"
    Qt::Alignment alignment = Qt::AlignLeft;
    QString origin;                 // "TABLE.COLUMN" when known
    bool providerInUpdate = true;   // false: left out of generated update statements
    bool providerInKey = false;     // key of generated update statements

    // Lookup fields: value of resultField in lookupDataSet where lookupKeyFields match keyFields.
    DataSet* lookupDataSet = nullptr;
    QString keyFields;
    QString lookupKeyFields;
    QString lookupResultField;

    // Events.
    std::function<void(Field&)> onValidate;   // may throw Abort or DataError to refuse
    std::function<void(Field&)> onChange;
    std::function<void(Field&, QString& text, bool displayText)> onGetText;
    std::function<void(Field&, const QString& text)> onSetText;

    QString label() const { return displayLabel.isEmpty() ? fieldName_ : displayLabel; }

private:
    friend class DataSet;
    DataSet* dataSet_;
    QString fieldName_;
    FieldType type_;
    FieldKind kind_;
    int index_ = -1;
    bool autoCreated_ = false;   // made for a column at open, not declared
    bool nullable_ = true;
};

}  // namespace db
