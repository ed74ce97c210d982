// A work-list grid of the main window: whole rows selected, no editing, cells drawn by
// the window (the three-line cells, icons and the photo), Enter acting as a double click
// and the window's own key handling before the grid's.
#pragma once

#include <functional>

#include "platform/ui/DBGrid.h"

class TGradeLista : public ui::DBGrid {
    Q_OBJECT
public:
    explicit TGradeLista(const char* nome, QWidget* parent = nullptr);

    // Draws one cell with the dataset's fields reading the cell's row; false leaves the
    // cell to the default drawing.
    std::function<bool(QPainter*, const QStyleOptionViewItem&, const QModelIndex&)> desenhaCelula;
    // Runs before the grid's own handling of a key; true when the key was consumed.
    std::function<bool(QKeyEvent*)> teclaAntes;
    // Leaving the grid.
    std::function<void()> aoSair;

    // Every row at the same height, also after each reload.
    void AjustaAlturaLinhas(int altura);

    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void keyDown(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
