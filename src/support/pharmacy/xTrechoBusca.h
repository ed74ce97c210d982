// The contains search of the product lookup reads its candidates through one piece of
// three characters of the typed text (PRODUTOSTRECHO), chosen among the text's pieces as
// one that few products hold; the name condition itself stays as it was, so the list
// is the same as a reading of the whole catalogue.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The distinct pieces of three characters of a LIKE pattern's literal parts ("%" and "_"
// split them), in the order they appear.
QStringList TrechosDoPadrao(const QString& padrao);

// The piece the search reads its candidates through, or empty when the pattern has none
// or every piece probed is held by too many products for it to be cheaper than reading
// the catalogue.
QString TrechoParaBusca(db::Database& banco, db::Transaction* transacao, const QString& padrao);
