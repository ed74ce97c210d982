// The print rules of a nursing assessment that need no window: the scales an
// installation requires on the assessment's day before it prints, and the title.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The refusal of the first required scale (parameters NEWSBLOQUEIO ... RASSBLOQUEIO,
// exactly "S") that has no row of the attendance dated on `dia`; nothing when it may print.
std::optional<QString> BloqueioImpressaoAvaliacao(db::Database& banco, db::Transaction* transacao, int codigocps,
                                                  const QDate& dia);

// "Admissão de Enfermagem" for the attendance's earliest assessment (or when it has none),
// "Evolução de Enfermagem" for every later one.
QString TituloImpressaoAvaliacao(db::Database& banco, db::Transaction* transacao, int codigocps, int indice);
