#include "platform/ui/DBGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/CurrentRowValues.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridAccessibility.h"
#include "platform/ui/GridTitleHeader.h"
#include "platform/ui/LostConnectionSave.h"
#include "platform/ui/RecordUpdate.h"

namespace ui {

namespace {

std::vector<DBGrid*>& grids()
{
    static std::vector<DBGrid*> all;
    return all;
}

}  // namespace

// ---------------------------------------------------------------- delegate

DBGridDelegate::DBGridDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void DBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    grid_->drawCell(painter, option, index);
    const GridColumn* column = grid_->gridModel()->column(index.column());
    if (!column || !column->ellipsis)
        return;
    QStyleOptionButton button;
    button.rect = ellipsisRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    grid_->style()->drawControl(QStyle::CE_PushButton, &button, painter, grid_);
}

QRect DBGridDelegate::ellipsisRect(const QRect& cell)
{
    const int width = std::min(cell.height(), cell.width());
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

bool DBGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    const GridColumn* column = grid_->gridModel()->column(index.column());
    if (column && column->ellipsis &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && ellipsisRect(option.rect).contains(mouse->position().toPoint())) {
            if (event->type() == QEvent::MouseButtonPress) {
                grid_->setCurrentIndex(index);
            } else if (grid_->onEllipsis) {
                const QString field = column->fieldName;
                guarded([&] { grid_->onEllipsis(*grid_, field); });
            }
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

QWidget* DBGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (!grid_->cellHasEditor(index))
        return nullptr;
    QWidget* editor = nullptr;
    const GridColumn* column = grid_->gridModel()->column(index.column());
    if (column && !column->pickList.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(column->pickList);
        editor = combo;
    } else {
        auto* line = new QLineEdit(parent);
        if (db::Field* f = grid_->gridModel()->fieldOf(index.column()))
            line->setInputMask(EditMask(f->editMask).qtInputMask());
        editor = line;
    }
    editor_ = editor;
    editorIndex_ = index;
    return editor;
}

void DBGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // Filled once: the view refills open editors on every change of the model, which
    // would throw away what the user is typing.
    if (editor->property("ws_loaded").toBool())
        return;
    editor->setProperty("ws_loaded", true);
    const QString text = grid_->gridModel()->editText(index);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setEditText(text);
        // As a line editor opens: what is typed replaces the value rather than joining it.
        // The view selects a line editor's text itself, but not the one inside a combo.
        if (QLineEdit* line = combo->lineEdit())
            line->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        db::Field* f = grid_->gridModel()->fieldOf(index.column());
        const EditMask mask(f ? f->editMask : QString());
        line->setText(mask.textFor(text));
    }
}

QString DBGridDelegate::editorText(QWidget* editor) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return {};
    db::Field* f = grid_->gridModel()->fieldOf(editorIndex_.column());
    const EditMask mask(f ? f->editMask : QString());
    return mask.isEmpty() ? line->text() : mask.valueOf(line->displayText());
}

void DBGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    if (writing_)
        return;
    writing_ = true;
    guarded([&] { grid_->gridModel()->writeCell(index, editorText(editor)); });
    writing_ = false;
}

void DBGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == editor_)
        editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void DBGridDelegate::writePending()
{
    if (!editor_ || !editorIndex_.isValid() || writing_)
        return;
    writing_ = true;
    try {
        grid_->gridModel()->writeCell(editorIndex_, editorText(editor_));
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
}

// ---------------------------------------------------------------- grid

DBGrid::DBGrid(QWidget* parent) : QTableView(parent)
{
    installGridAccessibility();
    installRecordUpdateHook();
    grids().push_back(this);
    setHorizontalHeader(new GridTitleHeader(Qt::Horizontal, this));
    model_ = new DataGridModel(this);
    delegate_ = new DBGridDelegate(this);
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) + 8);
    horizontalHeader()->setHighlightSections(false);
    applyEditTriggers();
    connect(model_, &DataGridModel::currentRowChanged, this, [this](int row) { syncCurrentRow(row); });
    // After the view's own handling of the reset, which was connected first by setModel.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { resetting_ = true; });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { resetting_ = false; });
    connect(model_, &DataGridModel::columnsChanged, this, [this] { applyColumnWidths(); });
    ui::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { cellClick(index); });
}

