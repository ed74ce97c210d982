// What the accessibility layer tells of a data grid. The toolkit's own table hands every
// cell of every row to whoever asks, so that a screen reader's review of a window, or any
// driver reading its controls, asks the program about each cell of a list of thousands,
// one question per cell, for rows nobody sees. A grid here tells its column titles and the
// rows in view (with the current row, should it be scrolled away), as a sighted user sees
// them; the table's row and column counts are still those of the whole list, any cell is
// reached through the table's own interface, and scrolling tells the layer the rows in
// view changed. The grid's focus and selection events name the cell by this numbering.
#pragma once

class QModelIndex;

namespace ui {

class DBGrid;

// Installed once by the first grid made.
void installGridAccessibility();

// The child the grid's accessible tells `index` as (-1: not among the rows in view).
int accessibleChildOfCell(const DBGrid& grid, const QModelIndex& index);

// Sends the focus (or the selection's) event of the grid's cell `index`.
void announceGridCell(DBGrid& grid, const QModelIndex& index, bool selection);

}  // namespace ui
