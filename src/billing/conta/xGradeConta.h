// An account item grid: the data grid with the form's key, column and mouse events, and
// its columns shown or hidden by position as the account commands do.
#pragma once

#include <functional>

#include "platform/ui/DBGrid.h"

class QKeyEvent;
class QMouseEvent;

class TGradeConta : public ui::DBGrid {
    Q_OBJECT
public:
    explicit TGradeConta(db::DataSource* fonte, QWidget* parent = nullptr);

    // Key down before the grid's own handling: true when the form used the key.
    std::function<bool(QKeyEvent&)> onKeyDown;
    std::function<void(QKeyEvent&)> onKeyUp;
    std::function<void()> onColEnter, onColExit, onEnter;
    std::function<void(QMouseEvent&)> onMouseMove;

    ui::GridColumn& coluna(int indice) const { return *columns().at(size_t(indice)); }
    int ultimaColuna() const { return int(columns().size()) - 1; }
    QString campoSelecionado() const;
    // The field of a column by position (upper case), empty outside the columns.
    QString campoDa(int indice) const;
    // While onColExit runs: the column being left (the current cell is already the next).
    int colunaDeixada() const { return deixada_; }
    void mostraColuna(int indice, bool visivel);
    bool colunaVisivel(int indice) const { return coluna(indice).visible; }

protected:
    void keyDown(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void columnEnter() override;
    void columnExit() override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int entrada_ = -1;
    int deixada_ = -1;
};
