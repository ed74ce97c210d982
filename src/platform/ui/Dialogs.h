// Every message box and input box of the program goes through here, so that tests can
// script the answers (a presenter that records each box) and nothing ever blocks them.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace ui {

enum MessageKind { Information, Warning, Error, Confirmation };

enum class Button { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore, All, NoToAll, YesToAll, Close, Help };

using Buttons = QList<Button>;

// One message box as the program asks for it. The text is kept exactly as given ("\r"
// separates lines); the presenter turns it into lines.
struct MessageRequest {
    MessageKind kind = Information;
    QString text;
    Buttons buttons;
    Button defaultButton = Button::None;   // resolved by Dialogs before the presenter sees it
    QString caption;                       // empty: the kind's title
};

// An input box: caption, prompt and the proposed value.
struct InputRequest {
    QString caption;
    QString prompt;
    QString value;
    bool password = false;   // typed characters hidden
};

// Shows the boxes. The program installs none (the widget presenter is the default);
// tests install a scripted one.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    virtual Button message(const MessageRequest& request) = 0;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // The font chosen in the font dialog, starting from `initial`; nothing when cancelled.
    // A presenter without a font dialog cancels it.
    virtual std::optional<QFont> font(const QFont& initial) { (void)initial; return std::nullopt; }
};

class Dialogs {
public:
    // A box of the given kind; returns the button pressed. Closing the box returns its
    // escape button (Cancel, else No, else Ok, else the last one).
    static Button message(MessageKind kind, const QString& text, Buttons buttons = {Button::Ok},
                          Button defaultButton = Button::None, const QString& caption = {});

    static void information(const QString& text) { message(Information, text); }
    static void warning(const QString& text) { message(Warning, text); }
    static void error(const QString& text) { message(Error, text); }
    // A rule's refusal: shows the box, then stops the operation silently (db::Abort).
    [[noreturn]] static void refuse(MessageKind kind, const QString& text);
    // A Yes/No question of the given kind (confirmation unless told); true on Yes.
    static bool ask(const QString& text, MessageKind kind = Confirmation, Button defaultButton = Button::Yes);
    static bool confirm(const QString& text) { return ask(text, Confirmation); }

    // Input box: the typed text, or nothing when cancelled.
    static std::optional<QString> inputQuery(const QString& caption, const QString& prompt,
                                             const QString& value = {}, bool password = false);
    // The typed text, or `value` unchanged when cancelled.
    static QString inputBox(const QString& caption, const QString& prompt, const QString& value = {});

    // Font dialog: the chosen font, or nothing when cancelled.
    static std::optional<QFont> fontDialog(const QFont& initial);

    // Installs a presenter (not owned) and returns the previous one; null restores the default.
    static DialogPresenter* setPresenter(DialogPresenter* presenter);
    static DialogPresenter& presenter();

    // The default and escape buttons Dialogs fills in when the caller gives none.
    static Button defaultButtonOf(const Buttons& buttons);
    static Button escapeButtonOf(const Buttons& buttons);

    // Portuguese captions and titles, as the boxes show them.
    static QString caption(Button button);   // "&Sim", "&Não", "&Ok", "&Cancelar" ...
    static QString title(MessageKind kind);   // "Informação", "Atenção", "Erro", "Confirme"
    // The text as lines: "\r\n", "\r" and "\n" all break a line.
    static QString displayText(const QString& text);
};

}  // namespace ui
