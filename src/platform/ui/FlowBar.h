// A bar of controls that wrap onto further rows (FlowLayout) and that asks for the height
// its rows need at the width it was given. It keeps the layouts around it from laying out
// by height for width: those would then ask for their contents' preferred heights, and a
// form of many pages would grow past the screen.
#pragma once

#include <QFrame>

namespace ui {

class FlowLayout;

class FlowBar : public QFrame {
public:
    explicit FlowBar(QWidget* parent = nullptr);

    FlowLayout* flow() const { return flow_; }

    bool hasHeightForWidth() const override { return false; }
    // The widest control alone; the height of the rows at the bar's width.
    QSize minimumSizeHint() const override;
    // Everything on one row, as wide as that takes; the same height.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowsHeight(int width) const;
    int measuredWidth() const;

    FlowLayout* flow_;
};

}  // namespace ui
