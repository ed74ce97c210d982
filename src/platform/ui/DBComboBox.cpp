/*
 * Shows a field's text in a combo box and writes the current text back. Typing only reports a
 * change through changedByUser(), whereas a pick from the list also commits. Read-only is kept by
 * a flag that the key, wheel and popup handlers test, so the box is not disabled.
 */
#include "platform/ui/DBComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/db/Field.h"

namespace ui {

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), DataControl(this)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentTextChanged, this, [this] { changedByUser(); });
    // A pick from the list is written at once; typed text when the box is left.
    connect(this, &QComboBox::activated, this, [this] {
        if (changedByUser())
            commit();
    });
}

DBComboBox::DBComboBox(db::DataSource* source, const QString& fieldName, QWidget* parent) : DBComboBox(parent)
{
    bind(source, fieldName);
}

void DBComboBox::setItems(const QStringList& items)
{
    // Taken before clear(), which would lose both the typed text and the evidence of it. Signals
    // are blocked meanwhile so that refilling the list does not count as a change by the user.
    const bool wasModified = modified();
    const QString text = currentText();
    {
        const QSignalBlocker block(this);
        clear();
        addItems(items);
    }
    if (wasModified)
        setCurrentText(text);
    else
        reset();
}

void DBComboBox::setPickListOnly(bool pickOnly)
{
    setEditable(!pickOnly);
    if (!pickOnly)
        setInsertPolicy(QComboBox::NoInsert);
    reset();
}

void DBComboBox::showField(db::Field* field)
{
    const QString text = field ? field->text() : QString();
    if (isEditable()) {
        // The index goes first because setting it rewrites the edit text; setEditText then shows
        // even a value the list lacks.
        setCurrentIndex(findText(text));
        setEditText(text);
    } else {
        // MatchFixedString ignores case, so a stored "sim" selects an item "Sim"; no match gives
        // -1, a blank box.
        setCurrentIndex(text.isEmpty() ? -1 : findText(text, Qt::MatchFixedString));
    }
}

void DBComboBox::writeField(db::Field& field)
{
    field.setText(currentText());
}

void DBComboBox::applyReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    // A pick list has no line edit.
    if (lineEdit())
        lineEdit()->setReadOnly(readOnly);
}

void DBComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    focusEntered();
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    focusLeft();
}

void DBComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && modified()) {
        reset();
        event->accept();
        return;
    }
    // Ignored keys pass on to the parent widget; Tab and Backtab still move the focus.
    if (readOnly_ && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBComboBox::wheelEvent(QWheelEvent* event)
{
    if (!readOnly_)
        QComboBox::wheelEvent(event);
}

void DBComboBox::showPopup()
{
    if (!readOnly_)
        QComboBox::showPopup();
}

}  // namespace ui
