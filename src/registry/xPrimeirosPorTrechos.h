// The first names of a search that shows only its first names in name order, when many
// names match: read a stretch of the alphabet at a time (from :NOMEDESDE up to :NOMEATE),
// one stretch after the other until they hold the list's first names, rather than every
// match. The stretches end at the names of ranks 8, 16, 32, 64, 128, 256, 384... among the
// registry's first patients (by code), so that a search whose first names come early
// reads little and one whose come late reads at most a stretch more than it needs; when
// the matches come so seldom that the list's last name falls past a quarter of the sample, none
// (one walk of the names in order costs less).
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
class Transaction;
}  // namespace db

struct LeituraDosPrimeiros {
    QString origem;     // "FROM ..."
    QString entre;      // the condition, of the names from :NOMEDESDE up to :NOMEATE
    QVariantMap parametros;
    QString padrao;     // the name's LIKE pattern: none of the registry's first patients
                        // matching it, the matches are too few to be worth the stretches
};

// The codes of the reading's first `quantos` patients (W.PACIENTE) in name order; none
// when the reading holds fewer, the sample says it may, or its matches come too seldom.
std::optional<QList<int>> PrimeirosDaLeitura(db::Database& banco, db::Transaction* transacao,
                                             const LeituraDosPrimeiros& leitura, int quantos);
