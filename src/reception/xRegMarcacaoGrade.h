// The appointment book's grid: it remembers the column the cursor stands on, so the book
// learns which column was left when the cursor moves to another one.
#pragma once

#include <functional>

#include "platform/ui/DBGrid.h"

class TGradeMarcacao : public ui::DBGrid {
public:
    using ui::DBGrid::DBGrid;
    // Runs on leaving a column with that column's index.
    std::function<void(int coluna)> aoSairDaColuna;

protected:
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
