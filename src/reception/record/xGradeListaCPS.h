// The grid of the record's day list and requested exams: in the day list, the attendance
// state and the professional's call drawn as pictures of the lists' image list, stretched
// over the cell.
#pragma once

#include "platform/ui/DBGrid.h"

class TGradeListaCPS : public ui::DBGrid {
public:
    using ui::DBGrid::DBGrid;

    bool imagensDoAtendimento = false;   // the day list's state and call columns as pictures

    // The picture a cell shows instead of its text, null for an ordinary cell.
    QPixmap imagemDaCelula(const QModelIndex& index) const;
    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
