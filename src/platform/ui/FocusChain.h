// Enter as the next field: the focus moves on as Tab moves it, to the next control that
// is shown, enabled and takes the keyboard, never to a label or a hidden box.
#pragma once

class QWidget;

namespace ui {

// The control Tab would give the focus to after `from` inside its window, or null.
QWidget* nextInput(const QWidget* from);

// Gives the focus to `nextInput(from)`; false when there is none.
bool focusNextInput(const QWidget* from);

}  // namespace ui
