// A buffered, scrollable result set over a select, with typed fields, the edit cycle
// (append/insert/edit/post/cancel/delete) and the events the rules attach to.
//
// Event order (the rules depend on it):
//   open:    beforeOpen, [fetch, onCalcFields per row], afterOpen, afterScroll
//   close:   beforeClose, afterClose
//   scroll:  beforeScroll, [move], afterScroll           (only when the row changes)
//   insert:  beforeInsert, beforeScroll, onNewRecord, afterInsert, afterScroll
//   edit:    beforeEdit, afterEdit
//   post:    [required and size checks], beforePost, [write, generator key, RETURNING,
//            refresh], afterPost, [commit]
//   A post or a delete outside a unit of work (UnitOfWork.h) is a save: its transaction
//   is committed (Transaction::commitWork) before it returns, so no work stays pending for
//   a later commit to carry. Inside a unit the unit's commit does it.
//   cancel:  beforeCancel, afterCancel, afterScroll when the row changed
//   delete:  beforeDelete, beforeScroll, [write], afterDelete, [commit], afterScroll
//   refresh: beforeRefresh, [re-read], afterRefresh
// A handler that throws (Abort included) stops the operation: the row, its values and
// the state stay as they were before it started.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/SqlText.h"

namespace db {

class Database;
class Transaction;
class DataSource;

enum class State { Inactive, Browse, Edit, Insert, CalcFields };

enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };

using Bookmark = std::optional<qint64>;   // row identity that survives moves and refreshes

class DataSet : public QObject {
    Q_OBJECT
public:
    explicit DataSet(Database* db = nullptr, Transaction* tr = nullptr, QObject* parent = nullptr);
    ~DataSet() override;

    void setDatabase(Database* db);
    Database* database() const { return db_; }
    void setTransaction(Transaction* tr);
    Transaction* transaction() const;   // the database's default when none was set

    // Statement texts. Changing the select closes the dataset.
    SqlText& sql() { return selectSql_; }
    SqlText& insertSql() { return insertSql_; }
    SqlText& modifySql() { return modifySql_; }
    SqlText& deleteSql() { return deleteSql_; }
    SqlText& refreshSql() { return refreshSql_; }
    // Generates insert, modify, delete and refresh statements from a table and its key
    // ("CODIGOCPS" or "CODIGOCPS;ITEM") for the statements left empty.
    void setUpdateTable(const QString& table, const QString& keyFields);
    // The fields that name a row ("CODIGOCPS" or "CODIGOCPS;ITEM"): the update table's key,
    // or the columns the select takes from its table's primary key. Empty when unknown.
    QString keyFields() const;

    // Fills `fieldName` from the generator at post of every inserted row. A value the form
    // put there before (the preview of the next key) is only shown: two workstations may see
    // the same preview, so the key stored is always the one drawn at post.
    void setGeneratorField(const QString& fieldName, const QString& generator, int increment = 1);

    // Parameters of the select (also those filled from the master).
    Params& params();
    Param& param(const QString& name) { return params()[name]; }

    // Master-detail: the master's current row fills same-named parameters; the detail
    // reopens when the master scrolls or its data changes.
    void setMasterSource(DataSource* master);
    DataSource* masterSource() const { return master_; }

