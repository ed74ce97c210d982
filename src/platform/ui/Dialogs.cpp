/*
 * Builds the requests for message, input and font boxes and hands them to one presenter, either
 * the installed one or a widget presenter used by default. Every box goes through presenter(), so
 * replacing that single pointer redirects them all. Message requests are completed first, with a
 * button list that is never empty and a default button taken from it.
 */
#include "platform/ui/Dialogs.h"

#include "platform/db/EngineError.h"

#include "platform/ui/WidgetDialogPresenter.h"

namespace ui {

namespace {

DialogPresenter* installed = nullptr;

DialogPresenter& widgetPresenter()
{
    // Built on first use, so a program that installs its own presenter before any box never
    // creates this one.
    static WidgetDialogPresenter presenter;
    return presenter;
}

}  // namespace

DialogPresenter* Dialogs::setPresenter(DialogPresenter* presenter)
{
    // Handing back the previous pointer lets a caller restore it afterwards; the installed object
    // must outlive its use here.
    return std::exchange(installed, presenter);
}

DialogPresenter& Dialogs::presenter()
{
    return installed ? *installed : widgetPresenter();
}

Button Dialogs::defaultButtonOf(const Buttons& buttons)
{
    // Ok is looked for before Yes, whatever the list's order. {Yes, No} gives Yes; {Retry, Ignore}
    // has neither and gives its first, Retry.
    for (Button b : {Button::Ok, Button::Yes})
        if (buttons.contains(b))
            return b;
    return buttons.isEmpty() ? Button::Ok : buttons.front();
}

Button Dialogs::escapeButtonOf(const Buttons& buttons)
{
    // The mildest answer is looked for first: {Yes, No} gives No, while {Abort, Retry, Ignore}
    // falls through to its last, Ignore.
    for (Button b : {Button::Cancel, Button::No, Button::Ok})
        if (buttons.contains(b))
            return b;
    return buttons.isEmpty() ? Button::Ok : buttons.back();
}

Button Dialogs::message(MessageKind kind, const QString& text, Buttons buttons, Button defaultButton,
                        const QString& caption)
{
    if (buttons.isEmpty())
        buttons = {Button::Ok};
    // Button::None, the parameter's default, or a button the box doesn't have is replaced by the
    // choice of defaultButtonOf.
    MessageRequest request{kind, text, buttons,
                           buttons.contains(defaultButton) ? defaultButton : defaultButtonOf(buttons),
                           caption};
    return presenter().message(request);
}

bool Dialogs::ask(const QString& text, MessageKind kind, Button defaultButton)
{
    // Closing the box counts as No, its escape button, and so gives false.
    return message(kind, text, {Button::Yes, Button::No}, defaultButton) == Button::Yes;
}

std::optional<QFont> Dialogs::fontDialog(const QFont& initial)
{
    return presenter().font(initial);
}

std::optional<QString> Dialogs::inputQuery(const QString& caption, const QString& prompt, const QString& value,
                                           bool password)
{
    return presenter().input({caption, prompt, value, password});
}

QString Dialogs::inputBox(const QString& caption, const QString& prompt, const QString& value)
{
    return inputQuery(caption, prompt, value).value_or(value);
}

QString Dialogs::caption(Button button)
{
    switch (button) {
    case Button::None: return {};
    case Button::Ok: return QStringLiteral("&Ok");
    case Button::Cancel: return QStringLiteral("&Cancelar");
    case Button::Yes: return QStringLiteral("&Sim");
    case Button::No: return QStringLiteral("&Não");
    case Button::Abort: return QStringLiteral("&Abortar");
    case Button::Retry: return QStringLiteral("&Repetir");
    case Button::Ignore: return QStringLiteral("&Ignorar");
    case Button::All: return QStringLiteral("&Tudo");
    case Button::NoToAll: return QStringLiteral("N&ão para Tudo");
    case Button::YesToAll: return QStringLiteral("Sim para &Tudo");
    case Button::Close: return QStringLiteral("&Fechar");
    case Button::Help: return QStringLiteral("&Ajuda");
    }
    return {};
}

QString Dialogs::title(MessageKind kind)
{
    switch (kind) {
    case Information: return QStringLiteral("Informação");
    case Warning: return QStringLiteral("Atenção");
    case Error: return QStringLiteral("Erro");
    case Confirmation: return QStringLiteral("Confirme");
    }
    return {};
}

QString Dialogs::displayText(const QString& text)
{
    QString lines = text;
    // The pair goes first: replacing lone "\r" before it would turn "a\r\nb" into two line breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

void Dialogs::refuse(MessageKind kind, const QString& text)
{
    message(kind, text);
    // Thrown only once the box has returned, so the caller's remaining steps don't run.
    throw db::Abort();
}

}  // namespace ui
