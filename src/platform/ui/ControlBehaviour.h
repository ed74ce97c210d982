// What every control of the program does the same way, whichever form made it:
// - a closed combo box or a spin box takes the mouse wheel only while it has the focus;
//   otherwise the wheel scrolls the page under it, and a long form is scrolled without
//   changing the values the pointer passes over;
// - in a text box the editing keys (select all, copy, cut, paste, undo, redo, Home, End)
//   edit the text: no form's shortcut takes them from the box;
// - an input control without an accessible name of its own is named after its caption
//   (the label that is its buddy, the label beside or above it in its row, or the title
//   of the group box it is alone in, or else the placeholder of a text box), as a screen
//   reader reads it; a button that shows only a picture or a sign is read by its hint.
// The program's application object installs it; a test that stands for the program
// installs it the same way.
#pragma once

class QApplication;
class QKeyEvent;
class QWidget;

namespace ui {

void installControlBehaviour(QApplication& app);

// Whether `alvo` is a text box that edits with this key (a desk's shortcut leaves it
// alone there).
bool isTextEditingKey(const QWidget* alvo, const QKeyEvent& key);

// The caption a screen reader would name `input` by, or an empty text.
QString captionOf(const QWidget& input);

}  // namespace ui
