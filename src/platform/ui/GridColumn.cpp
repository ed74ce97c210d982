#include "platform/ui/GridColumn.h"

#include "platform/db/Field.h"

namespace ui {

QString GridColumn::titleFor(const db::Field* field) const
{
    if (!title.isEmpty())
        return title;
    return field ? field->label() : fieldName;
}

Qt::Alignment GridColumn::alignmentFor(const db::Field* field) const
{
    if (alignment)
        return alignment;
    return field ? field->alignment : Qt::AlignLeft;
}

}  // namespace ui
