// What the accessibility layer tells of the windows of the main window's area. The desks
// are kept for the whole run: a desk the user left stays in the area, maximised behind the
// one in front, and Qt tells it (and every control on it) "showing", so that a screen
// reader's review of the window, and any driver that reads the window's controls, read
// every desk ever opened as if it were on the screen, at one question per control. Here a
// window of the area wholly covered by another one above it is told off screen (not
// showing); the window in front, and any window that still shows in part, are told as Qt
// tells them. When the front window changes, the windows that became covered or came
// back in sight are announced hidden or shown, as a reader expects when a window goes.
// The program's application object installs it; a test that stands for the program
// installs it the same way.
#pragma once

class QMdiSubWindow;

namespace ui {

void installCoveredWindowAccessibility();

// Whether a window above `window` in its area covers it whole.
bool coveredInItsArea(const QMdiSubWindow& window);

}  // namespace ui
