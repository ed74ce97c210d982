// A list grid that shows each row as a card: lines of text written from the cell's
// top-left corner, or a picture stretched over the cell. The picker says what a cell
// holds; the grid paints the background (the current row in the highlight colours,
// the others alternating the company's grid colour and white) and then the card.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

#include "platform/ui/DBGrid.h"

// One line of a card.
struct LinhaCartao {
    QString texto;
    int topo = 0;          // pixels from the cell's top
    int pontos = 9;        // font size
    bool negrito = false;
    QColor cor;
};

class TGradeCartoes : public ui::DBGrid {
    Q_OBJECT
public:
    explicit TGradeCartoes(QWidget* parent = nullptr);

    // The lines of a cell (row from 0, the column's field name, whether the row is the
    // current one); none: the cell's plain text.
    std::function<QList<LinhaCartao>(int linha, const QString& campo, bool atual)> cartao;
    // The picture of a cell; a null image: none.
    std::function<QImage(int linha, const QString& campo)> figura;

    // Every row (and the title row) this many pixels high.
    void alturaLinhas(int pixels);
    // The title row's own height.
    void alturaTitulo(int pixels);

    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A phone as the cards show it: without its first two "-", its first "(" and its first
// ")", the characters left laid in order into (DD)NNNNN-NNNN. An empty phone stays empty.
QString FormataTelefone(const QString& telefone);
