// Readable Qt values in the failure messages of GoogleTest.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// In the global namespace, as QString is, so that GoogleTest finds it by argument-dependent
// lookup.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}

// A value that has no conversion to text prints as empty parentheses, unlike a null one.
inline void PrintTo(const QVariant& v, std::ostream* os)
{
    *os << "QVariant(" << (v.isNull() ? "null" : v.toString().toStdString()) << ')';
}
