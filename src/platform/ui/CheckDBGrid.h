// Data grid whose columns may be check-box columns: the cell shows a check box instead
// of the text, and a click or Space toggles the field between its checked and unchecked
// values, posting at once. The grid does not append a row when Down is pressed on the
// last row unless AllowAppend is on. The forms of the system store "S" and "N".
#pragma once

#include "platform/ui/DBGrid.h"

class TCheckColumn : public ui::GridColumn {
public:
    using GridColumn::GridColumn;

    bool Check() const { return check_; }
    const QString& ValueChecked() const { return valueChecked_; }
    const QString& ValueUnchecked() const { return valueUnchecked_; }
    // Each setter tells the grid, which repaints.
    void setCheck(bool check);
    void setValueChecked(const QString& values);     // values meaning checked, ";" between them
    void setValueUnchecked(const QString& values);

    std::function<void()> changed;

private:
    void notify();

    bool check_ = false;
    QString valueChecked_ = QStringLiteral("S");
    QString valueUnchecked_ = QStringLiteral("N");
};

class TCheckDBGrid : public ui::DBGrid {
    Q_OBJECT
public:
    explicit TCheckDBGrid(QWidget* parent = nullptr);

    // Columns are TCheckColumn.
    TCheckColumn& addColumn(const QString& fieldName, const QString& title = {}, int width = 0);
    TCheckColumn* column(int index) const;

    bool AllowAppend() const { return allowAppend; }
    void setAllowAppend(bool allow) { allowAppend = allow; }

    // Whether `text` is one of the items of `list` (";" between items, blanks around an
    // item ignored, compared without regard to case).
    bool ValorNaLista(const QString& list, const QString& text) const;
    // Toggles the selected cell and posts.
    void MarcaDesmarca();

    // Whether a check-box cell is drawn checked.
    bool isChecked(const QModelIndex& index) const;

    void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool cellHasEditor(const QModelIndex& index) const override;

protected:
    void cellClick(const QModelIndex& index) override;
    void columnEnter() override;
    void columnExit() override;
    void keyDown(QKeyEvent* event) override;

private:
    TCheckColumn* selectedCheckColumn() const;
    bool columnReadOnly(int index) const;

    bool Editing = false;   // in-place editing was on when a check-box column was entered
};
