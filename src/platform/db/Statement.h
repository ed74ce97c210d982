// One SQL statement with named parameters, executed on a transaction; fetches rows
// one by one and reads RETURNING values.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/FieldType.h"
#include "platform/db/Param.h"
#include "platform/db/SqlText.h"

namespace db {

class Database;
class Transaction;

struct ColumnInfo {
    QString name;        // alias
    QString relation;    // table, empty for expressions
    QString column;      // column name in the table
    FieldType type = FieldType::Unknown;
    int size = 0;        // characters for strings, bytes otherwise
    int scale = 0;       // decimals (positive)
    bool nullable = true;
    bool operator==(const ColumnInfo&) const = default;
};

class Statement {
public:
    explicit Statement(Database& db, Transaction* tr = nullptr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    SqlText& sql() { return sql_; }
    void setSql(const QString& text) { sql_.setText(text); }

    Params& params();   // prepares when needed
    Param& param(const QString& name) { return params()[name]; }

    void prepare();
    // Runs the statement. For a select, opens the cursor: call next() for each row.
    // For an insert/update with RETURNING or an EXECUTE PROCEDURE, the row is ready at once.
    void execute();
    bool next();        // false after the last row (and closes the cursor)
    void close();       // closes an open cursor
    bool isSelect() const;
    // The transaction the last select read on: its own, or the database's reading one.
    Transaction* readOn() const;
    // The select must read on its own transaction (it locks, draws a generator, reads the
    // transaction's context), not only because that transaction held unsaved work.
    bool needsOwnTransaction() const;

    const std::vector<ColumnInfo>& columns();
    QVariant value(int column) const;
    QVariant value(const QString& column) const;   // DataError when unknown
    bool hasRow() const;
    // The current row into `row`: column i goes to row[targets[i]] when targets[i] >= 0.
    void readRow(QVariant* row, const std::vector<int>& targets) const;
    int rowsAffected() const;

    // One-shot helpers: execute and read the first row's first column (or null).
    QVariant scalar();

private:
    void openCursor(Transaction& on, const std::vector<const QVariant*>& values);

    struct Impl;
    std::unique_ptr<Impl> d;
    SqlText sql_;
};

// Runs one statement with values bound by name: exec(db, "UPDATE X SET A = :A WHERE K = :K", {{"A", 1}, {"K", 2}}).
int exec(Database& db, const QString& sql, const QVariantMap& params = {}, Transaction* tr = nullptr);
QVariant scalar(Database& db, const QString& sql, const QVariantMap& params = {}, Transaction* tr = nullptr);
// The next value of a generator (GEN_ID(name, increment)).
qint64 nextGeneratorValue(Database& db, const QString& generator, int increment = 1, Transaction* tr = nullptr);

}  // namespace db
