#include "consultation/xGradeAgenda.h"

#include <QPainter>
#include <QPixmap>

TGradeAgenda::TGradeAgenda(QWidget* parent) : ui::DBGrid(parent) {}

void TGradeAgenda::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ui::DBGrid::drawCell(painter, option, index);
    if (index.column() != colunaIcone || !iconeDaLinha)
        return;
    QIcon icone;
    gridModel()->readRow(index.row(), [&] { icone = iconeDaLinha(); });
    if (!icone.isNull())
        painter->drawPixmap(option.rect, icone.pixmap(option.rect.size()));
}

QList<QIcon> IconesCondicaoPadrao()
{
    // One disc per condition, in the colours the reception's appointment book uses for
    // them: no-show grey, booked blue, ready green, in attendance orange, done dark
    // green, late red, return purple, preferential gold, exam teal, gave up black,
    // called yellow, audiometry brown.
    const QColor cores[] = {QColor(128, 128, 128), QColor(0, 90, 200),  QColor(0, 170, 0),   QColor(255, 140, 0),
                            QColor(0, 100, 0),     QColor(200, 0, 0),   QColor(128, 0, 160), QColor(218, 165, 32),
                            QColor(0, 150, 150),   QColor(20, 20, 20),  QColor(240, 220, 0), QColor(140, 80, 20)};
    QList<QIcon> lista;
    for (const QColor& cor : cores) {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(cor.darker(150));
        pintor.setBrush(cor);
        pintor.drawEllipse(QRectF(2, 2, 12, 12));
        pintor.end();
        lista.append(QIcon(p));
    }
    return lista;
}
