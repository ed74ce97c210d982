// Named statement parameters (:NAME), bound by value.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <vector>

#include "platform/util/Currency.h"

Q_DECLARE_METATYPE(util::Currency)

namespace db {

class Param {
public:
    explicit Param(QString name = {}) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    const QVariant& value() const { return value_; }
    // Accepts QString, int, qint64, double, util::Currency, QDate, QTime, QDateTime,
    // QByteArray (binary blob), bool (stored as "S"/"N" by the caller, never here) or null.
    void setValue(const QVariant& v) { value_ = v; }
    void clear() { value_ = QVariant(); }
    bool isNull() const { return value_.isNull() || !value_.isValid(); }

    void setAsString(const QString& v) { value_ = v; }
    void setAsInteger(int v) { value_ = v; }
    void setAsLargeInt(qint64 v) { value_ = v; }
    void setAsFloat(double v) { value_ = v; }
    void setAsCurrency(util::Currency v) { value_ = QVariant::fromValue(v); }
    void setAsDate(const QDate& v) { value_ = v; }
    void setAsTime(const QTime& v) { value_ = v; }
    void setAsDateTime(const QDateTime& v) { value_ = v; }
    void setAsBlob(const QByteArray& v) { value_ = v; }

    QString asString() const { return value_.toString(); }
    int asInteger() const { return value_.toInt(); }

private:
    QString name_;
    QVariant value_;
};

class Params {
public:
    // Names in order of first appearance; a name used twice is one parameter.
    void setNames(const QStringList& names);
    QStringList names() const;
    int count() const { return int(params_.size()); }

    Param& operator[](const QString& name);   // DataError when unknown
    Param* find(const QString& name);
    Param& at(int index) { return params_.at(index); }
    const Param& at(int index) const { return params_.at(index); }
    void clearValues();

private:
    std::vector<Param> params_;
};

// Parses ":NAME" parameters out of a statement text (not inside quotes or comments) and
// returns the text with each replaced by "?" plus the names in order of appearance.
struct ParsedSql {
    QString text;
    QStringList occurrences;   // one entry per "?", names may repeat
};
ParsedSql parseParameters(const QString& sql);

}  // namespace db
