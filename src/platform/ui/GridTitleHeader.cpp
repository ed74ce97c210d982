/*
 * Paints the sections for which the model supplies a usable background brush and hands the others
 * to QHeaderView. Font, text colour, alignment and caption are asked of the model at each paint,
 * so nothing is cached here.
 */
#include "platform/ui/GridTitleHeader.h"

#include <QBrush>
#include <QPainter>

namespace ui {

GridTitleHeader::GridTitleHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
{
    // A QHeaderView made directly is not clickable by default, so without this sectionClicked
    // would not be emitted.
    setSectionsClickable(true);
}

void GridTitleHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QAbstractItemModel* m = model();
    const QVariant fundo = m ? m->headerData(logicalIndex, orientation(), Qt::BackgroundRole) : QVariant();
    // A null model leaves the variant invalid, which converts to no brush, so m is non-null past
    // this return.
    if (!rect.isValid() || !fundo.canConvert<QBrush>() || fundo.value<QBrush>().style() == Qt::NoBrush) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    painter->fillRect(rect, fundo.value<QBrush>());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    const QVariant fonte = m->headerData(logicalIndex, orientation(), Qt::FontRole);
    painter->setFont(fonte.canConvert<QFont>() ? fonte.value<QFont>() : font());
    const QVariant texto = m->headerData(logicalIndex, orientation(), Qt::ForegroundRole);
    painter->setPen(texto.canConvert<QBrush>() ? texto.value<QBrush>().color() : palette().color(QPalette::ButtonText));
    const QVariant alinhamento = m->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);
    const Qt::Alignment a =
        alinhamento.isValid() ? Qt::Alignment(alinhamento.toInt()) : defaultAlignment();
    // Keeps three pixels free at each side: a section 100 wide elides its title to 94.
    const QRect area = rect.adjusted(3, 0, -3, 0);
    const QString titulo = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    painter->drawText(area, int(a), painter->fontMetrics().elidedText(titulo, Qt::ElideRight, area.width()));
    painter->restore();
}

}  // namespace ui