DBGrid::DBGrid(db::DataSource* source, QWidget* parent) : DBGrid(parent)
{
    setDataSource(source);
}

DBGrid::~DBGrid()
{
    std::erase(grids(), this);
}

void DBGrid::setDataSource(db::DataSource* source)
{
    model_->setDataSource(source);
}

void DBGrid::setTitleColor(const QColor& color)
{
    model_->setTitleColor(color);
    horizontalHeader()->viewport()->update();
}

GridColumn& DBGrid::addColumn(const QString& fieldName, const QString& title, int width)
{
    auto column = model_->columnFactory ? model_->columnFactory() : std::make_unique<GridColumn>();
    column->fieldName = fieldName;
    column->title = title;
    column->width = width;
    return addColumn(std::move(column));
}

GridColumn& DBGrid::addColumn(std::unique_ptr<GridColumn> column)
{
    return model_->addColumn(std::move(column));
}

int DBGrid::selectedIndex() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

GridColumn* DBGrid::selectedColumn() const
{
    return model_->column(selectedIndex());
}

db::Field* DBGrid::selectedField() const
{
    return model_->fieldOf(selectedIndex());
}

void DBGrid::setSelectedIndex(int column)
{
    const int row = std::max(0, model_->currentRow());
    setCurrentIndex(model_->index(row, column));
}

void DBGrid::setEditingEnabled(bool editing)
{
    editing_ = editing;
    applyEditTriggers();
}

void DBGrid::setGridReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    applyEditTriggers();
}

void DBGrid::setRowSelect(bool rowSelect)
{
    setSelectionBehavior(rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    if (rowSelect)
        setEditingEnabled(false);
}

void DBGrid::applyEditTriggers()
{
    setEditTriggers(editing_ && !readOnly_ ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
}

void DBGrid::setCellStyle(std::function<void(int, int, CellStyle&)> hook)
{
    model_->onCellStyle = std::move(hook);
    viewport()->update();
}

void DBGrid::setSelectionColors(const QColor& background, const QColor& text)
{
    QPalette p = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Highlight, background);
        p.setColor(g, QPalette::HighlightedText, text);
    }
    setPalette(p);
}

void DBGrid::setMinimumRows(int rows)
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setMinimumHeight(horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize() +
                     scrollBar + 2 * frameWidth());
}

void DBGrid::applyColumnWidths()
{
    const int charWidth = fontMetrics().averageCharWidth();
    for (int i = 0; i < int(columns().size()); ++i) {
        const GridColumn& c = *columns()[size_t(i)];
        setColumnHidden(i, !c.visible);
        int width = c.width;
        if (width <= 0) {
            db::Field* f = model_->fieldOf(i);
            int chars = f ? (f->displayWidth > 0 ? f->displayWidth : f->size) : 0;
            if (chars <= 0)
                chars = 10;
            // The title is measured in the header's font: capitals are wider than the
            // average character, and a title cut at both ends reads as another word.
            const QFontMetrics titulo(horizontalHeader()->font());
            const int titleWidth = titulo.horizontalAdvance(c.titleFor(f)) + 16;
            width = std::max(std::clamp(chars, 3, 60) * charWidth + 8, std::min(titleWidth, 60 * charWidth + 8));
        }
        setColumnWidth(i, width);
    }
}

bool DBGrid::canModify() const
{
    db::DataSet* ds = dataSet();
    return ds && ds->active() && editing_ && !readOnly_ && dataSource()->autoEdit;
}

bool DBGrid::cellHasEditor(const QModelIndex& index) const
{
    return editing_ && !readOnly_ && model_->canEdit(index);
}

void DBGrid::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    delegate_->paintDefault(painter, option, index);
}

void DBGrid::commitPendingEdit()
{
    delegate_->writePending();
}

