// Lists of stored values separated by ";" ("S;X"): blanks around an item are ignored
// and an item matches a text without regard to case.
#pragma once

#include <QString>
#include <QStringList>

namespace ui {

QStringList valueListItems(const QString& list);
bool valueInList(const QString& list, const QString& text);
QString firstValue(const QString& list);   // empty for an empty list

}  // namespace ui
