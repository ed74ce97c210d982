/*
 * Answers the program's message, input and font boxes from one queue, so a test also fixes the
 * order between the three kinds. Each request is recorded first and then compared with the front
 * expectation: a match consumes it, while a mismatch fails the test and leaves it waiting, to be
 * met by a later box or reported by verify(). Construction installs the presenter and keeps the
 * earlier one, which destruction puts back, so nested instances must end in reverse order.
 */
#include "platform/ui/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace ui::testing {

namespace {

// Line breaks are written as \r and \n, so that texts differing only in their line ends can be
// told apart in a failure.
std::string visible(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return ("\"" + shown + "\"").toStdString();
}

}  // namespace

QString describe(MessageKind kind)
{
    switch (kind) {
    case Information: return "Information";
    case Warning: return "Warning";
    case Error: return "Error";
    case Confirmation: return "Confirmation";
    }
    return "?";
}

QString describe(Button button)
{
    // Indexed by the button's numeric value: the names must keep the enum's order, and a new
    // button needs its name here.
    static const char* names[] = {"None", "Ok", "Cancel", "Yes", "No", "Abort", "Retry",
                                  "Ignore", "All", "NoToAll", "YesToAll", "Close", "Help"};
    return names[int(button)];
}

QString describe(const Buttons& buttons)
{
    QStringList names;
    for (Button b : buttons)
        names << describe(b);
    return "{" + names.join(", ") + "}";
}

ScriptedDialogs::ScriptedDialogs() : previous_(Dialogs::setPresenter(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    verify();
    Dialogs::setPresenter(previous_);
}

ScriptedDialogs& ScriptedDialogs::expect(MessageKind kind, const QString& text, Button answer,
                                         std::optional<Buttons> buttons)
{
    Expectation e;
    e.kind = kind;
    e.text = text;
    e.answer = answer;
    e.buttons = std::move(buttons);
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& prompt, std::optional<QString> answer)
{
    Expectation e;
    e.input = true;
    e.text = prompt;
    e.inputAnswer = std::move(answer);
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFont(std::optional<QFont> answer)
{
    Expectation e;
    e.font = true;
    e.fontAnswer = std::move(answer);
    queue_.push_back(std::move(e));
    return *this;
}

void ScriptedDialogs::verify()
{
    for (const Expectation& e : queue_) {
        if (e.font)
            ADD_FAILURE() << "font dialog expected and never shown";
        else if (e.input)
            ADD_FAILURE() << "input box expected and never shown: prompt " << visible(e.text);
        else
            ADD_FAILURE() << "message box expected and never shown: " << describe(e.kind).toStdString() << " "
                          << visible(e.text);
    }
    // Emptied so that the destructor's own call does not report again what an explicit verify()
    // has already failed.
    queue_.clear();
}

ScriptedDialogs& ScriptedDialogs::whileShown(std::function<void()> check)
{
    // The check goes to the expectation queued last, so this call must directly follow the one it
    // belongs to.
    if (queue_.empty())
        ADD_FAILURE() << "whileShown without a box expected";
    else
        queue_.back().whileShown = std::move(check);
    return *this;
}

Button ScriptedDialogs::message(const MessageRequest& request)
{
    messages_.push_back(request);
    const Button escape = Dialogs::escapeButtonOf(request.buttons);
    if (queue_.empty() || queue_.front().input || queue_.front().font) {
        ADD_FAILURE() << "unexpected message box: " << describe(request.kind).toStdString() << " "
                      << visible(request.text) << " " << describe(request.buttons).toStdString();
        return escape;
    }
    // A copy, because the entry leaves the queue before its check and answer are used.
    const Expectation e = queue_.front();
    if (e.kind != request.kind || e.text != request.text) {
        ADD_FAILURE() << "message box differs from the one expected:\n  shown    "
                      << describe(request.kind).toStdString() << " " << visible(request.text) << "\n  expected "
                      << describe(e.kind).toStdString() << " " << visible(e.text);
        return escape;
    }
    // Removed before the check runs, so that a box opened by the check meets the next expectation
    // and not this one again.
    queue_.pop_front();
    if (e.whileShown)
        e.whileShown();
    // Wrong buttons fail the test, but the box still gets its answer below.
    if (e.buttons && *e.buttons != request.buttons)
        ADD_FAILURE() << "message box " << visible(request.text) << " has buttons "
                      << describe(request.buttons).toStdString() << ", expected " << describe(*e.buttons).toStdString();
    if (e.answer == Button::None)
        return request.defaultButton;
    // Answering Yes to a box with only Ok, for instance, fails here and returns the escape button.
    if (!request.buttons.contains(e.answer)) {
        ADD_FAILURE() << "answer " << describe(e.answer).toStdString() << " is not a button of "
                      << visible(request.text) << " " << describe(request.buttons).toStdString();
        return escape;
    }
    return e.answer;
}

std::optional<QString> ScriptedDialogs::input(const InputRequest& request)
{
    inputs_.push_back(request);
    if (queue_.empty() || !queue_.front().input || queue_.front().font) {
        ADD_FAILURE() << "unexpected input box: " << visible(request.caption) << " prompt " << visible(request.prompt);
        return std::nullopt;
    }
    const Expectation e = queue_.front();
    if (e.text != request.prompt) {
        ADD_FAILURE() << "input box prompt " << visible(request.prompt) << ", expected " << visible(e.text);
        return std::nullopt;
    }
    queue_.pop_front();
    return e.inputAnswer;
}

std::optional<QFont> ScriptedDialogs::font(const QFont& initial)
{
    fonts_.push_back(initial);
    if (queue_.empty() || !queue_.front().font) {
        ADD_FAILURE() << "unexpected font dialog";
        return std::nullopt;
    }
    // Any font expectation at the front matches; the initial font is only recorded, for the test
    // to check through fonts().
    const Expectation e = queue_.front();
    queue_.pop_front();
    return e.fontAnswer;
}

}  // namespace ui::testing
