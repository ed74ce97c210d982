/*
 * Feeds table views from a data source's dataset and carries their edits back to it. Signals of
 * the source end in datasetChanged, which compares the dataset's row count with rows_ and picks
 * the notice the views need: a reset, an insertion at the end or a repaint. Painting goes from
 * data through fieldOf and readRow; an edit goes from setData through writeCell and moveToRow, so
 * a pending change on another row is posted first. The views count rows by rows_, so it changes
 * only between the begin and end calls of Qt's model protocol.
 */
#include "platform/ui/DataGridModel.h"

#include <QBrush>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/LostConnectionSave.h"

namespace ui {

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

DataGridModel::~DataGridModel()
{
    // QObject would drop these connections as well, but only after the members the lambdas read
    // are gone.
    for (auto& c : connections_)
        disconnect(c);
}

void DataGridModel::setDataSource(db::DataSource* source)
{
    // The old source may live on, and its signals would keep refreshing this model beside those of
    // the new one.
    for (auto& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    if (source) {
        connections_.push_back(ui::connect(source, &db::DataSource::layoutChanged, this, [this] { datasetChanged(true); }));
        connections_.push_back(ui::connect(source, &db::DataSource::recordChanged, this, [this] { datasetChanged(false); }));
        connections_.push_back(ui::connect(source, &db::DataSource::stateChanged, this, [this] { datasetChanged(false); }));
        connections_.push_back(ui::connect(source, &db::DataSource::dataChanged, this, [this] { datasetChanged(false); }));
    }
    // A null source comes through here too: the rows go, and so do the columns when none are the
    // grid's own.
    datasetChanged(true);
}

db::DataSet* DataGridModel::dataSet() const
{
    return source_ ? source_->dataSet() : nullptr;
}

bool DataGridModel::active() const
{
    db::DataSet* ds = dataSet();
    // A non-null dataset implies a live source_, so the enabled test can dereference it.
    return ds && source_->enabled && ds->active();
}

void DataGridModel::setColumns(std::vector<std::unique_ptr<GridColumn>> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    // An empty list is the way back to the default columns. The rebuild has to stay inside the
    // reset, because rebuildDefaultColumns announces nothing to the views itself.
    ownColumns_ = !columns_.empty();
    if (!ownColumns_)
        rebuildDefaultColumns();
    endResetModel();
    emit columnsChanged();
}

GridColumn& DataGridModel::addColumn(std::unique_ptr<GridColumn> column)
{
    // A column added after the grid's own ones is inserted: the views measure the new
    // title alone, where a reset made them measure every title again for each column a
    // form adds while it builds its grids.
    if (ownColumns_) {
        const int posicao = int(columns_.size());
        beginInsertColumns(QModelIndex(), posicao, posicao);
        columns_.push_back(std::move(column));
        endInsertColumns();
    } else {
        // The first own column replaces all the default ones, so this is a reset. A grid showing
        // six default columns drops to one here, and the next call inserts at position 1.
        beginResetModel();
        columns_.clear();
        ownColumns_ = true;
        columns_.push_back(std::move(column));
        endResetModel();
    }
    emit columnsChanged();
    // The reference survives later additions because the vector holds pointers; setColumns and
    // clearColumns destroy the column.
    return *columns_.back();
}

void DataGridModel::clearColumns()
{
    setColumns({});
}

GridColumn* DataGridModel::column(int index) const
{
    return index >= 0 && index < int(columns_.size()) ? columns_[size_t(index)].get() : nullptr;
}

db::Field* DataGridModel::fieldOf(int column) const
{
    GridColumn* c = this->column(column);
    if (!c || !active())
        return nullptr;
    // Looked up by name at each call, so no field pointer is kept across a close and reopen of the
    // dataset.
    return dataSet()->findField(c->fieldName);
}

void DataGridModel::rebuildDefaultColumns()
{
    columns_.clear();
    db::DataSet* ds = dataSet();
    // With a closed dataset the list stays empty, and the next layout change tries again.
    if (!ds || !ds->active())
        return;
    for (const auto& f : ds->fields()) {
        if (!f->visible)
            continue;
        auto c = columnFactory ? columnFactory() : std::make_unique<GridColumn>();
        c->fieldName = f->fieldName();
        columns_.push_back(std::move(c));
    }
}

void DataGridModel::setFetchOnDemand(bool onDemand)
{
    if (onDemand_ == onDemand)
        return;
    onDemand_ = onDemand;
    datasetChanged(true);
}

// Another grid on the same dataset may have read rows this one does not show yet: those
// come first.
bool DataGridModel::canFetchMore(const QModelIndex& parent) const
{
    return onDemand_ && !parent.isValid() && active()
        && (dataSet()->canFetchMore() || dataSet()->fetchedDisplayRowCount() > rows_);
}

void DataGridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Rows already read through another grid need no new read: with rows_ at 50 and 80 fetched,
    // rows 50 to 79 are inserted as they are.
    if (dataSet()->fetchedDisplayRowCount() <= rows_)
        dataSet()->fetchMore(kRowsPerFetch);
    const int rows = dataSet()->fetchedDisplayRowCount();
    // A fetch that brought nothing must not reach beginInsertRows, whose last row may not come
    // before its first.
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    }
}

