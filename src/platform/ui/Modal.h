// Every modal form is shown through here. The program runs the form's own loop; a test
// installs a runner that answers per form class (fills the controls and presses a
// button, or just returns a result), so chains of dialogs run without blocking.
#pragma once

class QDialog;

namespace ui {

class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    // Shows the form modally and returns its result (QDialog::Accepted, Rejected or the
    // code the form closed with).
    virtual int exec(QDialog& form) = 0;
};

class Modal {
public:
    static int exec(QDialog& form);
    // True when the form closed with QDialog::Accepted.
    static bool accepted(QDialog& form) { return exec(form) == 1; }

    // Installs a runner (not owned) and returns the previous one; null restores the default.
    static ModalRunner* setRunner(ModalRunner* runner);
};

}  // namespace ui
