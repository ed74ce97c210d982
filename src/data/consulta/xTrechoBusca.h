// A contains search of a lookup (the products, the patients) reads its candidates through
// one piece of three characters of the typed text, kept with each row's name in a table
// of pieces (PRODUTOSTRECHO, PACIENTETRECHO: TRECHO and the row's key), chosen among the
// text's pieces as one that few rows hold; the name condition itself stays as it was, so
// the list is the same as a reading of the whole table.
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

// The least held of the pieces probed (the first, the last and the middle one of the
// pattern), with how many rows hold it, counted up to one past `contaAte` (by default the
// most a search reads one by one); `comum` when past it. Empty when the pattern has no
// piece.
struct TrechoMenosComum {
    QString trecho;
    int candidatos = 0;
    bool comum = false;
};
TrechoMenosComum TrechoMenosComumDoPadrao(db::Database& banco, db::Transaction* transacao, const QString& padrao,
                                          const QString& tabela, int contaAte = 2000);

// The piece the search reads its candidates through, or empty when the pattern has none
// or every piece probed is held by too many rows for it to be cheaper than reading the
// whole table. `tabela` is the table of pieces.
QString TrechoParaBusca(db::Database& banco, db::Transaction* transacao, const QString& padrao,
                        const QString& tabela);
