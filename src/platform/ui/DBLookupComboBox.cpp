/*
 * Fills a combo box with the rows of a list dataset through a DataGridModel and ties the current
 * row to a bound field by key. Loading runs from the field to the list: showField looks up the row
 * whose key equals the field's value. A choice runs the other way: pick starts the edit and
 * commits, and commit leads to writeField, which takes the key of the current row. The index must
 * therefore be set before pick is called.
 */
#include "platform/ui/DBLookupComboBox.h"

#include <QKeyEvent>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DataGridModel.h"

namespace ui {

namespace {

bool sameKey(const QVariant& a, const QVariant& b)
{
    // Null matches nothing, not even another null, so an empty field selects no row.
    if (a.isNull() || b.isNull())
        return false;
    return a == b || a.toString() == b.toString();
}

}  // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), DataControl(this)
{
    list_ = new DataGridModel(this);
    setModel(list_);
    setEditable(false);
    // Row numbers may mean other rows after a reset, so the field's key is looked up again; with
    // no bound field the choice goes back to none.
    connect(list_, &QAbstractItemModel::modelReset, this, [this] { reset(); });
    connect(this, &QComboBox::activated, this, [this] { pick(); });
}

void DBLookupComboBox::setList(db::DataSource* listSource, const QString& keyField, const QString& listField)
{
    keyField_ = keyField;
    listField_ = listField;
    list_->setDataSource(listSource);
    std::vector<std::unique_ptr<GridColumn>> columns;
    columns.push_back(std::make_unique<GridColumn>(listField));
    list_->setColumns(std::move(columns));
    setModelColumn(0);
    reset();
}

db::DataSource* DBLookupComboBox::listSource() const
{
    return list_->dataSource();
}

QVariant DBLookupComboBox::keyAt(int row) const
{
    QVariant key;
    if (row < 0 || !list_->active())
        return key;
    db::Field* f = list_->dataSet()->findField(keyField_);
    if (f)
        list_->readRow(row, [&] { key = f->value(); });
    return key;
}

int DBLookupComboBox::rowOfKey(const QVariant& key) const
{
    for (int row = 0; row < list_->rowCount(); ++row)
        if (sameKey(keyAt(row), key))
            return row;
    return -1;
}

bool DBLookupComboBox::selectKey(const QVariant& key)
{
    const int row = rowOfKey(key);
    if (row < 0)
        return false;
    // Setting the index in code does not emit activated, so pick has to be called here.
    setCurrentIndex(row);
    return pick();
}

bool DBLookupComboBox::pick()
{
    if (boundToNoField())
        return true;
    if (!changedByUser())
        return false;
    if (commit())
        return true;
    // A refused pick said why already: the list shows the field's value again, so that
    // leaving the list does not offer the refused row a second time.
    reset();
    return false;
}

void DBLookupComboBox::showField(db::Field* field)
{
    setCurrentIndex(field ? rowOfKey(field->value()) : -1);
}

void DBLookupComboBox::writeField(db::Field& field)
{
    const QVariant key = keyValue();
    if (key.isNull())
        field.clear();
    else
        field.setValue(key);
}

void DBLookupComboBox::applyReadOnly(bool readOnly)
{
    // Without a bound field canModify is false, which would lock a list that serves as a picker of
    // its own.
    readOnly_ = readOnly && !boundToNoField();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    if (readOnly_ && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && currentIndex() >= 0) {
        setCurrentIndex(-1);
        pick();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::wheelEvent(QWheelEvent* event)
{
    if (!readOnly_)
        QComboBox::wheelEvent(event);
}

void DBLookupComboBox::showPopup()
{
    if (!readOnly_)
        QComboBox::showPopup();
}

}  // namespace ui
