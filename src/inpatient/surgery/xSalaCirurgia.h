// Whether an operating room is already booked at a start time on a day. Two bookings of
// one room, day and start time are refused; the check holds the room's row locked in
// the saving transaction, so that a second workstation saving the same room waits for
// the first one's commit and then sees its booking.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace db {
class Database;
class Transaction;
}  // namespace db

inline QString MensagemSalaOcupada()
{
    return QStringLiteral("Já Existe marcação registrada para este horário\rna mesma Sala");
}

// Locks the room's row (when the room is catalogued) in `tr` and looks for another booking
// (`numero` excluded) of that room on `data` starting at `inicio`; an empty start counts as
// 00:00. A booking stored without a start never clashes.
bool SalaOcupada(db::Database& banco, db::Transaction& tr, qint64 numero, const QDate& data, const QTime& inicio,
                 const QString& sala);
