// A presenter that answers every box with its default button and keeps what it showed,
// for boxes whose text holds what a test cannot know beforehand (times, library errors).
#pragma once

#include <vector>

#include "platform/ui/Dialogs.h"

namespace empresatest {

class GravadorDeCaixas : public ui::DialogPresenter {
public:
    GravadorDeCaixas() : anterior_(ui::Dialogs::setPresenter(this)) {}
    ~GravadorDeCaixas() override { ui::Dialogs::setPresenter(anterior_); }
    GravadorDeCaixas(const GravadorDeCaixas&) = delete;
    GravadorDeCaixas& operator=(const GravadorDeCaixas&) = delete;

    ui::Button message(const ui::MessageRequest& request) override
    {
        caixas.push_back(request);
        return request.defaultButton == ui::Button::None ? ui::Button::Ok : request.defaultButton;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }

    std::vector<ui::MessageRequest> caixas;

private:
    ui::DialogPresenter* anterior_;
};

}  // namespace empresatest
