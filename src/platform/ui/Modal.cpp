/*
 * Sends each modal form to the installed runner, or to the form's own loop while none is
 * installed.
 */
#include "platform/ui/Modal.h"

#include <QDialog>
#include <utility>

namespace ui {

namespace {

ModalRunner* installedRunner = nullptr;

}  // namespace

ModalRunner* Modal::setRunner(ModalRunner* runner)
{
    return std::exchange(installedRunner, runner);
}

int Modal::exec(QDialog& form)
{
    if (installedRunner)
        return installedRunner->exec(form);
    return form.exec();
}

}  // namespace ui
