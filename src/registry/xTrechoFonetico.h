// The phonetic search of the patient list walks, in the order of the names, the holders of
// one piece of three characters of the typed sound (PACIENTEFONETICATRECHO): every key that
// matches holds them all, so the fewer holders the piece has, the fewer patients are read
// until the list is full, or at all when few keys match.
#pragma once

#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The piece of `padrao` (a LIKE pattern on the phonetic key) the fewest keys hold among the
// first patients of the registry (a sample read in the order of their codes, so that a
// common piece costs no more to judge than a rare one); empty when the pattern has none.
QString TrechoFoneticoMaisRaro(db::Database& banco, db::Transaction* transacao, const QString& padrao);
