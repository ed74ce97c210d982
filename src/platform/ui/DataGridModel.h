// A table model over a dataset: one row per row of the dataset (the row being inserted
// included), one column per grid column. Rows are read without moving the cursor, so
// painting fires no dataset event. Editing writes the current row through the field's
// set-text and validate rules, putting the dataset into edit first.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/DataSource.h"
#include "platform/ui/GridColumn.h"

namespace db {
class DataSet;
class Field;
}  // namespace db

namespace ui {

// What a row-painting hook may change for one cell.
struct CellStyle {
    QColor background;   // invalid: the view's
    QColor foreground;
    std::optional<QFont> font;
};

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataGridModel(QObject* parent = nullptr);
    ~DataGridModel() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    db::DataSet* dataSet() const;
    bool active() const;

    // Columns of the grid's own; none: one per visible field, rebuilt when the dataset opens.
    void setColumns(std::vector<std::unique_ptr<GridColumn>> columns);
    GridColumn& addColumn(std::unique_ptr<GridColumn> column);
    void clearColumns();   // back to the fields' columns
    bool hasOwnColumns() const { return ownColumns_; }
    const std::vector<std::unique_ptr<GridColumn>>& columns() const { return columns_; }
    GridColumn* column(int index) const;
    db::Field* fieldOf(int column) const;   // null when the dataset is closed or has no such field
    // Makes the columns used when the grid has none of its own (a grid of check-box
    // columns returns its own column class here).
    std::function<std::unique_ptr<GridColumn>()> columnFactory;

    // The colour of every title cell whose column has none of its own; invalid: the style's.
    void setTitleColor(const QColor& color);
    QColor titleColor() const { return titleColor_; }

    // Row painting: called with the dataset's fields reading that row.
    std::function<void(int row, int column, CellStyle& style)> onCellStyle;

    // The row of the cursor (the row being inserted while inserting), -1 when none.
    int currentRow() const;
    // Moves the cursor to a row, posting a pending edit first (as the dataset does).
    void moveToRow(int row);
    // Runs `read` with the fields reading `row`.
    void readRow(int row, const std::function<void()>& read) const;
    // Whether a cell could be edited now (column, field and dataset allow it).
    bool canEdit(const QModelIndex& index) const;

    // A long list read on demand: the grid holds the rows fetched so far (a first screen
    // when the dataset opens) and reads more as the view scrolls to its end. Off: every
    // row of the dataset is a row of the grid.
    void setFetchOnDemand(bool onDemand);
    bool fetchOnDemand() const { return onDemand_; }
    static constexpr int kRowsPerFetch = 50;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A stored text as the cell shows it while editing (the field's edit text).
    QString editText(const QModelIndex& index) const;
    // Writes a cell's text through the field's rules (moving to its row and entering
    // edit first); throws what the rules throw. setData is this through the guard.
    void writeCell(const QModelIndex& index, const QString& text);

signals:
    void currentRowChanged(int row);
    void columnsChanged();

private:
    void rebuildDefaultColumns();
    void datasetChanged(bool layout);
    std::pair<int, int> indicatorNow() const;

    QPointer<db::DataSource> source_;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    bool ownColumns_ = false;
    QColor titleColor_;
    bool onDemand_ = false;
    int rows_ = 0;
    int current_ = -1;
    // What the indicator column last showed: the cursor's row and the dataset's state.
    std::pair<int, int> indicator_{-1, -1};
};

}  // namespace ui
