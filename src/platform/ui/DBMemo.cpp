/*
 * Shows a field as plain text and carries edits back. The text goes in with bare line feeds and
 * comes out with CR LF, and leaving the box commits what was typed unless it was already refused.
 * Filling the box also fires textChanged, which changedByUser lets pass while a load is running.
 */
#include "platform/ui/DBMemo.h"

#include "platform/db/Field.h"

namespace ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), DataControl(this)
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] { changedByUser(); });
    // Tab goes on to the next field, as in every other box: a note is no keyboard trap.
    setTabChangesFocus(true);
}

DBMemo::DBMemo(db::DataSource* source, const QString& fieldName, QWidget* parent) : DBMemo(parent)
{
    bind(source, fieldName);
}

QString DBMemo::storedText() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void DBMemo::showField(db::Field* field)
{
    QString text;
    if (field)
        text = field->dataType() == db::FieldType::Memo ? field->asString() : field->text();
    // CR LF pairs go first: replacing a lone CR before them would turn one line break into two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(text);
}

void DBMemo::writeField(db::Field& field)
{
    if (field.dataType() == db::FieldType::Memo)
        field.setAsString(storedText());
    else
        field.setText(storedText());
}

void DBMemo::applyReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
}

void DBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    focusEntered();
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    focusLeft();
}

}  // namespace ui
