// Data-aware grid: a table view over DataGridModel whose selected row is the dataset's
// cursor. Cells edit in place through the fields' rules; Down on the last row appends
// (unless allowAppend is off), Insert inserts, Ctrl+Delete deletes after confirmation,
// Escape cancels the row's changes. Cells may be painted per row (onCellStyle) or drawn
// by a derived grid (drawCell).
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "platform/ui/DataGridModel.h"

namespace ui {

class DBGrid;

class DBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DBGridDelegate(DBGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The "..." button of a cell whose column has one.
    static QRect ellipsisRect(const QRect& cell);

    void paintDefault(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyledItemDelegate::paint(painter, option, index);
    }
    // The open cell editor's text is written into its field (throws what the rules throw).
    void writePending();
    // Whether the editor is the cell editor open now (not one already closed).
    bool holds(const QWidget* editor) const { return editor && editor == editor_; }
    QWidget* openEditor() const { return editor_; }

private:
    QString editorText(QWidget* editor) const;

    DBGrid* grid_;
    mutable QPointer<QWidget> editor_;
    mutable QPersistentModelIndex editorIndex_;
    mutable bool writing_ = false;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    explicit DBGrid(db::DataSource* source, QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return model_->dataSource(); }
    db::DataSet* dataSet() const { return model_->dataSet(); }
    DataGridModel* gridModel() const { return model_; }

    // Columns; none: the fields'.
    GridColumn& addColumn(const QString& fieldName, const QString& title = {}, int width = 0);
    GridColumn& addColumn(std::unique_ptr<GridColumn> column);
    const std::vector<std::unique_ptr<GridColumn>>& columns() const { return model_->columns(); }
    int selectedIndex() const;           // the column of the current cell, -1 when none
    GridColumn* selectedColumn() const;
    db::Field* selectedField() const;
    void setSelectedIndex(int column);

    // Options.
    void setEditingEnabled(bool editing);   // in-place editing (off: cells never open an editor)
    bool editingEnabled() const { return editing_; }
    void setGridReadOnly(bool readOnly);
    bool gridReadOnly() const { return readOnly_; }
    void setRowSelect(bool rowSelect);
    // The title cells' colour (a column's own title colour comes first); invalid: the style's.
    void setTitleColor(const QColor& color);
    QColor titleColor() const { return model_->titleColor(); }
    bool allowAppend = true;                  // Down on the last row appends a row
    bool confirmDelete = true;
    QString deleteQuestion = QStringLiteral("Excluir Registro?");

    // Row painting (the cell's row is readable through the dataset's fields; row + 1 is
    // the record number). Selected cells are painted with the selection colours.
    void setCellStyle(std::function<void(int row, int column, CellStyle& style)> hook);
    void setSelectionColors(const QColor& background, const QColor& text);
    // The grid never laid out lower than its titles and that many rows: a page squeezed
    // into a small screen scrolls instead of leaving a list of one row.
    void setMinimumRows(int rows);
    // Events of the form.
    std::function<void(DBGrid&, const QModelIndex&)> onCellClick;
    std::function<void(DBGrid&)> onDblClick;
    // The "..." button of a column's cell was pressed (the cell's row is current).
    std::function<void(DBGrid&, const QString& fieldName)> onEllipsis;

    // Writes the text of an open cell editor into its field.
    void commitPendingEdit();
    static void commitPendingEdits(db::DataSet& dataSet);

    // Draws one cell; the default is the styled item's drawing. Derived grids draw more.
    virtual void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Whether a cell may open a text editor.
    virtual bool cellHasEditor(const QModelIndex& index) const;

protected:
    // Overridable steps of the grid, all run through the exception guard.
    virtual void cellClick(const QModelIndex& index);
    virtual void columnEnter();
    virtual void columnExit();
    virtual void keyDown(QKeyEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    // The ordinary handling of a key (moves, append, insert, delete, cancel).
    void defaultKeyDown(QKeyEvent* event);
    bool canModify() const;
    // The open cell editor's text written into its field and the editor closed.
    void finishCellEdit();

    DBGridDelegate* delegate() const { return delegate_; }

private:
    void syncCurrentRow(int row);
    void applyColumnWidths();
    void applyEditTriggers();

    DataGridModel* model_;
    DBGridDelegate* delegate_;
    bool editing_ = true;
    bool readOnly_ = false;
    bool syncing_ = false;
    bool resetting_ = false;
    int lastColumn_ = -1;
};

}  // namespace ui
