// Test runner for modal forms: each form class gets an answer (a callback that fills
// the form's controls and presses a button, or a plain result). The form is shown
// (its show handlers run), answered and closed without any event loop. A form without
// an answer fails the test, and so does one still open after its answer.
//
//   ui::testing::ScriptedModal modal;
//   modal.answer<TConsulta>([](TConsulta& f) { f.Grid->selectRow(2); f.BtnOk->click(); });
//   modal.result<TSenha>(QDialog::Rejected);
#pragma once

#include <QDialog>
#include <QString>
#include <concepts>
#include <functional>
#include <typeindex>
#include <vector>

#include "platform/ui/Modal.h"

namespace ui::testing {

class ScriptedModal : public ModalRunner {
public:
    ScriptedModal();
    ~ScriptedModal() override;
    ScriptedModal(const ScriptedModal&) = delete;
    ScriptedModal& operator=(const ScriptedModal&) = delete;

    // Answer for every showing of Form (or a class derived from it); replaces an earlier
    // answer for Form. The callback may return an int: the result the form closes with.
    template <class Form, class F>
        requires std::invocable<F&, Form&>
    ScriptedModal& answer(F callback)
    {
        add(typeid(Form), [callback = std::move(callback)](QDialog& form) mutable -> std::optional<int> {
            auto* typed = dynamic_cast<Form*>(&form);
            if constexpr (std::is_convertible_v<std::invoke_result_t<F&, Form&>, int>)
                return int(callback(*typed));
            else {
                callback(*typed);
                return std::nullopt;
            }
        }, [](QDialog& form) { return dynamic_cast<Form*>(&form) != nullptr; });
        return *this;
    }

    // The form closes with this result: Accepted through accept(), Rejected through
    // reject() (so the form's own checks run), any other code through done().
    template <class Form>
    ScriptedModal& result(int code)
    {
        return answer<Form>([code](Form&) { return code; });
    }

    // Class names of the forms shown, in order.
    const std::vector<QString>& shown() const { return shown_; }
    template <class Form>
    int count() const
    {
        return countOf(typeid(Form));
    }

    int exec(QDialog& form) override;

private:
    using Callback = std::function<std::optional<int>(QDialog&)>;
    struct Entry {
        std::type_index type;
        Callback callback;
        std::function<bool(QDialog&)> matches;
    };
    void add(std::type_index type, Callback callback, std::function<bool(QDialog&)> matches);
    int countOf(std::type_index type) const;

    std::vector<Entry> entries_;
    std::vector<QString> shown_;
    std::vector<std::type_index> shownTypes_;
    ModalRunner* previous_;
};

}  // namespace ui::testing
