// A form whose controls need more room than the main window's area gives it: its body is
// laid out on a page inside a scroll area that fills the form, so that the form itself
// asks for little room and every control stays reachable by scrolling, none cut or hidden.
#pragma once

class QScrollArea;
class QTabWidget;
class QWidget;

namespace ui {

// Fills `form` with a frameless scroll area and returns the page to lay the body out on
// (the page is a child of the scroll area's viewport, so the form still owns every
// control). The page follows the width and height the scroll area offers, and shows the
// scroll bars only when it needs more. A control that takes the focus inside a scroll area
// by the keyboard or the program is scrolled into sight (one clicked is in sight already).
QWidget* scrollBody(QWidget* form);

// The page scrollBody returned asks, at the width it gets, for the least height of its rows
// that wrap (flow layouts) as they wrap there: a header of wrapping rows over a page keeps
// every row in sight instead of the least of a single row.
void wrappedRowsKeepTheirHeight(QWidget* page);

// Puts `bar` (the form's commands) below the scroll area of scrollBody(form): the commands
// stay in sight wherever the page is scrolled to.
void barBelowScrollBody(QWidget* form, QWidget* bar);

// The tab widget asks for the room of its current page only, not of its largest: a page
// that needs little room is laid out in the room the area gives, its commands at its foot
// in sight, while a larger page scrolls in the scroll body around it.
void sizeToCurrentPage(QTabWidget* tabs);

// From now on, a control that takes the focus inside scroll areas, other than by a click,
// is scrolled into the sight of each of them (installed once for the program; scrollBody
// installs it).
void keepFocusInSight();

// The shown window of `area` grows, within the available area of its screen, until the
// area shows its whole page (wider first, up to the page's preferred width, then as tall
// as the page needs at that width), and is moved back inside the screen's area: the page
// scrolls only when the screen is too small for it. A window as large already is left as
// it is.
void growWindowToShow(QScrollArea* area);

}  // namespace ui
