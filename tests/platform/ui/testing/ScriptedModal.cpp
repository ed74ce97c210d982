/*
 * Runs modal forms without blocking: exec() finds the answer registered for the form's class,
 * shows the form, calls the answer at once and returns the result. Answers are not used up, so one
 * serves every showing of its class, and one that is never needed is no failure. The earlier
 * runner is put back on destruction.
 */
#include "platform/ui/testing/ScriptedModal.h"

#include <gtest/gtest.h>

#include <QMetaObject>

namespace ui::testing {

namespace {

QString classNameOf(QDialog& form)
{
    return QString::fromLatin1(form.metaObject()->className());
}

void closeWith(QDialog& form, int code)
{
    if (code == QDialog::Accepted)
        form.accept();
    else if (code == QDialog::Rejected)
        form.reject();
    else
        form.done(code);
}

}  // namespace

ScriptedModal::ScriptedModal() : previous_(Modal::setRunner(this)) {}

ScriptedModal::~ScriptedModal()
{
    Modal::setRunner(previous_);
}

void ScriptedModal::add(std::type_index type, Callback callback, std::function<bool(QDialog&)> matches)
{
    // The new answer goes to the end, which matters when a form matches several base classes: the
    // one registered earliest wins.
    std::erase_if(entries_, [&](const Entry& e) { return e.type == type; });
    entries_.push_back({type, std::move(callback), std::move(matches)});
}

int ScriptedModal::countOf(std::type_index type) const
{
    // Counts the exact class only; a derived form answered through its base is not included.
    return int(std::count(shownTypes_.begin(), shownTypes_.end(), type));
}

int ScriptedModal::exec(QDialog& form)
{
    const std::type_index type = typeid(form);
    shown_.push_back(classNameOf(form));
    shownTypes_.push_back(type);

    // The exact class first, then the first registered base class.
    auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.type == type; });
    if (entry == entries_.end())
        entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.matches(form); });
    if (entry == entries_.end()) {
        ADD_FAILURE() << "modal form " << classNameOf(form).toStdString() << " (" << type.name()
                      << ") shown without an answer";
        return QDialog::Rejected;
    }

    form.setResult(0);
    form.show();
    // A copy: the answer may register others, or show further forms.
    Callback callback = entry->callback;
    const std::optional<int> code = callback(form);
    // An answer that already closed the form, by pressing a button, is not closed a second time.
    if (code && form.isVisible())
        closeWith(form, *code);
    if (form.isVisible()) {
        ADD_FAILURE() << "modal form " << classNameOf(form).toStdString()
                      << " is still open after its answer (press a button or return a result)";
        form.done(QDialog::Rejected);
    }
    // A returned code such as 7 wins even if a button closed the form; otherwise the form's own
    // result counts.
    return code && *code != QDialog::Accepted && *code != QDialog::Rejected ? *code : form.result();
}

}  // namespace ui::testing
