/*
 * Shows a field as a tick and turns the tick back into a value; a toggle by the user is committed
 * at once, while a read-only box ignores clicks.
 */
#include "platform/ui/DBCheckBox.h"

#include "platform/db/Field.h"
#include "platform/ui/ValueList.h"

namespace ui {

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), DataControl(this)
{
    // The setChecked calls in showField can emit toggled too, hence the loading() test before any
    // commit.
    connect(this, &QCheckBox::toggled, this, [this] {
        if (!loading() && changedByUser())
            commit();
    });
}

DBCheckBox::DBCheckBox(const QString& caption, db::DataSource* source, const QString& fieldName, QWidget* parent)
    : DBCheckBox(parent)
{
    setText(caption);
    bind(source, fieldName);
}

void DBCheckBox::showField(db::Field* field)
{
    if (!field || field->isNull()) {
        setChecked(false);
        return;
    }
    // Text outside valueChecked shows unticked, even when valueUnchecked lacks it too.
    if (field->dataType() == db::FieldType::Boolean)
        setChecked(field->asBoolean());
    else
        setChecked(valueInList(valueChecked, field->asString()));
}

void DBCheckBox::writeField(db::Field& field)
{
    if (field.dataType() == db::FieldType::Boolean)
        field.setValue(isChecked());
    else
        field.setText(firstValue(isChecked() ? valueChecked : valueUnchecked));
}

void DBCheckBox::applyReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
}

void DBCheckBox::nextCheckState()
{
    // Without the base call a click leaves the tick as it was.
    if (!readOnly_)
        QCheckBox::nextCheckState();
}

}  // namespace ui
