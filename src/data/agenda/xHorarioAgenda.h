// The ban on two appointments of one professional at the same minute of a day. Counting
// the stored appointments alone lets two workstations that save the same minute at the
// same moment both pass; the save therefore also books the minute in MARCACAO_HORARIO
// inside its own transaction, where the second writer meets the first one's row lock.
#pragma once

#include <QDate>
#include <QTime>
#include <optional>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace agenda {

// The other appointments of the professional on the day at that minute (seconds 0), as
// committed; `numero` is the appointment being saved (none while inserting).
int OutrosNoHorario(db::Database& banco, db::Transaction* transacao, int medico, const QDate& data,
                    const QTime& hora, std::optional<qint64> numero);

// Books the minute for the transaction until it ends. False when another transaction
// booked it and has not ended yet: that workstation is saving the same minute now.
bool ReservaHorario(db::Database& banco, db::Transaction* transacao, int medico, const QDate& data,
                    const QTime& hora);

}  // namespace agenda
