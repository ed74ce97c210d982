// A form that lives for the whole run inside the main window's area: created the first time
// it is asked for and only hidden when the user closes it, so the next opening finds its
// records, page and position as they were.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

template <class Form>
struct KeptSubWindow {
    Form* form = nullptr;
    QMdiSubWindow* window = nullptr;

    // The one slot of this form type.
    static KeptSubWindow& of()
    {
        static KeptSubWindow kept;
        return kept;
    }

    // Creates the form with `make` in `area` on first use; true when it was created now.
    template <class Make>
    bool ensure(QMdiArea& area, Make&& make, Qt::WindowFlags flags = {})
    {
        if (form)
            return false;
        form = make();
        window = area.addSubWindow(form, flags);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return true;
    }

    // Called from the form's destructor: the next request creates a new one.
    void forget(const Form* gone)
    {
        if (form == gone) {
            form = nullptr;
            window = nullptr;
        }
    }

    void showMaximized() const
    {
        if (window)
            window->showMaximized();
    }
};

}  // namespace ui
