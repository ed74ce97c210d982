// The private state of DataSet, shared by its source files. Internal.
#pragma once

#include <QHash>
#include <algorithm>
#include <QPointer>
#include <array>
#include <deque>
#include <unordered_map>

#include "platform/db/DataSet.h"
#include "platform/db/DataSetKeyIndex.h"
#include "platform/db/DataSetRowValues.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include <QSet>
#include <QVarLengthArray>

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace db {

struct Row {
    RowValues values;               // one per field, calculated and lookup fields included
    qint64 id = 0;                  // the bookmark
};

// The rules ask for the same few hundred fields at every row posted, by names the program
// keeps (literals, constants, members): each text is looked up by name once per dataset and
// then found by its address. A slot holds a copy of the text it answers for, so that the
// characters at that address cannot change or be freed while it answers (a literal's never
// do, and no name is kept over
// a raw buffer); a text made anew for each look (converted, built) is simply not found there.
class FieldNameCache {
public:
    static constexpr int kUnknown = -2;   // not seen yet; -1: the dataset has no such field

    int find(const QString& name) const
    {
        if (name.isEmpty())
            return kUnknown;
        const Slot& s = slots_[slotOf(name.constData())];
        return s.text.constData() == name.constData() && s.text.size() == name.size() ? s.index : kUnknown;
    }
    void keep(const QString& name, int index)
    {
        if (!name.isEmpty())
            slots_[slotOf(name.constData())] = {name, index};
    }
    void forget() { slots_.fill(Slot{}); }

private:
    struct Slot {
        QString text;
        int index = kUnknown;
    };
    static size_t slotOf(const QChar* text) { return (quintptr(text) >> 3) % kSlots; }
    static constexpr size_t kSlots = 128;
    std::array<Slot, kSlots> slots_{};
};

// The fields a search compares and the values it wants in them, one per field.
struct KeyMatch {
    QVarLengthArray<int, 4> fields;
    QVariantList several;               // the values of a key of several fields
    const QVariant* wanted = nullptr;   // one per field: the caller's value, or those of `several`
};

struct DataSet::Impl {
    explicit Impl(DataSet& owner) : q(owner) {}

    DataSet& q;
    std::unique_ptr<Statement> select;
    Params params;
    bool paramsValid = false;

    RowBlocks rowBlocks;            // where the rows read keep their values: outlives them
    std::deque<Row> rows;           // a deque: no large block moves while a big result is read
    DataSetKeyIndex keyIndex;       // dropped at every change of the rows
    int cur = -1;                   // index into rows, -1 when there is none
    bool fetchedAll = true;
    // Rows appended while the select was still being read: they stand after every row the
    // select gives, so the rows read later go in before them, and the select's own copy of
    // such a row (its cursor may reach the insert) is passed over.
    int appendedTail = 0;
    qint64 nextId = 1;

    std::vector<int> columnField;   // per select column: the field it fills
    std::vector<ColumnInfo> columns;
    QHash<QString, int> fieldIndex; // upper-case name -> index
    FieldNameCache knownNames;      // forgotten at every change of fieldIndex
    // The field a result column fills, -1 for none; names come upper-case nearly always.
    int fieldOfColumn(const QString& name) const
    {
        auto it = fieldIndex.constFind(name);
        if (it == fieldIndex.constEnd())
            it = fieldIndex.constFind(name.toUpper());
        return it == fieldIndex.constEnd() ? -1 : *it;
    }
    bool hasCalculated = false;

    // Edit cycle.
    Row buffer;
    int savedCur = -1;              // the row before an insert
    int insertAt = -1;
    bool insertAtEnd = false;       // appended: after every row, also those read meanwhile
    int insertPlace() const { return insertAtEnd ? int(rows.size()) : insertAt; }
    // The row whose calculated fields are being computed (or that a grid reads) and its
    // place among the rows: recNo speaks of that row meanwhile, not of the cursor's.
    Row* calcRow = nullptr;
    int calcIndex = -1;

    // Update statements.
    QString updateTable;
    QStringList keyFields;
    QStringList tableColumns;       // updatable columns of the update table, read once
    QSet<QString> tableColumnSet;   // the same, for the per-field lookups of every post
    struct Generator {
        QString field;
        QString name;
        int increment = 1;
    };
    std::optional<Generator> generator;
    // The field whose value a generated insert draws from the generator itself, in the
    // same statement (one round trip less for every row appended); -1 when the value must
    // be drawn before the insert (an insert of its own, or a key outside the table).
    int keyDrawnInInsert();
    // Write and refresh statements, prepared once per text and kept while the dataset's
    // database and transaction stay the same: a form posting many rows prepares its insert
    // once, not per row. Few texts recur (an insert differs by the columns it fills), so
    // the set is simply emptied when it grows past a handful.
    struct Prepared {
        QPointer<Database> db;
        QPointer<Transaction> tr;
        std::unique_ptr<Statement> statement;
    };
    std::unordered_map<QString, Prepared> prepared;
    Statement& preparedStatement(const QString& text);
    // The entries asked for last, found again by the text they were asked by: a post asks
    // for the same long insert and refresh texts row after row, and a text still held here
    // cannot change, so the same characters at the same address are the same text.
    struct RecentPrepared {
        QString text;
        Prepared* entry = nullptr;
    };
    std::array<RecentPrepared, 4> recentPrepared;
    size_t nextRecentPrepared = 0;
    void forgetPrepared()
    {
        prepared.clear();
        forgetRecentPrepared();
        paramSources.clear();
    }
    // Where each parameter of a prepared statement takes its value from, found by name once
    // per statement: a field of the row, the same field before the edit (OLD_), or a
    // parameter of the dataset. Forgotten with the statements and at every change of fields.
    struct ParamSource {
        enum class Kind { Current, Old, Own } kind = Kind::Current;
        int field = -1;
    };
    std::unordered_map<const Statement*, std::vector<ParamSource>> paramSources;
    void fieldsChanged()
    {
        knownNames.forget();
        paramSources.clear();
    }
    void forgetRecentPrepared() { recentPrepared.fill(RecentPrepared{}); }
    // Generated inserts, with what each was built from: the update table and each
    // writable field's column and whether the row fills it. Rows appended one after
    // another fill the same few sets of columns (an item and its companions), so each
    // text is built once; the set is emptied when it grows past a handful.
    // The columns the fields stand for are named by the count of times they were
    // forgotten, so that a shape is compared without naming every column at every post.
    struct InsertShape {
        QString table;
        int drawn = -1;   // the field whose key the generator step fills in the insert, if any
        QString generator;
        int increment = 1;
        int columnsEpoch = 0;
        size_t fieldCount = 0;
        std::vector<std::pair<int, bool>> fields;   // field index, filled
        bool operator==(const InsertShape&) const = default;
    };
    // What a generated insert returns, laid out once per text: the values go into the map
    // of returned values as a copy of `names` (each returned field's name, in the map's
    // order) filled in place, instead of every name being placed again at every post.
    struct Returned {
        QVariantMap names;
        std::vector<int> column;   // the RETURNING column of each entry of `names`, in order
    };
    struct GeneratedInsert {
        InsertShape shape;
        QString text;
        std::vector<int> returning;
        std::shared_ptr<const Returned> returned;
    };
    std::vector<GeneratedInsert> generatedInserts;
    // The map of returned values a generated insert filled, and its layout: when the next
    // post begins it is put aside, and the next insert of that layout fills it again in
    // place, so that posting row after row does not build and free one map entry per
    // returned column each time (a procedure and its companions alternate two layouts).
    // Nobody else holds a map put aside: a copy a caller keeps of the returned values
    // makes the insert build a new one.
    std::shared_ptr<const Returned> returnedLayout;
    std::vector<std::pair<std::shared_ptr<const Returned>, QVariantMap>> spareReturned;
    void putReturnedAside(QVariantMap& returned)
    {
        if (std::shared_ptr<const Returned> layout = std::exchange(returnedLayout, nullptr)) {
            constexpr size_t kLayouts = 8;
            auto it = std::find_if(spareReturned.begin(), spareReturned.end(),
                                   [&](const auto& spare) { return spare.first == layout; });
            if (it == spareReturned.end()) {
                if (spareReturned.size() >= kLayouts)
                    spareReturned.erase(spareReturned.begin());
                spareReturned.emplace_back(std::move(layout), QVariantMap());
                it = spareReturned.end() - 1;
            }
            it->second = std::exchange(returned, {});
        }
        returned.clear();
    }
    // The map put aside for `layout`, to fill in place, or a new one of its names.
    QVariantMap returnedMapFor(const std::shared_ptr<const Returned>& layout)
    {
        for (auto& [kept, map] : spareReturned)
            if (kept == layout && map.isDetached())
                return std::exchange(map, {});
        return layout->names;
    }

    // Identity of rows across refreshes, when the key is known.
    QHash<QString, qint64> idOfKey;

    bool changedWhileDisabled = false;
    quint64 closings = 0;   // a rule that closed or reopened the dataset showed its own rows
    QMetaObject::Connection onEnding, onDetaching, onFinishing;
    // A post or a delete outside a unit of work is a save of its own: its transaction is
    // committed before the caller goes on.
    void commitSave();

    std::vector<QMetaObject::Connection> masterConnections;
    bool waitingForMaster = false;   // closed with its master, opens again with it

    // Fetching.
    bool fetchOne();
    int tailStart() const { return int(rows.size()) - appendedTail; }
    bool inAppendedTail(const Row& row) const;
    void shiftIndices(int from);   // a row went in at `from`: the places at or after it move down
    void ensure(int index);         // fetches until rows[index] exists or the cursor ends
    void fetchAll();
    // Reads the first rows of a select just run: a set they hold whole closes its cursor.
    // A cursor left open on the writing transaction itself (a select run while it held
    // unsaved work) would make its commits retain the context; sets this small never do.
    int readAheadRows = 50;   // a grid's first screen
    void readAhead() { ensure(readAheadRows - 1); }
    // The fields the rows are put in order by once read (setRowOrder), empty for none.
    QStringList rowOrder;
    void orderRows();
    // The first row passing the filter whose fields hold the wanted values, or -1.
    int firstMatch(const KeyMatch& m, bool ci, bool partial);
    void computeCalculated(Row& row, int index);   // index: the row's place in rows
    QString keyOf(const Row& row) const;
    void bindFields();
    // The fields the columns were last bound to: a set reopened on the same select (the
    // rules position their sets by key for every item they price) finds them bound.
    std::vector<const Field*> boundFields;
    bool stillBound(const std::vector<ColumnInfo>& now) const;

    // Navigation over the rows that pass the filter.
    bool accept(int index);
    int findNext(int from);
    int findPrior(int from);
    bool moveTo(int index);         // scroll events; false when already there

    // A save whose rules failed once its row was written (DataSetRefusedRow.cpp): its work
    // is undone and the row typed goes back into its insert or edit.
    struct PostedRow {
        bool inserting = false;
        qint64 id = 0;                      // the row the post put among the rows
        const QVariant* values = nullptr;   // its values: tells it from the row read again
        qint64 insertedAfter = 0;           // an insert: the row it began on
        QVariant key;                       // an edit: the row's key before it
        quint64 commits = 0;                // the transaction's commits before the rules ran
        quint64 closings = 0;               // the dataset's closings before the rules ran
    };
    // Marks the rules of a post running on its transaction (Transaction::enterSaveRules).
    struct SaveRules {
        explicit SaveRules(Transaction* tr) : tr(tr)
        {
            if (tr)
                tr->enterSaveRules();
        }
        ~SaveRules()
        {
            if (tr)
                tr->leaveSaveRules();
        }
        SaveRules(const SaveRules&) = delete;
        SaveRules& operator=(const SaveRules&) = delete;
        Transaction* tr;
    };
    void undoRefusedRules(const PostedRow& posted, Row typed, Row replaced, const std::exception_ptr& why);
    void putBackTyped(const PostedRow& posted, Row typed, Row replaced);
    // A delete whose rules failed: undone with the transaction, the row is read back.
    void undoRefusedDelete(const std::exception_ptr& why);
    int indexOfId(qint64 id) const;
    int indexOfKey(const QVariant& key);

    void beginInsert(bool atEnd);
    bool appendsUnread() const;   // whether an append may leave the rest of the select unread
    void checkRow();   // required and size checks before post

    // Update statements.
    const QStringList& updateColumns();
    QString columnOf(const Field& f) const;
    // The table column of each field, as columnOf finds it: asked for every field at every
    // post, and the same until the fields, the update table or its columns change.
    mutable std::vector<QString> columnOfField;
    mutable bool columnsOfFieldsKnown = false;
    int columnsEpoch = 0;
    void forgetColumnsOfFields()
    {
        columnsOfFieldsKnown = false;
        ++columnsEpoch;
    }
    QStringList keys() const;
    struct Write {
        QString text;
        bool generated = false;
        std::vector<int> returning;   // generated statements: field of each RETURNING column
        std::shared_ptr<const Returned> returned;   // generated inserts
    };
    void runWrite(const Write& w, const Row& current, const Row* old, Row* target);
    void runRefresh(Row& target);
    QString rowRefreshText();   // empty: the dataset cannot read one row again
    QString selectRowText();
    QString refusedRowSelect;   // the select text the server would not narrow to one row
    void fillParams(Statement& st, const Row& current, const Row* old);
    bool useExplicit(const SqlText& sql, const QString& refusal, Write& w);   // false: generate one
    QStringList returningColumns(Write& w, const std::function<void(const Field&, const QString&)>& each);
    Write insertStatement();
    Write modifyStatement();
    Write deleteStatement();

    // Emission, held back while controls are disabled.
    void emitRecordChanged();
    void emitLayoutChanged();
    void emitDataChanged(Field* f);
    void emitStateChanged();

    void fire(const Event& e) { if (e) e(q); }
    void checkActive() const;
    void resetState();
};

}  // namespace db
