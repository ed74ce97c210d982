// Base of every data-aware control: binds a widget to a field of a data source's
// dataset. The control shows the field (display text; edit text while it has the
// focus), follows the dataset's state (read-only where the field cannot change), puts
// the dataset into edit on the first change when the source's autoEdit is on, and
// writes what the user typed through the field's set-text and validate rules when it
// loses the focus or before the row is posted.
//
// A control derives from its Qt widget and from DataControl:
//
//   class DBRichEdit : public QTextEdit, public ui::DataControl {
//   public:
//       DBRichEdit(QWidget* parent = nullptr) : QTextEdit(parent), ui::DataControl(this)
//       {
//           connect(this, &QTextEdit::textChanged, this, [this] { changedByUser(); });
//       }
//   protected:
//       void showField(db::Field* f) override { setHtml(... f ? f->asString() : ""); }
//       void writeField(db::Field& f) override { f.setValue(...); }
//       void applyReadOnly(bool ro) override { setReadOnly(ro); }
//       void focusInEvent(QFocusEvent* e) override { QTextEdit::focusInEvent(e); focusEntered(); }
//       void focusOutEvent(QFocusEvent* e) override { QTextEdit::focusOutEvent(e); focusLeft(); }
//   };
#pragma once

#include <QPointer>
#include <QString>
#include <vector>

#include "platform/db/DataSource.h"

class QWidget;

namespace db {
class DataSet;
class Field;
}  // namespace db

namespace ui {

class DataControl {
public:
    explicit DataControl(QWidget* widget);
    virtual ~DataControl();
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    // Binding: the data source and the field name.
    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }
    void setDataField(const QString& fieldName);
    const QString& dataField() const { return fieldName_; }
    void bind(db::DataSource* source, const QString& fieldName);

    db::DataSet* dataSet() const;
    db::Field* field() const;   // the bound field while its dataset is open, else null
    bool active() const;        // bound to an open dataset through an enabled source
    bool editing() const;       // the dataset is in edit or insert state

    // The control's own read-only switch, on top of the field's and the state's.
    void setDataReadOnly(bool readOnly);
    bool dataReadOnly() const { return readOnly_; }

    // The field may change now, or after the auto-edit of the first keystroke.
    bool canModify() const;
    // The user changed the control and it was not written yet.
    bool modified() const { return modified_; }

    // Writes a pending change into the field; throws what the field's rules throw.
    void updateRecord();
    // Writes a pending change; an error goes to the exception handler and the focus
    // returns to the control. False when the value was refused.
    bool commit();
    // Shows the field again, dropping a pending change.
    void reset();

    // Writes the pending changes of every control bound to the dataset (before a post).
    static void updateRecords(db::DataSet& dataSet);
    // The controls bound to a dataset (tests, focus handling).
    static std::vector<DataControl*> controlsOf(const db::DataSet& dataSet);

    QWidget* widget() const { return widget_; }

protected:
    // Shows the field's value; null: the control goes blank (no dataset, closed, no field).
    virtual void showField(db::Field* field) = 0;
    // Stores the control's value in the field (setText, setValue ...).
    virtual void writeField(db::Field& field) = 0;
    // The control becomes read-only or editable. Default: nothing.
    virtual void applyReadOnly(bool readOnly);
    // The binding found its field (dataset opened, field name set): masks, lists ...
    virtual void fieldBound(db::Field* field);

    // Derived controls call this on every change of their value by the user (or by the
    // program through the widget's setters): auto-edit and mark the change. Returns
    // false when the change was refused (the control shows the field again).
    bool changedByUser();
    // Focus hooks: entering shows the edit text, leaving writes the change.
    void focusEntered();
    void focusLeft();

    bool loading() const { return loading_; }

private:
    void connectSource();
    void load();
    void reload();
    void stateChanged();
    void dataChanged(db::Field* field);

    QWidget* widget_;
    QPointer<db::DataSource> source_;
    QString fieldName_;
    std::vector<QMetaObject::Connection> connections_;
    db::Field* boundField_ = nullptr;
    bool readOnly_ = false;
    bool modified_ = false;
    bool loading_ = false;
    bool startingEdit_ = false;
    bool newRowDuringStart_ = false;
    bool writing_ = false;
    bool refused_ = false;   // what the control holds was refused and said so once
    db::Field* captioned_ = nullptr;   // the field named by this control's caption while edited
};

}  // namespace ui
