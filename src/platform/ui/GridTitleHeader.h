// The title row of a data grid. A title cell with a colour of its own (the model's
// background role) is painted flat in that colour with its text colour and font, as the
// installations' colour settings expect; the others keep the style's look.
#pragma once

#include <QHeaderView>

namespace ui {

class GridTitleHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridTitleHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace ui
