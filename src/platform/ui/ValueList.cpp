/*
 * Splits a list at its semicolons; membership and first value both go through that one split, so
 * they agree on what an item is.
 */
#include "platform/ui/ValueList.h"

namespace ui {

QStringList valueListItems(const QString& list)
{
    QStringList items;
    // An empty list still yields one empty item, so an empty text matches it.
    for (const QString& item : list.split(QLatin1Char(';')))
        items << item.trimmed();
    return items;
}

bool valueInList(const QString& list, const QString& text)
{
    const QString wanted = text.trimmed();
    for (const QString& item : valueListItems(list))
        if (item.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString firstValue(const QString& list)
{
    return valueListItems(list).value(0);
}

}  // namespace ui
