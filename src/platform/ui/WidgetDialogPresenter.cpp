/*
 * Shows modal Qt boxes for messages, text input and font choice, and turns their outcome back into
 * the program's own values. A message maps each requested button to a Qt button with a role, runs
 * the box and then looks up which widget was clicked; the input and font dialogs return nothing
 * when the user cancels. Captions, default titles and the displayed message text come from
 * Dialogs, and each dialog takes the active window as parent.
 */
#include "platform/ui/WidgetDialogPresenter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case Information: return QMessageBox::Information;
    case Warning: return QMessageBox::Warning;
    case Error: return QMessageBox::Critical;
    case Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleOf(Button button)
{
    switch (button) {
    case Button::Ok:
    case Button::Yes:
    case Button::YesToAll:
    case Button::All:
        return QMessageBox::AcceptRole;
    case Button::No:
    case Button::NoToAll:
        return QMessageBox::NoRole;
    case Button::Cancel:
    case Button::Abort:
    case Button::Close:
        return QMessageBox::RejectRole;
    case Button::Help:
        return QMessageBox::HelpRole;
    default:
        return QMessageBox::ActionRole;
    }
}

}  // namespace

Button WidgetDialogPresenter::message(const MessageRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(iconOf(request.kind));
    box.setWindowTitle(request.caption.isEmpty() ? Dialogs::title(request.kind) : request.caption);
    // Plain text keeps Qt from reading markup in a message that happens to contain tags.
    box.setTextFormat(Qt::PlainText);
    box.setText(Dialogs::displayText(request.text));

    // Remembers which widget stands for which Button, because several buttons share one role (Yes
    // and YesToAll are both AcceptRole) and the role alone could not tell them apart.
    std::vector<std::pair<QAbstractButton*, Button>> made;
    const Button escape = Dialogs::escapeButtonOf(request.buttons);
    for (Button b : request.buttons) {
        QPushButton* pb = box.addButton(Dialogs::caption(b), roleOf(b));
        made.emplace_back(pb, b);
        if (b == request.defaultButton)
            box.setDefaultButton(pb);
        if (b == escape)
            box.setEscapeButton(pb);
    }
    box.exec();
    for (auto& [widget, b] : made)
        if (box.clickedButton() == widget)
            return b;
    // Reached when no widget made here was clicked; the caller then gets the same answer as for
    // Escape.
    return escape;
}

std::optional<QString> WidgetDialogPresenter::input(const InputRequest& request)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(request.caption);
    dialog.setLabelText(request.prompt);
    dialog.setTextValue(request.value);
    dialog.setTextEchoMode(request.password ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setOkButtonText(Dialogs::caption(Button::Ok));
    dialog.setCancelButtonText(Dialogs::caption(Button::Cancel));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QFont> WidgetDialogPresenter::font(const QFont& initial)
{
    bool ok = false;
    const QFont escolhida = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
    if (!ok)
        return std::nullopt;
    return escolhida;
}

}  // namespace ui