void DBGrid::commitPendingEdits(db::DataSet& dataSet)
{
    for (DBGrid* g : grids())
        if (g->dataSet() == &dataSet)
            g->commitPendingEdit();
}

namespace {
namespace WS_UNIDADE {

// A hidden column never holds the cursor: what the user types goes into a cell in sight,
// the first one shown from there on (or the last shown before it).
int shownColumn(const QTableView& grid, int column)
{
    const int columns = grid.model() ? grid.model()->columnCount() : 0;
    for (int c = column; c < columns; ++c)
        if (!grid.isColumnHidden(c))
            return c;
    for (int c = std::min(column, columns) - 1; c >= 0; --c)
        if (!grid.isColumnHidden(c))
            return c;
    return column;
}

// The grid's own new row (Down past the last row, Insert) is marked while it is new.
constexpr const char* kLinhaNovaDaGrade = "ws_linhaNovaDaGrade";

// The row as it was started, its defaults set: while it still reads so, the user has typed
// nothing into it.
void marcaLinhaNova(DBGrid& grade, db::DataSet& ds)
{
    grade.setProperty(kLinhaNovaDaGrade, db::currentRowValues(ds));
    // The next change of state ends the new row: posted, cancelled or dropped.
    QObject::connect(&ds, &db::DataSet::stateChanged, &grade,
                     [&grade] { grade.setProperty(kLinhaNovaDaGrade, QVariant()); }, Qt::SingleShotConnection);
}

// A new row the grid started and the user left untouched is given up when he goes to
// another control of the window, as when he moves up from it: nothing stays pending.
void largaLinhaNovaIntocada(DBGrid& grade, Qt::FocusReason motivo)
{
    const QVariant comoComecou = grade.property(kLinhaNovaDaGrade);
    if (!comoComecou.isValid())
        return;
    QWidget* foco = QApplication::focusWidget();
    if (foco && grade.isAncestorOf(foco))
        return;   // the grid's own cell editor
    if (motivo != Qt::MouseFocusReason && motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason)
        return;   // a dialog or a menu over the window: the row is still being written
    grade.setProperty(kLinhaNovaDaGrade, QVariant());
    db::DataSet* ds = grade.dataSet();
    if (ds && ds->state() == db::State::Insert && db::currentRowValues(*ds) == comoComecou.toList())
        ds->cancel();
}

}  // namespace WS_UNIDADE
}  // namespace

void DBGrid::syncCurrentRow(int row)
{
    syncing_ = true;
    if (row < 0) {
        setCurrentIndex({});
    } else {
        const int column = std::max(0, currentIndex().isValid() ? currentIndex().column() : lastColumn_);
        const QModelIndex target = model_->index(row, WS_UNIDADE::shownColumn(*this, std::min(column, std::max(0, model_->columnCount() - 1))));
        if (target != currentIndex())
            setCurrentIndex(target);
        scrollTo(target);
    }
    syncing_ = false;
}

// The table view's own handling would tell the accessibility layer the cell by the
// toolkit's numbering of every cell; the grid's accessible numbers only the rows in view
// (GridAccessibility.h), and the grid tells the cell itself once it is in view.
void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    if (!syncing_ && current.isValid() && current.row() != model_->currentRow()) {
        if (!guarded([&] { model_->moveToRow(current.row()); })) {
            syncCurrentRow(model_->currentRow());
            return;
        }
        // The move may have shifted rows (a posted or cancelled insert): show the cursor.
        syncCurrentRow(model_->currentRow());
    }
    const int column = currentIndex().isValid() ? currentIndex().column() : -1;
    if (column != lastColumn_) {
        if (lastColumn_ >= 0)
            guarded([this] { columnExit(); });
        lastColumn_ = column;
        if (column >= 0)
            guarded([this] { columnEnter(); });
    }
    if (currentIndex().isValid() && currentIndex() == current)
        announceGridCell(*this, current, false);
}

void DBGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (const QModelIndex cell = selected.indexes().value(0); cell.isValid())
        announceGridCell(*this, cell, true);
}

