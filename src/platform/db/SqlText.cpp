/*
 * Edits a statement's lines and then calls the changed callback, through which Statement frees
 * what it prepared and parses the parameters anew. Removing an index out of range, or clearing
 * when there are no lines, calls nothing.
 */
#include "platform/db/SqlText.h"

namespace db {

void SqlText::setText(const QString& text)
{
    QString normalized = text;
    // The pairs go first; otherwise each "\r\n" would become two line breaks.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines_ = normalized.isEmpty() ? QStringList() : normalized.split(QLatin1Char('\n'));
    notify();
}

void SqlText::setLines(const QStringList& lines)
{
    lines_ = lines;
    notify();
}

void SqlText::setLine(int index, const QString& text)
{
    // With two lines, setting index 4 appends three empty ones, so the index exists before the
    // assignment.
    while (lines_.size() <= index)
        lines_.append(QString());
    lines_[index] = text;
    notify();
}

void SqlText::add(const QString& text)
{
    lines_.append(text);
    notify();
}

void SqlText::insert(int index, const QString& text)
{
    lines_.insert(qBound(0, index, int(lines_.size())), text);
    notify();
}

void SqlText::remove(int index)
{
    if (index >= 0 && index < lines_.size()) {
        lines_.removeAt(index);
        notify();
    }
}

void SqlText::clear()
{
    if (lines_.isEmpty())
        return;
    lines_.clear();
    notify();
}

bool SqlText::isEmpty() const
{
    for (const QString& l : lines_) {
        if (!l.trimmed().isEmpty())
            return false;
    }
    return true;
}

void SqlText::notify()
{
    if (changed)
        changed();
}

}  // namespace db
