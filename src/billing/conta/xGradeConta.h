// An account item grid: the data grid with the form's key, column and mouse events, and
// its columns shown or hidden by position as the account commands do.
#pragma once

#include <QColor>
#include <QStyle>
#include <functional>

#include "platform/ui/DBGrid.h"

class QKeyEvent;
class QMouseEvent;

// The colours and style of one painted cell; an invalid colour leaves the grid's own.
struct PinturaCelula {
    QColor fundo, texto;
    bool negrito = false, italico = false;
};

class TGradeConta : public ui::DBGrid {
    Q_OBJECT
public:
    explicit TGradeConta(db::DataSource* fonte, QWidget* parent = nullptr);

    // Key down before the grid's own handling: true when the form used the key.
    std::function<bool(QKeyEvent&)> onKeyDown;
    std::function<void(QKeyEvent&)> onKeyUp;
    std::function<void()> onColEnter, onColExit, onEnter, onExit;
    std::function<void(QMouseEvent&)> onMouseMove;

    ui::GridColumn& coluna(int indice) const { return *columns().at(size_t(indice)); }
    int ultimaColuna() const { return int(columns().size()) - 1; }
    QString campoSelecionado() const;
    // The field of a column by position (upper case), empty outside the columns.
    QString campoDa(int indice) const;
    // While onColExit runs: the column being left (the current cell is already the next).
    int colunaDeixada() const { return deixada_; }
    void mostraColuna(int indice, bool visivel);
    // The open cell editor's text written into its field and the editor closed.
    void fechaEditor() { finishCellEdit(); }
    // The rows selected, in the order they have in the grid (0-based).
    QList<int> linhasSelecionadas() const;
    bool colunaVisivel(int indice) const { return coluna(indice).visible; }

    // The grid's painter, run with the painted row readable through the dataset's fields:
    // its record number, whether the cell is highlighted (any draw state) and whether it
    // is exactly selected (selected without the focus). Unassigned: the default painting.
    std::function<PinturaCelula(int registro, bool destacada, bool soSelecionada)> pintura;
    // What the painter gives a cell in a draw state.
    PinturaCelula pinturaDa(const QModelIndex& celula, QStyle::State estado) const;
    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void keyDown(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void columnEnter() override;
    void columnExit() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int entrada_ = -1;
    int deixada_ = -1;
};
