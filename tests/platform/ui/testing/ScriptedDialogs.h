// Test presenter for message and input boxes: records every box, answers from a queue
// of expectations and fails the running test on a box nobody expected (or one expected
// and never shown). Installed for its lifetime.
//
//   ui::testing::ScriptedDialogs dialogs;
//   dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
//   form.Excluir->click();
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/QtPrinters.h"

namespace ui::testing {

class ScriptedDialogs : public DialogPresenter {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;   // fails the test for expectations still waiting
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next box must have this kind and exact text; it is answered with `answer`
    // (None: the box's default button). With `buttons`, they are checked too.
    ScriptedDialogs& expect(MessageKind kind, const QString& text, Button answer = Button::None,
                            std::optional<Buttons> buttons = std::nullopt);
    // What the test checks while the box last expected is on the screen, before it is
    // answered (what the server holds when the user is told a save is done).
    ScriptedDialogs& whileShown(std::function<void()> check);
    // The next box must be an input box with this prompt; nothing cancels it.
    ScriptedDialogs& expectInput(const QString& prompt, std::optional<QString> answer);
    // The next box must be the font dialog; it is answered with `answer` (nothing cancels it).
    ScriptedDialogs& expectFont(std::optional<QFont> answer);

    // Every box shown so far, expected or not.
    const std::vector<MessageRequest>& messages() const { return messages_; }
    const std::vector<InputRequest>& inputs() const { return inputs_; }
    // The initial fonts the font dialog was shown with.
    const std::vector<QFont>& fonts() const { return fonts_; }
    int pending() const { return int(queue_.size()); }
    // Fails the test for every expectation still waiting and forgets them.
    void verify();

    Button message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<QFont> font(const QFont& initial) override;

private:
    struct Expectation {
        bool input = false;
        bool font = false;
        std::optional<QFont> fontAnswer;
        MessageKind kind = Information;
        QString text;   // message text or input prompt
        Button answer = Button::None;
        std::optional<Buttons> buttons;
        std::optional<QString> inputAnswer;
        std::function<void()> whileShown;
    };

    std::deque<Expectation> queue_;
    std::vector<MessageRequest> messages_;
    std::vector<InputRequest> inputs_;
    std::vector<QFont> fonts_;
    DialogPresenter* previous_;
};

// Readable names in failure messages.
QString describe(MessageKind kind);
QString describe(Button button);
QString describe(const Buttons& buttons);

}  // namespace ui::testing