void DataGridModel::datasetChanged(bool layout)
{
    // Stays 0 for a closed or disabled source. On demand, with 20 rows already fetched, a layout
    // change asks for the 30 that complete a first screen of 50.
    int rows = 0;
    if (active() && onDemand_) {
        // A first screen as soon as the rows change shape; the view asks for the rest.
        if (layout && dataSet()->fetchedDisplayRowCount() < kRowsPerFetch)
            dataSet()->fetchMore(kRowsPerFetch - dataSet()->fetchedDisplayRowCount());
        rows = dataSet()->fetchedDisplayRowCount();
    } else if (active()) {
        rows = dataSet()->displayRowCount();
    }
    if (onDemand_ && !layout && rows > rows_) {
        // The cursor went past the rows shown: they are added, the view keeps its place.
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (layout || rows != rows_) {
        beginResetModel();
        if (layout && !ownColumns_)
            rebuildDefaultColumns();
        rows_ = rows;
        endResetModel();
        // The reset makes the views read the headers again, so the present indicator counts as
        // shown.
        indicator_ = indicatorNow();
        if (layout)
            emit columnsChanged();
    } else if (rows_ > 0 && !columns_.empty()) {
        // The enclosing test guarantees at least one cell, without which the two corner indexes
        // would be invalid.
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
        // The indicator changes only with the cursor's row or the dataset's state. A
        // header change makes the views lay every row out again and measure every
        // header section, which a value typed or a rule writing an item's fields one by
        // one would pay at each field.
        if (indicatorNow() != indicator_)
            emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
        indicator_ = indicatorNow();
    }
    current_ = currentRow();
    // Emitted after every dataset event, even when the row is the same, so a listener can't take
    // it as proof of a move.
    emit currentRowChanged(current_);
}

std::pair<int, int> DataGridModel::indicatorNow() const
{
    return {currentRow(), active() ? int(dataSet()->state()) : -1};
}

int DataGridModel::currentRow() const
{
    return active() ? dataSet()->displayRow() : -1;
}

void DataGridModel::readRow(int row, const std::function<void()>& read) const
{
    if (active())
        dataSet()->readDisplayRow(row, read);
}

void DataGridModel::moveToRow(int row)
{
    db::DataSet* ds = dataSet();
    // Staying on the cursor's row posts nothing, which lets several cells of one row be changed
    // before a single post.
    if (!active() || row < 0 || row == currentRow())
        return;
    // State, row and count are taken before the post, which can end the insert and change all
    // three.
    const bool inserting = ds->state() == db::State::Insert;
    const int insertRow = inserting ? ds->displayRow() : -1;
    const int before = inserting ? ds->recordCount() : 0;
    // The row left is saved; one the connection took with it stays the current row.
    if (postCheckingLostConnection(*ds).outcome != SaveOutcome::Saved)
        return;
    // A cancelled insert takes its row away: the rows below it move up by one.
    if (inserting && ds->recordCount() == before && row > insertRow)
        --row;
    // Display rows count from 0, record numbers from 1. If an insert at row 2 is dropped and the
    // count is 10 before and after, a move to row 5 now means row 4, and record 5 is set.
    ds->setRecNo(row + 1);
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    db::Field* f = fieldOf(index.column());
    if (!f)
        return {};
    QVariant out;
    try {
        switch (role) {
        case Qt::DisplayRole:
            // The field reads this row only while the callback runs, so the text is copied out
            // inside it.
            readRow(index.row(), [&] { out = f->displayText(); });
            break;
        case Qt::EditRole:
            readRow(index.row(), [&] { out = f->text(); });
            break;
        case Qt::TextAlignmentRole:
            out = int(column(index.column())->alignmentFor(f) | Qt::AlignVCenter);
            break;
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole: {
            if (!onCellStyle)
                break;
            CellStyle style;
            // Views ask for background, foreground and font separately, so the hook can run three
            // times for one cell drawn and needs to be quick.
            readRow(index.row(), [&] { onCellStyle(index.row(), index.column(), style); });
            if (role == Qt::BackgroundRole && style.background.isValid())
                out = QBrush(style.background);
            else if (role == Qt::ForegroundRole && style.foreground.isValid())
                out = QBrush(style.foreground);
            else if (role == Qt::FontRole && style.font)
                out = *style.font;
            break;
        }
        default:
            break;
        }
    } catch (...) {
        // A failing display rule would fail again at every repaint: the cell stays blank.
        return {};
    }
    return out;
}

bool DataGridModel::canEdit(const QModelIndex& index) const
{
    GridColumn* c = column(index.column());
    db::Field* f = fieldOf(index.column());
    if (!c || !f || c->readOnly || f->readOnly || f->kind() != db::FieldKind::Data)
        return false;
    db::DataSet* ds = dataSet();
    // autoEdit lets a browsing dataset through because writeCell enters edit by itself.
    return ds->state() == db::State::Edit || ds->state() == db::State::Insert || source_->autoEdit;
}

QString DataGridModel::editText(const QModelIndex& index) const
{
    return data(index, Qt::EditRole).toString();
}

void DataGridModel::writeCell(const QModelIndex& index, const QString& text)
{
    if (!canEdit(index))
        return;
    db::DataSet* ds = dataSet();
    // The move comes before the field is read or written, since both act on the cursor's row. The
    // field is looked up after it because a post can run rules that change the dataset.
    moveToRow(index.row());
    db::Field* f = fieldOf(index.column());
    if (!f)
        return;
    if (ds->state() != db::State::Edit && ds->state() != db::State::Insert) {
        if (text == f->text())
            return;   // nothing typed: no edit
        ds->edit();
    }
    f->setText(text);
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !canEdit(index))
        return false;
    return guarded([&] { writeCell(index, value.toString()); });
}

