// The appointment book's grid: it remembers the column the cursor stands on, so the book
// learns which column was left when the cursor moves to another one, and lets the book
// paint its cells.
#pragma once

#include <functional>

#include "platform/ui/DBGrid.h"

class TGradeMarcacao : public ui::DBGrid {
public:
    using ui::DBGrid::DBGrid;
    // Runs on leaving a column with that column's index.
    std::function<void(int coluna)> aoSairDaColuna;
    // Paints a cell; false leaves it to the grid's own painting.
    std::function<bool(QPainter*, const QStyleOptionViewItem&, const QModelIndex&)> aoPintar;
    // A key for the book first; false: the grid's own handling.
    std::function<bool(QKeyEvent*)> aoTeclar;

    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!aoPintar || !aoPintar(painter, option, index))
            ui::DBGrid::drawCell(painter, option, index);
    }

protected:
    void keyDown(QKeyEvent* event) override
    {
        if (!aoTeclar || !aoTeclar(event))
            ui::DBGrid::keyDown(event);
    }
    void columnEnter() override { coluna_ = selectedIndex(); }
    void columnExit() override
    {
        const int deixada = coluna_;
        coluna_ = selectedIndex();
        if (aoSairDaColuna && deixada >= 0)
            aoSairDaColuna(deixada);
    }

private:
    int coluna_ = -1;
};