// Enter in a cell editor makes Qt commit and close that editor by a queued call; the grid's
// own Enter handling (moving to the next cell, posting the row) has closed it by then, and
// Qt would warn that the editor does not belong to the view. A late call for an editor the
// grid no longer holds has nothing left to write.
void DBGrid::commitData(QWidget* editor)
{
    if (delegate_->holds(editor))
        QTableView::commitData(editor);
}

void DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (delegate_->holds(editor))
        QTableView::closeEditor(editor, hint);
}

// Down on the last row and Up on a new row store or drop the row without moving the
// cursor, so the view leaves an open editor open. The editor's text belongs to the row
// being left, and an editor still open when the row is stored and the next one read in
// is closed by the view's reset, which hands the focus on by a Tab of its own: that Tab
// moves the cursor off the row just opened and drops it under its own new-row events.
void DBGrid::finishCellEdit()
{
    QWidget* editor = delegate_->openEditor();
    if (!editor || state() != QAbstractItemView::EditingState)
        return;
    delegate_->writePending();
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// The view closes an open editor when its rows are read again and, the editor having the
// focus, hands it on by pressing Tab in the grid itself. That Tab would move the cursor in
// the middle of the dataset's own change (a new row being opened, rows being added): the
// focus comes back to the grid instead, as when an editor closes in the ordinary way.
bool DBGrid::focusNextPrevChild(bool next)
{
    if (resetting_) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

void DBGrid::cellClick(const QModelIndex& index)
{
    if (onCellClick)
        onCellClick(*this, index);
}

void DBGrid::columnEnter() {}

void DBGrid::columnExit() {}

void DBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    guarded([this] { columnEnter(); });
}

void DBGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    guarded([this, motivo = event->reason()] {
        columnExit();
        WS_UNIDADE::largaLinhaNovaIntocada(*this, motivo);
    });
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (onDblClick)
        guarded([this] { onDblClick(*this); });
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab goes on to the tabs the grid stands on, as from any other control; the
    // view would take it for Tab and move to the next cell.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    guarded([&] { keyDown(event); });
}

void DBGrid::keyDown(QKeyEvent* event)
{
    defaultKeyDown(event);
}

void DBGrid::defaultKeyDown(QKeyEvent* event)
{
    db::DataSet* ds = dataSet();
    if (!ds || !ds->active()) {
        QTableView::keyPressEvent(event);
        return;
    }
    const bool inserting = ds->state() == db::State::Insert;
    const int row = model_->currentRow();
    // On the last row read so far of a grid read on demand, Down reads the next rows.
    if (row >= model_->rowCount() - 1 && model_->canFetchMore({}))
        model_->fetchMore({});
    const bool lastRow = row >= model_->rowCount() - 1;
    switch (event->key()) {
    case Qt::Key_Down:
        if (!lastRow || event->modifiers() & Qt::ControlModifier)
            break;
        event->accept();
        finishCellEdit();
        if (inserting && !ds->modified())
            return;   // an untouched new row stays the last one
        // A row the connection took with it is looked for, or offered again: no new row then.
        if (postCheckingLostConnection(*ds).outcome != SaveOutcome::Saved)
            return;
        if (allowAppend && canModify()) {
            ds->append();
            WS_UNIDADE::marcaLinhaNova(*this, *ds);
        }
        return;
    case Qt::Key_Up:
        if (inserting)
            finishCellEdit();
        if (inserting && !ds->modified()) {
            event->accept();
            ds->cancel();
            return;
        }
        break;
    case Qt::Key_Insert:
        if (event->modifiers() == Qt::NoModifier && canModify()) {
            event->accept();
            ds->insert();
            WS_UNIDADE::marcaLinhaNova(*this, *ds);
            return;
        }
        break;
    case Qt::Key_Delete:
        if (event->modifiers() & Qt::ControlModifier && canModify() && !ds->isEmpty()) {
            event->accept();
            if (!confirmDelete || Dialogs::confirm(deleteQuestion))
                ds->remove();
            return;
        }
        break;
    case Qt::Key_Escape:
        if (ds->state() == db::State::Edit || inserting) {
            event->accept();
            ds->cancel();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace ui
