// A statement text kept as lines, as forms replace or add numbered lines of a select.
// Values never go into the text: a line carries a named parameter (:CODIGOCPS).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class SqlText {
public:
    SqlText() = default;
    SqlText& operator=(const QString& text) { setText(text); return *this; }

    QString text() const { return lines_.join(u'\n'); }
    void setText(const QString& text);
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);

    int count() const { return int(lines_.size()); }
    const QString& line(int index) const { return lines_.at(index); }
    void setLine(int index, const QString& text);   // grows with empty lines when needed
    void add(const QString& text);
    void insert(int index, const QString& text);
    void remove(int index);
    void clear();
    bool isEmpty() const;

    // Called after every change (the dataset closes and forgets its prepared statement).
    std::function<void()> changed;

private:
    void notify();
    QStringList lines_;
};

}  // namespace db
