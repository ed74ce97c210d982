// The authorization panel's item grid: the status cell is covered by the picture of the
// status's index, stretched to the cell.
#pragma once

#include <QList>
#include <QPixmap>

#include "platform/ui/DBGrid.h"

class QDir;

class TGradeStatusAutorizacao : public ui::DBGrid {
public:
    using ui::DBGrid::DBGrid;

    // Index = the status, 0 to 7.
    QList<QPixmap> Imagens = ImagensPadrao();

    // The pictures of the developer's own: a disc in the status's colour with its number.
    static QList<QPixmap> ImagensPadrao();
    // "0.bmp" to "7.bmp" of `pasta` when all eight exist and read; otherwise empty.
    static QList<QPixmap> ImagensDaPasta(const QDir& pasta);

    // The picture a cell shows instead of its text, null for any other cell.
    QPixmap imagemDaCelula(const QModelIndex& index) const;
    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
