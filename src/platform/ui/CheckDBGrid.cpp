/*
 * Draws check boxes over the cells of columns flagged as such and toggles the field behind them. A
 * click or Space goes through the selected column to MarcaDesmarca, which edits and posts the data
 * set, while painting asks isChecked for the state of each row. Both judge text by the column's
 * list of checked values and Boolean fields by their own value. In-place editing is switched off
 * while such a column is selected, and columnExit restores it from the state columnEnter saved.
 */
#include "platform/ui/CheckDBGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/ValueList.h"

void TCheckColumn::setCheck(bool check)
{
    check_ = check;
    notify();
}

void TCheckColumn::setValueChecked(const QString& values)
{
    valueChecked_ = values;
    notify();
}

void TCheckColumn::setValueUnchecked(const QString& values)
{
    valueUnchecked_ = values;
    notify();
}

void TCheckColumn::notify()
{
    // The callback is empty until the grid's column factory sets it, so a column built elsewhere
    // can still be changed.
    if (changed)
        changed();
}

TCheckDBGrid::TCheckDBGrid(QWidget* parent) : ui::DBGrid(parent)
{
    allowAppend = false;
    // Must be in place before a column is added: the static_cast in addColumn relies on the model
    // building its columns here.
    gridModel()->columnFactory = [this] {
        auto column = std::make_unique<TCheckColumn>();
        column->changed = [this] { viewport()->update(); };
        return column;
    };
}

TCheckColumn& TCheckDBGrid::addColumn(const QString& fieldName, const QString& title, int width)
{
    return static_cast<TCheckColumn&>(ui::DBGrid::addColumn(fieldName, title, width));
}

TCheckColumn* TCheckDBGrid::column(int index) const
{
    return dynamic_cast<TCheckColumn*>(gridModel()->column(index));
}

TCheckColumn* TCheckDBGrid::selectedCheckColumn() const
{
    TCheckColumn* c = column(selectedIndex());
    return c && c->Check() ? c : nullptr;
}

bool TCheckDBGrid::ValorNaLista(const QString& list, const QString& text) const
{
    return ui::valueInList(list, text);
}

bool TCheckDBGrid::columnReadOnly(int index) const
{
    const ui::GridColumn* c = gridModel()->column(index);
    const db::Field* f = gridModel()->fieldOf(index);
    return !c || !f || c->readOnly || f->readOnly || gridReadOnly();
}

void TCheckDBGrid::MarcaDesmarca()
{
    const int index = selectedIndex();
    TCheckColumn* c = column(index);
    // A column without a field counts as read-only, so the field is not null below.
    if (!c || columnReadOnly(index))
        return;
    db::Field* f = gridModel()->fieldOf(index);
    db::DataSet& ds = f->dataSet();
    ds.edit();
    // With checked values "S;Y" and unchecked "N", "Y" becomes "N". Text in neither list, such as
    // "X", counts as unchecked and becomes "S", the first checked value.
    if (f->dataType() == db::FieldType::Boolean)
        f->setValue(!f->asBoolean());
    else if (ValorNaLista(c->ValueChecked(), f->asString()))
        f->setAsString(ui::firstValue(c->ValueUnchecked()));
    else
        f->setAsString(ui::firstValue(c->ValueChecked()));
    ds.post();
}

bool TCheckDBGrid::isChecked(const QModelIndex& index) const
{
    const TCheckColumn* c = column(index.column());
    db::Field* f = gridModel()->fieldOf(index.column());
    if (!c || !f)
        return false;
    bool checked = false;
    // The field is read inside the callback so that it gives the value of the row being painted,
    // which need not be the current one.
    gridModel()->readRow(index.row(), [&] {
        checked = f->dataType() == db::FieldType::Boolean ? f->asBoolean() : ValorNaLista(c->ValueChecked(), f->asString());
    });
    return checked;
}

void TCheckDBGrid::drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ui::DBGrid::drawCell(painter, option, index);
    const TCheckColumn* c = column(index.column());
    if (!c || !c->Check())
        return;
    // The text drawn by the ordinary drawing is covered with the cell's background.
    QBrush background = option.palette.base();
    // Selection wins over the cell's own background brush, which in turn wins over the palette's
    // base colour.
    if (option.state & QStyle::State_Selected)
        background = option.palette.highlight();
    else if (const QVariant b = index.data(Qt::BackgroundRole); b.canConvert<QBrush>())
        background = b.value<QBrush>();
    painter->fillRect(option.rect, background);

    QStyleOptionButton box;
    box.state = QStyle::State_Enabled | (isChecked(index) ? QStyle::State_On : QStyle::State_Off);
    QStyle* style = this->style();
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth), style->pixelMetric(QStyle::PM_IndicatorHeight));
    box.rect = QRect(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
}

bool TCheckDBGrid::cellHasEditor(const QModelIndex& index) const
{
    const TCheckColumn* c = column(index.column());
    if (c && c->Check())
        return false;
    return ui::DBGrid::cellHasEditor(index);
}

void TCheckDBGrid::cellClick(const QModelIndex& index)
{
    // MarcaDesmarca works on the selected cell, not on `index`, hence the test that the click fell
    // in the selected column.
    if (index.isValid() && index.column() == selectedIndex() && selectedCheckColumn())
        MarcaDesmarca();
    ui::DBGrid::cellClick(index);
}

void TCheckDBGrid::columnEnter()
{
    if (!selectedCheckColumn())
        return;
    // Between two check-box columns columnExit has to run first; otherwise the state saved here
    // would be the one already switched off.
    Editing = editingEnabled();
    setEditingEnabled(false);
}

void TCheckDBGrid::columnExit()
{
    if (Editing)
        setEditingEnabled(true);
}

void TCheckDBGrid::keyDown(QKeyEvent* event)
{
    defaultKeyDown(event);
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && selectedCheckColumn())
        MarcaDesmarca();
}
