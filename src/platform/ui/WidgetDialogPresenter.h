// The presenter the program uses: Qt message and input boxes with the system's
// Portuguese titles and button captions.
#pragma once

#include "platform/ui/Dialogs.h"

namespace ui {

class WidgetDialogPresenter : public DialogPresenter {
public:
    Button message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    std::optional<QFont> font(const QFont& initial) override;
};

}  // namespace ui
