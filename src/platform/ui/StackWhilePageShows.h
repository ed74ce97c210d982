// A row whose last part is a tab widget with one page much wider than the others (an image
// bank beside a map, say): while that page shows, the tab widget stands above the row's
// other parts, so that the page gets the form's whole width instead of widening the form
// past the screen, and is in sight at the top of the form, however tall the rest; the
// other pages keep the row.
#pragma once

class QBoxLayout;
class QTabWidget;
class QWidget;

namespace ui {

// `row` lays its parts left to right, `tabs` among them; `page` is one of the tabs' pages.
void stackWhilePageShows(QBoxLayout* row, QTabWidget* tabs, QWidget* page);

}  // namespace ui
