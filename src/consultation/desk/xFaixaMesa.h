// A row of the desk that goes on over further rows where the desk is narrower than the
// row, and asks, as its least height, for the rows it takes at the width it last got: the
// desk's pages ask each for its own room, and a page given only one row's height for its
// wrapping rows would lay its controls over each other.
#pragma once

#include "platform/ui/FlowLayout.h"

class TFaixaMesa : public ui::FlowLayout {
public:
    using ui::FlowLayout::FlowLayout;

    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int largura_ = 0;
};
