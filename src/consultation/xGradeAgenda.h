// The agenda grid of the desk: the status column shows the picture of the appointment's
// condition stretched over the cell, drawn after the cell's own colours.
#pragma once

#include <QIcon>
#include <functional>

#include "platform/ui/DBGrid.h"

class TGradeAgenda : public ui::DBGrid {
    Q_OBJECT
public:
    explicit TGradeAgenda(QWidget* parent = nullptr);

    // The column whose cells carry a picture.
    int colunaIcone = 2;
    // The picture of the row being drawn (the dataset's fields read that row); a null
    // icon leaves the cell as drawn.
    std::function<QIcon()> iconeDaLinha;

    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The built-in pictures of the appointment conditions 0 to 11, by index.
QList<QIcon> IconesCondicaoPadrao();
