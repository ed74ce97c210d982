// Small fixture rows, written with bound values.
#pragma once

#include <QVariantMap>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace support {

// Inserts one row of `table` with the given columns and commits (retaining) the
// transaction used; returns the value of `returning` when named ("CODIGO").
QVariant insertRow(db::Database& db, const QString& table, const QVariantMap& columns,
                   const QString& returning = {}, db::Transaction* tr = nullptr);

// The number of rows of `table` (optionally with a condition that uses :PARAMS).
int countRows(db::Database& db, const QString& table, const QString& where = {}, const QVariantMap& params = {});

}  // namespace support