void DataGridModel::setTitleColor(const QColor& color)
{
    titleColor_ = color;
    if (!columns_.empty())
        emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role != Qt::DisplayRole) {
        const GridColumn* c = column(section);
        switch (role) {
        case Qt::BackgroundRole: {
            // The column's colour wins over the grid's; with neither valid, the empty variant
            // leaves the title to the style.
            const QColor cor = c && c->titleColor.isValid() ? c->titleColor : titleColor_;
            return cor.isValid() ? QVariant(QBrush(cor)) : QVariant();
        }
        case Qt::ForegroundRole:
            return c && c->titleFontColor.isValid() ? QVariant(QBrush(c->titleFontColor)) : QVariant();
        case Qt::FontRole:
            if (c && c->titleBold) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return QAbstractTableModel::headerData(section, orientation, role);
        }
    }
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        GridColumn* c = column(section);
        return c ? c->titleFor(fieldOf(section)) : QVariant();
    }
    // The indicator column: the cursor's row, marked by the dataset's state.
    if (section != currentRow())
        return QString();
    // Reached only with an active dataset: otherwise currentRow is -1, which no section equals,
    // and the blank string was returned above.
    switch (dataSet()->state()) {
    case db::State::Edit: return QStringLiteral("I");
    case db::State::Insert: return QStringLiteral("*");
    default: return QStringLiteral("▶");
    }
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Asked afresh each time, so a change of the field's or column's read-only flag takes effect
    // at the next attempt to edit.
    if (canEdit(index))
        f |= Qt::ItemIsEditable;
    return f;
}

}  // namespace ui
