// A row of controls that wraps onto further rows when the width runs out, so that a long
// row of buttons fits a narrow window without cutting any caption: each control keeps
// its preferred size, and the layout asks for the height its rows need at a width.
#pragma once

#include <QLayout>

class QHBoxLayout;
#include <QList>

namespace ui {

class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 4, int verticalSpacing = 4);
    ~FlowLayout() override;
    FlowLayout(const FlowLayout&) = delete;
    FlowLayout& operator=(const FlowLayout&) = delete;

    void addItem(QLayoutItem* item) override;
    // `widget` placed before the item at `index` (at the end when out of range).
    void insertWidget(int index, QWidget* widget);
    // A group of controls that stays together on one row (a caption with its box and its
    // buttons): a widget of the layout's parent, added at the end, whose row the caller fills.
    QHBoxLayout* addGroup();
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the visible items in rows within `rect` (only measures when `place` is false);
    // returns the height used.
    int arrange(const QRect& rect, bool place) const;
    static int minimumItemWidth(const QLayoutItem& item);

    QList<QLayoutItem*> items_;
    int horizontalSpacing_;
    int verticalSpacing_;
};

}  // namespace ui
