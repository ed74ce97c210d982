/*
 * Resolves a column's title and alignment on each call, trying the column's own setting first,
 * then the field's, then a fallback; a null field is accepted.
 */
#include "platform/ui/GridColumn.h"

#include "platform/db/Field.h"

namespace ui {

std::function<QString(const QString& column)>& GridColumn::defaultTitle()
{
    static std::function<QString(const QString&)> f;
    return f;
}

QString GridColumn::titleFor(const db::Field* field) const
{
    if (!title.isEmpty())
        return title;
    if (field && !field->displayLabel.isEmpty())
        return field->displayLabel;
    const QString name = field ? field->fieldName() : fieldName;
    if (const auto& caption = defaultTitle()) {
        const QString c = caption(name);
        // An empty caption falls through to the name instead of blanking the title.
        if (!c.isEmpty())
            return c;
    }
    return name;
}

Qt::Alignment GridColumn::alignmentFor(const db::Field* field) const
{
    if (alignment)
        return alignment;
    return field ? field->alignment : Qt::AlignLeft;
}

}  // namespace ui