    // Declared fields: made before open, bound to same-named columns; calculated and
    // lookup fields are declared here too. Columns without a declared field get one.
    Field& addField(const QString& name, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    // Closes the dataset and forgets every field, declared or not (forms whose fields are
    // built at run time declare them anew).
    void clearFields();
    Field& field(const QString& name);      // DataError "Campo X não encontrado" when missing
    Field* findField(const QString& name);
    Field& fieldByName(const QString& name) { return field(name); }
    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    QVariant fieldValues(const QString& names) const;   // one value, or a QVariantList for "A;B"

    // Life cycle.
    void open();
    void close();
    bool active() const { return state_ != State::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    void refresh();     // re-reads every row, back to the same row when it still exists
    // Re-reads the current row alone (through the refresh statement, or its table's columns
    // by its key) and tells the controls of each field that changed; details reopen only
    // when a value they select by changed. A row deleted meanwhile, or a dataset with no
    // way to read one row, gets the whole refresh. No refresh events fire.
    void refreshRow();
    void reopen() { close(); open(); }   // convenience, no return to the row
    State state() const { return state_; }
    bool modified() const { return modified_; }

    // Navigation.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);   // returns how many rows it moved
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const;
    int recordCount() const;   // rows passing the filter
    // The same, counting no further than `limit`: reads only as many rows as it needs.
    int recordCountUpTo(int limit) const;
    // 1-based, 0 when empty. While onCalcFields runs, the number of the row being
    // computed (as rows are fetched, it is not yet the cursor's row). A row appended before
    // the whole select was read stands after the rows read so far, as a grid shows it: its
    // number grows as more of the select is read in before it.
    int recNo() const;
    void setRecNo(int recNo);

    bool locate(const QString& keyFields, const QVariant& keyValues, int options = 0);
    QVariant lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& b) const;
    void gotoBookmark(const Bookmark& b);   // DataError when the row no longer exists

    // Filter: onFilterRecord decides each row while `filtered` is set.
    void setFiltered(bool filtered);
    bool filtered() const { return filtered_; }
    std::function<bool(DataSet&)> onFilterRecord;

    // Edit cycle.
    void append();   // leaves the rest of a keyed, table-bound select unread
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();   // deletes the current row
    void checkBrowseMode();   // posts a pending edit or insert

    // Values the last insert/modify returned (RETURNING or generator).
    const QVariantMap& returnedValues() const { return returned_; }

    // Controls bound through data sources stop following moves while disabled.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

    // Events.
    using Event = std::function<void(DataSet&)>;
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event beforeRefresh, afterRefresh;
    Event onNewRecord, onCalcFields;

    // Grids read the rows around the cursor without moving it. Display rows count from 0
    // over the rows that pass the filter, the row being inserted included at its place;
    // readDisplayRow runs `read` with every field reading that row, and no event fires.
    int displayRowCount() const;
    int displayRow() const;   // the cursor's display row, -1 when there is none
    void readDisplayRow(int row, const std::function<void()>& read);
    // Grids that read on demand count only the display rows fetched so far; they read
    // `count` more rows of the select when the view needs them (returns how many it read).
    int fetchedDisplayRowCount() const;
    bool canFetchMore() const;
    int fetchMore(int count);
    // How many rows an open or a refresh reads at once (at least one). A set that many rows
    // hold is read whole and its cursor closed.
    void setReadAhead(int rows);
    int readAhead() const;
    // Rows put in the order of these fields ("A;B": ascending, empty values first, texts by
    // their characters' codes) once the whole select is read: an open and a refresh then
    // read every row. For a select whose rows are too wide for the engine to sort cheaply:
    // the program orders the rows by their few key values instead. Calculated fields are
    // computed as the rows are read, before they are ordered; rows appended or changed
    // afterwards stay where they are. Empty: the select's own order. Takes effect at the
    // next open or refresh.
    void setRowOrder(const QString& fields);
    QString rowOrder() const;

    // Used by Field.
    QVariant currentValue(int fieldIndex) const;
    QVariant originalValue(int fieldIndex) const;
    void setCurrentValue(int fieldIndex, const QVariant& v);
    void notifyFieldChanged(Field& field);   // recomputes calculated fields, tells the controls
    void setModifiedFlag(bool modified) { modified_ = modified; }

signals:
    void stateChanged();
    void dataChanged(db::Field* field);   // a field changed (null: the whole row)
    void recordChanged();                  // moved to another row or the rows changed
    void layoutChanged();                  // opened, closed or refreshed

private:
    struct Impl;
    std::unique_ptr<Impl> d;

    Database* db_ = nullptr;
    Transaction* tr_ = nullptr;
    DataSource* master_ = nullptr;
    SqlText selectSql_, insertSql_, modifySql_, deleteSql_, refreshSql_;
    std::vector<std::unique_ptr<Field>> fields_;
    QVariantMap returned_;
    State state_ = State::Inactive;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    bool filtered_ = false;
    int controlsDisabled_ = 0;
};

// Called at the start of every post and checkBrowseMode, so that data-aware controls
// store what the user typed and has not been written yet (assigned by the user
// interface; unassigned, a post takes the fields as they are).
std::function<void(DataSet&)>& updateRecordHook();

}  // namespace db
