// A form whose controls need more room than the main window's area gives it: its body is
// laid out on a page inside a scroll area that fills the form, so that the form itself
// asks for little room and every control stays reachable by scrolling, none cut or hidden.
#pragma once

class QWidget;

namespace ui {

// Fills `form` with a frameless scroll area and returns the page to lay the body out on
// (the page is a child of the scroll area's viewport, so the form still owns every
// control). The page follows the width and height the scroll area offers, and shows the
// scroll bars only when it needs more.
QWidget* scrollBody(QWidget* form);

}  // namespace ui
