/*
 * Shows a field's display text in a label, blank without a field; the plain text format keeps
 * markup in the data from being rendered.
 */
#include "platform/ui/DBText.h"

#include "platform/db/Field.h"

namespace ui {

DBText::DBText(QWidget* parent) : QLabel(parent), DataControl(this)
{
    setTextFormat(Qt::PlainText);
}

DBText::DBText(db::DataSource* source, const QString& fieldName, QWidget* parent) : DBText(parent)
{
    bind(source, fieldName);
}

void DBText::showField(db::Field* field)
{
    setText(field ? field->displayText() : QString());
}

void DBText::writeField(db::Field&) {}

}  // namespace ui
