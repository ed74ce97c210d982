#include "platform/ui/Modal.h"

#include <QDialog>
#include <utility>

namespace ui {

namespace {

ModalRunner* installed = nullptr;

}  // namespace

ModalRunner* Modal::setRunner(ModalRunner* runner)
{
    return std::exchange(installed, runner);
}

int Modal::exec(QDialog& form)
{
    if (installed)
        return installed->exec(form);
    return form.exec();
}

}  // namespace ui
