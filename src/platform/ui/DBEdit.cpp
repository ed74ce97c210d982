#include "platform/ui/DBEdit.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"

namespace ui {

namespace {
namespace WS_UNIDADE {

// A click into a masked box that holds nothing yet puts the caret at the mask's start, as
// the keyboard does: where the click lands (past the blanks of "(__) _____-____") nothing
// typed would fit.
class InicioDaMascara : public QObject {
public:
    explicit InicioDaMascara(QLineEdit& caixa) : QObject(&caixa), caixa_(caixa) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo != &caixa_ || e->type() != QEvent::MouseButtonPress || caixa_.inputMask().isEmpty() ||
            static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        const QString texto = caixa_.text();
        if (std::any_of(texto.begin(), texto.end(), [](QChar c) { return c.isLetterOrNumber(); }))
            return false;
        caixa_.setCursorPosition(0);
        return true;
    }

private:
    QLineEdit& caixa_;
};

}  // namespace WS_UNIDADE
}  // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), DataControl(this)
{
    installEventFilter(new WS_UNIDADE::InicioDaMascara(*this));
    connect(this, &QLineEdit::textChanged, this, [this] { changedByUser(); });
    // A landline's number shown in a mobile's mask: emptied, the box takes either again.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (shown_.qtInputMask() != mask_.qtInputMask() && shown_.valueOf(displayText()).isEmpty())
            showMask(mask_);
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
}

DBEdit::DBEdit(db::DataSource* source, const QString& fieldName, QWidget* parent) : DBEdit(parent)
{
    bind(source, fieldName);
}

void DBEdit::setEditMask(const QString& mask)
{
    ownMask_ = mask;
    {
        const QSignalBlocker quiet(this);   // a new mask rewrites the text: not typing
        applyMask(field());
    }
    reset();
}

void DBEdit::applyMask(db::Field* field)
{
    const QString text = !ownMask_.isEmpty() ? ownMask_ : field ? field->editMask : QString();
    mask_ = EditMask(text);
    shown_ = mask_;
    setInputMask(mask_.qtInputMask());
}

void DBEdit::showMask(const EditMask& mask)
{
    if (mask.qtInputMask() == shown_.qtInputMask())
        return;
    const QSignalBlocker quiet(this);
    shown_ = mask;
    setInputMask(shown_.qtInputMask());
}

void DBEdit::fieldBound(db::Field* field)
{
    applyMask(field);
    if (field)
        setAlignment(field->alignment | Qt::AlignVCenter);
}

QString DBEdit::fieldText() const
{
    return shown_.isEmpty() ? text() : shown_.valueOf(displayText());
}

void DBEdit::showField(db::Field* field)
{
    if (!field) {
        clear();
        return;
    }
    // Masked boxes and the focused box show the edit text; otherwise the display text.
    if (!mask_.isEmpty()) {
        showMask(mask_.fitting(field->text()));
        setText(shown_.textFor(field->text()));
    }
    else
        setText(hasFocus() && canModify() ? field->text() : field->displayText());
    setCursorPosition(0);
}

void DBEdit::writeField(db::Field& field)
{
    field.setText(fieldText());
}

void DBEdit::applyReadOnly(bool readOnly)
{
    setReadOnly(readOnly);
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    focusEntered();   // shows the edit text in place of the display text
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    focusLeft();
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    // Escape drops what was typed; a second Escape goes on to the form.
    if (event->key() == Qt::Key_Escape && modified()) {
        reset();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace ui
