#include "platform/ui/DBRichEdit.h"

#include "platform/db/Field.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/util/Windows1252.h"

namespace ui {

DBRichEdit::DBRichEdit(QWidget* parent) : QTextEdit(parent), DataControl(this)
{
    connect(this, &QTextEdit::textChanged, this, [this] { changedByUser(); });
    // Tab goes on to the next field, as in every other box: a note is no keyboard trap.
    setTabChangesFocus(true);
}

DBRichEdit::DBRichEdit(db::DataSource* source, const QString& fieldName, QWidget* parent) : DBRichEdit(parent)
{
    bind(source, fieldName);
}

QByteArray DBRichEdit::rtf() const
{
    return richtext::toRtf(*document());
}

void DBRichEdit::setRtf(const QByteArray& rtf)
{
    load(rtf);
}

QByteArray DBRichEdit::storedValue(const db::Field& field)
{
    if (field.dataType() == db::FieldType::Blob)
        return field.asBytes();
    // RTF is 7-bit with \'hh escapes; raw bytes that other writers left in it belong to
    // the Windows code page, which the database read as text.
    return util::toWindows1252(field.asString());
}

void DBRichEdit::load(const QByteArray& value)
{
    if (richtext::isRtf(value)) {
        richtext::readRtf(value, *document());
    } else {
        setPlainText(richtext::plainTextOfRtf(value));
    }
}

void DBRichEdit::showField(db::Field* field)
{
    load(field && !field->isNull() ? storedValue(*field) : QByteArray());
    moveCursor(QTextCursor::Start);
}

void DBRichEdit::writeField(db::Field& field)
{
    const QByteArray value = rtf();
    if (field.dataType() == db::FieldType::Blob)
        field.setAsBytes(value);
    else
        field.setAsString(QString::fromLatin1(value));
}

void DBRichEdit::applyReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
}

void DBRichEdit::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    focusEntered();
}

void DBRichEdit::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    focusLeft();
}

}  // namespace ui
