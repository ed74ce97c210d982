// Runs an action when the next box is shown, before the scripted presenter below answers
// it: what another workstation does while the user reads a question.
//
//   AoMostrar outraMesa([&] { db::exec(*outra, "UPDATE ..."); });
//   dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
#pragma once

#include <functional>
#include <utility>

#include "platform/ui/Dialogs.h"

namespace ui::testing {

class AoMostrar : public ui::DialogPresenter {
public:
    explicit AoMostrar(std::function<void()> acao) : seguinte_(ui::Dialogs::setPresenter(this)), acao_(std::move(acao)) {}
    ~AoMostrar() override { ui::Dialogs::setPresenter(seguinte_); }
    AoMostrar(const AoMostrar&) = delete;
    AoMostrar& operator=(const AoMostrar&) = delete;

    ui::Button message(const ui::MessageRequest& r) override
    {
        if (acao_)
            std::exchange(acao_, nullptr)();
        return seguinte_->message(r);
    }
    std::optional<QString> input(const ui::InputRequest& r) override { return seguinte_->input(r); }

private:
    ui::DialogPresenter* seguinte_;
    std::function<void()> acao_;
};

}  // namespace ui::testing
