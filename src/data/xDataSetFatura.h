// The datasets a form keeps over the main database: in the main transaction, owned by the
// form, named (the name shows in the log and the tests find them by it).
#pragma once

#include <QStringList>

class QObject;
class TDados;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

db::DataSet* DataSetFatura(TDados& dados, QObject* dono, const char* nome, const QStringList& linhas = {});
db::DataSource* FonteNomeada(db::DataSet* ds, QObject* dono, const char* nome);
